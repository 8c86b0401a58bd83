// Building the decoration scene: saved slot states, slot looks, the panel
// layout, the stock buttons, the start lock and the busy rule.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/event_dispatcher.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "menus/setting_panel.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "shell/resource_names.hpp"
#include "tests/decoration/decoration_fixture.hpp"

namespace gem::testing {
namespace {

using DecorationSetup = DecorationTest;

// Slot numbers run from 1 to 40, and each slot's state is held twice: in the settings store and as
// the tag of its sprite. The test compares both after each opening, since the second scene has to
// rebuild its sprites from what was stored.
TEST_F(DecorationSetup, FirstOpeningMarksEverySlotEmptyAndLaterOpeningsKeepTheSavedStates) {
  Diamond_Move* first = open(1);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(_Total_Diamond, 40);
  EXPECT_TRUE(store().getBool(keys::FirstTime_Level_Open(1)));
  for (int slot = 1; slot <= 40; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(store().getInt(keys::Diamond_Enable(1, slot)), -1);
    EXPECT_EQ(first->slotSprites()[slot]->tag(), -1);
  }

  // A stone placed in slot 7 (with its counts) survives the next opening.
  const int kind = kindOf(7);
  // The state, the count of that kind and the total are separate keys, so all three are written to
  // describe one placed stone. The kind comes from slot 7's own data, which is why it is looked up
  // after design 1 has been opened.
  store().setInt(keys::Diamond_Enable(1, 7), 1);
  store().setInt(keys::Shape_Counter(1, kind), 1);
  store().setInt(keys::View_Done_Counter(1), 1);
  store().flush();
  Diamond_Move* again = open(1);
  ASSERT_NE(again, nullptr);
  // A different address shows that a new scene object was built, so the values checked below were
  // read from the store and not kept by the old one.
  ASSERT_NE(again, first);
  EXPECT_EQ(store().getInt(keys::Diamond_Enable(1, 7)), 1);
  EXPECT_EQ(store().getInt(keys::Diamond_Enable(1, 8)), -1);
  EXPECT_EQ(again->slotSprites()[7]->tag(), 1);
  EXPECT_EQ(again->filledCount(), 1);
  EXPECT_EQ(again->placedCount()[kind], 1);
}

// The same texture objects: nothing decoded again.
TEST_F(DecorationSetup, ADesignOpenedAgainFindsItsPicturesDecodedAndAnotherForgetsThem) {
  engine::TextureCache& textures = game().context().textures;
  const std::string border = resources::formatName(resources::DM_Nacklash_Border_Pattern, 1);
  ASSERT_NE(open(1), nullptr);
  // Holding these shared pointers keeps the first textures alive throughout the test. A texture
  // decoded anew could therefore not land on the same address, and comparing pointers is enough to
  // tell a reused picture from a fresh one.
  const std::shared_ptr<const engine::Texture> firstBorder = textures.get(border).texture;
  const std::shared_ptr<const engine::Texture> firstPage = textures.get(resources::DM_Page).texture;
  ASSERT_NE(open(1), nullptr);
  EXPECT_EQ(textures.get(border).texture, firstBorder);
  ASSERT_NE(open(2), nullptr);
  EXPECT_FALSE(textures.contains(border)) << "design 1's border is not design 2's";
  EXPECT_EQ(textures.get(resources::DM_Page).texture, firstPage) << "every design shows the page";
}

TEST_F(DecorationSetup, FilledSlotShowsAtItsScaleAndEmptySlotHidesSlightlyLarger) {
  // The predicate marks slot 3 as the single filled one, which leaves its neighbour, slot 4, as
  // the empty slot to compare with.
  saveProgress(1, [](int slot) { return slot == 3; });
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  const engine::Sprite* filled = dm->slotSprites()[3];
  EXPECT_TRUE(filled->isVisible());
  EXPECT_FLOAT_EQ(filled->scaleX(), _Diamond_Scale[3]);
  EXPECT_EQ(filled->name(), Stone_Name[kindOf(3)]);
  EXPECT_FLOAT_EQ(filled->rotation(), _Diamond_Rotation[3]);
  EXPECT_EQ(filled->position(), _Diamond_Position[3]);
  const engine::Sprite* empty = dm->slotSprites()[4];
  EXPECT_FALSE(empty->isVisible());
  // The 0.03 is added to the slot's own scale, not multiplied: a table scale of 0.50 would give
  // 0.53. The empty slot is hidden but still has a sprite in the zoom layer.
  EXPECT_FLOAT_EQ(empty->scaleX(), _Diamond_Scale[4] + 0.03f);
  EXPECT_EQ(empty->parent(), dm->panZoomLayer());
}

TEST_F(DecorationSetup, PageSitsInTheZoomLayerWithSlotNDrawnFirst) {
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  const auto& order = dm->panZoomLayer()->childrenInDrawOrder();
  // The size is asserted first because the fixed indexes below would otherwise read past the end
  // of a short list.
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(order[0], dm->blankBackSprite());
  EXPECT_EQ(order[1], dm->pageSprite());
  EXPECT_EQ(order[2], dm->kindOverlays()[1]);
  EXPECT_EQ(dm->pageSprite()->position(), (engine::Vec2{0.0f, 50.0f}));
  EXPECT_FLOAT_EQ(dm->borderSprite()->scaleX(), 0.31f);
  const auto border = std::find(order.begin(), order.end(), dm->borderSprite());
  ASSERT_NE(border, order.end());
  // The slots follow the border in falling order, so position border + n holds slot 41 - n: border
  // + 1 is slot 40 and border + 40 is slot 1. Slot 1 is drawn after the other slots and lies on
  // top where they overlap.
  EXPECT_EQ(*(border + 1), dm->slotSprites()[40]);
  EXPECT_EQ(*(border + 40), dm->slotSprites()[1]);
  EXPECT_EQ(dm->panZoomLayer()->position(), (engine::Vec2{320.0f, 568.0f}));
}

TEST_F(DecorationSetup, NineKindsGetNineBoxesAlongTheScrollView) {
  Diamond_Move* dm = open(5);
  ASSERT_NE(dm, nullptr);
  ASSERT_EQ(_Total_Diamond_Shape, 9);
  for (int kind = 1; kind <= 9; ++kind) {
    SCOPED_TRACE(kind);
    const engine::Button* box = dm->kindBoxes()[kind];
    // Boxes stand 235 apart from a first centre of 155. Kind 1 is at 155, kind 2 at 390 and kind 9
    // at 155 + 8 x 235 = 2035, which is the value boxPosition(9) has to return as well.
    EXPECT_EQ(box->position(), (engine::Vec2{155.0f + 235.0f * static_cast<float>(kind - 1), 170.0f}));
    EXPECT_EQ(box->tag(), kind);
    EXPECT_EQ(box->name(), std::to_string(kind));
    EXPECT_FALSE(box->isPressZoomEnabled());
    EXPECT_EQ(dm->kindIcons()[kind]->parent(), box);
  }
  // The inner container ends at 2070, 35 beyond the centre of the last box.
  EXPECT_FLOAT_EQ(dm->panelScroll()->innerContainerSize().width, 2070.0f);
  EXPECT_FLOAT_EQ(dm->boxPosition(9).x, 2035.0f);
  // A newly opened design starts with kind 1 selected, before anything has been tapped.
  EXPECT_TRUE(dm->selectionMarks()[1]->isVisible());
  EXPECT_FALSE(dm->selectionMarks()[2]->isVisible());
}

TEST_F(DecorationSetup, StockButtonsAreGreyWithAdWhenEmptyAndWhiteWithTheCountOtherwise) {
  struct Case {
    int stock;
    const char* label;
    engine::Color3B colour;
  };
  // An empty stock reads "AD" on a grey button instead of "0", while a stock of 3 reads "3" on a
  // white one. Each turn opens the scene again after writing the stock.
  for (const Case& c : {Case{0, "AD", {128, 128, 128}}, Case{3, "3", {255, 255, 255}}}) {
    SCOPED_TRACE(c.stock);
    store().setInt(keys::HINT_COUNTER, c.stock);
    store().setInt(keys::Autofill_COUNTER, c.stock);
    Diamond_Move* dm = open(1);
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->hintCountLabel()->string(), c.label);
    EXPECT_EQ(dm->hintButton()->color(), c.colour);
    EXPECT_EQ(dm->autoFillCountLabel()->string(), c.label);
    EXPECT_EQ(dm->autoFillButton()->color(), c.colour);
  }
}

TEST_F(DecorationSetup, NoInputReachesTheSceneOrItsOverlayDuringTheFirstFiveSeconds) {
  First_Hint = true;  // no tutorial popup in the way
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  // The tap is given in world coordinates, so the centre of the gear, half its content size in its
  // own space, is converted first.
  const engine::Vec2 gear = DM_STN->settingButton()->convertToWorldSpace(
      engine::Vec2{DM_STN->settingButton()->contentSize().width / 2, DM_STN->settingButton()->contentSize().height / 2});
  // This stops half a second before the lock ends, so the tap falls inside it. The check after
  // another 0.5 s also shows that the tap was dropped and not kept for later.
  game().advance(4.5);
  EXPECT_FALSE(game().director().eventDispatcher().isEnabled());
  game().tap(gear);
  game().advance(0.5);
  EXPECT_EQ(DM_STN->settingOpen(), 0);

  // The waits now add up to 5.6 s, past the five seconds. The same tap at the same point works,
  // which proves that the lock alone stopped the first one.
  game().advance(0.6);
  EXPECT_TRUE(game().director().eventDispatcher().isEnabled());
  game().tap(gear);
  game().advance(0.6);
  EXPECT_EQ(DM_STN->settingOpen(), 1);
}

TEST_F(DecorationSetup, BusyRuleFollowsPopupsAndRunningNodes) {
  First_Hint = true;
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  using Input = Diamond_Move::Input;
  // The start delay makes every guarded input busy.
  for (Input input : {Input::TouchBegan, Input::TouchMoved, Input::TouchEnded, Input::HintMethod, Input::HintAd,
                      Input::AutoFillAd}) {
    EXPECT_TRUE(dm->isBusy(input));
  }
  // The panel buttons are the exception: the start delay does not make them busy.
  EXPECT_FALSE(dm->isBusy(Input::PanelButton));
  game().advance(kEntrySeconds + 1.5);  // start delay, zoom and panel all over
  for (Input input : {Input::TouchBegan, Input::TouchMoved, Input::TouchEnded, Input::HintMethod, Input::HintAd,
                      Input::AutoFillAd, Input::PanelButton}) {
    EXPECT_FALSE(dm->isBusy(input));
  }
  // PopupOpen is a global, so it is put back to false before the next part. Left true, it would
  // make the TouchBegan check below pass without the backdrop's action having any effect.
  PopupOpen = true;
  EXPECT_TRUE(dm->isBusy(Input::TouchBegan));
  EXPECT_FALSE(dm->isBusy(Input::TouchEnded));  // a popup never keeps a gesture from ending
  PopupOpen = false;
  // A running backdrop refuses new touches but lets a gesture that has already begun go on moving.
  dm->backdropSprite()->runAction(engine::delay(1.0));
  EXPECT_TRUE(dm->isBusy(Input::TouchBegan));
  EXPECT_FALSE(dm->isBusy(Input::TouchMoved));
  // No frame runs after these two actions start, so both delays are still active here. The
  // button's action holds back its own input, and HintMethod stays free in spite of both.
  dm->hintAdButton()->runAction(engine::delay(1.0));
  EXPECT_TRUE(dm->isBusy(Input::HintAd));
  EXPECT_FALSE(dm->isBusy(Input::HintMethod));
}

TEST_F(DecorationSetup, TheSceneHearsRewardsThroughAKeyUntilItsEndDropsIt) {
  First_Hint = true;
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  Promova::setPromovaRewardListener(dm);
  // The callback is called directly on the registered listener, so the flag on the scene shows
  // that the registration leads to this very object.
  promovaRewardListener.load()->onUserEarnedReward();
  EXPECT_TRUE(dm->rewardEarned());
  game().advance(5.1);  // keys are heard once input is back on
  // Handling the back key must leave the registration in place; it is the end of the scene that
  // clears it.
  game().pressBack();
  EXPECT_EQ(promovaRewardListener.load(), dm);

  game().director().replaceScene(engine::Scene::create());  // the scene goes, its registration with it
  // From here on dm may point to a destroyed scene, so the listener is compared with null and dm
  // is not used again.
  game().frames(2);
  EXPECT_EQ(promovaRewardListener.load(), nullptr);
}

}  // namespace
}  // namespace gem::testing
