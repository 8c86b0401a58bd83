// The tutorial popup of the first opening in a run and the entry animation:
// the restored panel of a partly finished design, level 41's icons, the
// slot sparkles, a finished design's still display, and choosing a kind.

#include <gtest/gtest.h>

#include "engine/core/actions.hpp"
#include "engine/core/sprite.hpp"
#include "engine/services/recording_audio_player.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "menus/setting_panel.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "tests/decoration/decoration_fixture.hpp"

namespace gem::testing {
namespace {

using DecorationEntry = DecorationTest;

// Works in the node's own space, so a node of 100 by 60 gives its local point (50, 30), which the
// node's transform then turns into the screen point that tap() takes.
engine::Vec2 worldCentre(const engine::Node& node) {
  const engine::Size size = node.contentSize();
  return node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
}

// Looks at direct children only. The cast also matches classes derived from ParticleSystem.
int particleChildren(const engine::Node& node) {
  int count = 0;
  for (const auto& child : node.children()) {
    if (dynamic_cast<const engine::ParticleSystem*>(child.get()) != nullptr) ++count;
  }
  return count;
}

// First_Hint is left alone here, unlike in the tests that set it to true to skip the tutorial, so
// the two openings differ only in their order within the run.
TEST_F(DecorationEntry, TutorialShowsOnlyOnTheFirstOpeningAndOkStartsTheEntryAtOnce) {
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  game().advance(0.2);
  EXPECT_TRUE(PopupOpen);
  EXPECT_TRUE(dm->tutorialPopup()->isVisible());
  EXPECT_TRUE(dm->okButton()->isVisible());
  EXPECT_EQ(dm->tutorialDim()->opacity(), 255);
  game().advance(1.0);  // the demo stones come one by one
  EXPECT_TRUE(dm->demoStones()[4]->isVisible());
  EXPECT_FALSE(dm->demoStones()[6]->isVisible());

  // Well past kPlayableSeconds (5.1): an entry that ran on a timer would have brought the panel in
  // by now.
  game().advance(8.0);  // the tutorial waits for OK, input or not
  EXPECT_FALSE(dm->panZoomLayer()->hasRunningActions());
  EXPECT_FALSE(dm->panelSprite()->isVisible());
  game().tap(worldCentre(*dm->okButton()));
  EXPECT_FALSE(PopupOpen);
  EXPECT_FALSE(dm->okButton()->isVisible());
  EXPECT_EQ(dm->okButton()->tag(), 1);
  // Checked with no advance() after the tap, so the zoom has to start with OK itself and not after
  // the 0.5 s wait of a later opening.
  EXPECT_TRUE(dm->panZoomLayer()->hasRunningActions());
  ASSERT_FALSE(game().audio().callsOf(engine::AudioCallKind::PlayEffect).empty());
  EXPECT_EQ(game().audio().callsOf(engine::AudioCallKind::PlayEffect).back().file, "Button_Press.mp3");

  Diamond_Move* again = open(1);
  ASSERT_NE(again, nullptr);
  // The two steps of 0.3 s bracket the 0.5 s wait: nothing moves at 0.3 s, and the zoom runs at
  // 0.6 s.
  game().advance(0.3);
  EXPECT_FALSE(PopupOpen);
  EXPECT_FALSE(again->tutorialPopup()->isVisible());
  EXPECT_FALSE(again->panZoomLayer()->hasRunningActions());
  game().advance(0.3);
  EXPECT_TRUE(again->panZoomLayer()->hasRunningActions());  // zooming in after 0.5 s
}

// The exit popup opened by Back over the tutorial, and closed with No,
// once cleared PopupOpen under the tutorial: the gear opened the settings
// popup over it.
TEST_F(DecorationEntry, TheTutorialStaysModalAfterTheExitPopupOverItCloses) {
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  // Without a tutorial, input would be on by now. The assertion after it makes sure that waiting
  // alone has not closed the popup.
  game().advance(kPlayableSeconds);
  ASSERT_TRUE(dm->tutorialPopup()->isVisible());
  game().pressBack();
  game().advance(0.6);
  ASSERT_EQ(DM_STN->exitOpen(), 1);
  game().tap(worldCentre(*dm->okButton()));  // beneath the exit popup
  EXPECT_TRUE(dm->okButton()->isVisible());
  game().tap(DM_STN->noButton()->convertToWorldSpace(Centre_Of(*DM_STN->noButton())));
  game().advance(1.0);
  ASSERT_EQ(DM_STN->exitOpen(), 0);

  EXPECT_TRUE(PopupOpen);
  game().tap(worldCentre(*DM_STN->settingButton()));
  // The same second is enough for the settings popup to open at the end of this test, so a 0 here
  // means the gear was refused, not that its popup was still on its way.
  game().advance(1.0);
  EXPECT_EQ(DM_STN->settingOpen(), 0);

  game().tap(worldCentre(*dm->okButton()));
  EXPECT_FALSE(PopupOpen);
  game().advance(kEntrySeconds);
  game().tap(worldCentre(*DM_STN->settingButton()));
  game().advance(1.0);
  EXPECT_EQ(DM_STN->settingOpen(), 1);
}

TEST_F(DecorationEntry, PanelRisesAndTheSelectedKindPulsesAndBlinks) {
  First_Hint = true;
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  // Read after the first frame, while the panel is still at its start, so the later check measures
  // the rise of 500 and not a fixed height.
  const float below = dm->panelSprite()->position().y;
  // One second falls after the 0.5 s wait and inside the zoom. By kEntrySeconds (3.2) the scale is
  // back at 1, so the zoom can only be seen midway.
  game().advance(1.0);
  EXPECT_GT(dm->panZoomLayer()->scaleX(), 1.2f);  // the design zooms in first
  game().advance(kEntrySeconds - 1.0);
  EXPECT_FLOAT_EQ(dm->panZoomLayer()->scaleX(), 1.0f);
  EXPECT_TRUE(dm->panelSprite()->isVisible());
  EXPECT_FLOAT_EQ(dm->panelSprite()->position().y, below + 500.0f);
  EXPECT_TRUE(dm->panelScroll()->isVisible());
  EXPECT_EQ(dm->selectedKind(), 1);
  EXPECT_TRUE(dm->kindOverlays()[1]->isVisible());
  EXPECT_TRUE(dm->kindOverlays()[1]->hasRunningActions());
  EXPECT_FALSE(dm->kindOverlays()[2]->isVisible());
  EXPECT_TRUE(dm->kindIcons()[1]->hasRunningActions());
  EXPECT_FALSE(dm->kindIcons()[2]->hasRunningActions());
  game().advance(1.0);
  EXPECT_FLOAT_EQ(dm->panelScroll()->innerContainerPosition().x, 0.0f);  // scrolled to its left end
}

TEST_F(DecorationEntry, FinishedKindsLeaveThePanelAndTheFirstRemainingKindIsSelected) {
  // kindOf() reads the level arrays, which is valid here because saveProgress() loads the level
  // before it calls this function.
  saveProgress(1, [this](int slot) { return kindOf(slot) == 1 || kindOf(slot) == 3; });
  First_Hint = true;
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  game().advance(kEntrySeconds);
  EXPECT_FALSE(dm->kindBoxes()[1]->isVisible());
  EXPECT_FALSE(dm->kindBoxes()[3]->isVisible());
  // The arrays stay indexed by kind, while a box's name and position follow its place among the
  // remaining kinds: with 1 and 3 gone, kinds 2, 4 and 5 take places 1, 2 and 3.
  EXPECT_EQ(dm->kindBoxes()[2]->name(), "1");
  EXPECT_EQ(dm->kindBoxes()[2]->position(), Diamond_Move::boxPosition(1));
  EXPECT_EQ(dm->kindBoxes()[4]->name(), "2");
  EXPECT_EQ(dm->kindBoxes()[4]->position(), Diamond_Move::boxPosition(2));
  EXPECT_EQ(dm->kindBoxes()[5]->name(), "3");
  EXPECT_EQ(dm->selectedKind(), 2);
  EXPECT_TRUE(dm->selectionMarks()[2]->isVisible());
  EXPECT_TRUE(dm->kindOverlays()[2]->isVisible());
  EXPECT_FALSE(dm->kindOverlays()[1]->isVisible());
  EXPECT_FALSE(_isHolding);
}

TEST_F(DecorationEntry, LevelFortyOneDrawsItsSecondAndThirdIconsLarger) {
  First_Hint = true;
  Diamond_Move* dm = open(41);
  ASSERT_NE(dm, nullptr);
  EXPECT_FLOAT_EQ(dm->kindIcons()[2]->scaleX(), 0.5f);
  game().advance(kEntrySeconds);
  EXPECT_FLOAT_EQ(dm->kindIcons()[2]->scaleX(), 1.0f);
  EXPECT_FLOAT_EQ(dm->kindIcons()[3]->scaleX(), 1.5f);
}

TEST_F(DecorationEntry, EveryFifteenthSlotGetsASparkleAndThePlacementBurstsWaitStopped) {
  First_Hint = true;
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  // Guards the fixed bound of the loop below. With 40 slots, counted from 1, only slots 15 and 30
  // carry a sparkle.
  ASSERT_EQ(_Total_Diamond, 40);
  game().advance(kEntrySeconds);
  for (int slot = 1; slot <= 40; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(particleChildren(*dm->slotSprites()[slot]), slot % 15 == 0 ? 1 : 0);
  }
  for (const engine::ParticleSystem* burst : dm->placeParticles()) {
    ASSERT_NE(burst, nullptr);
    // As children of the pan and zoom layer, the bursts share the coordinates of the slots and
    // move and scale with them.
    EXPECT_EQ(burst->parent(), dm->panZoomLayer());
    EXPECT_EQ(burst->zOrder(), 1);
    EXPECT_EQ(burst->particleCount(), 0u);
  }
}

TEST_F(DecorationEntry, FinishedDesignShowsStillWithoutPanelOrZoom) {
  saveProgress(1, [](int) { return true; });
  First_Hint = true;
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  // Eight steps of 0.5 s cover 4 s, longer than the whole entry. Sampling on the way matters,
  // because a zoom that came and went would leave the scale at 1 again by the end.
  for (int step = 0; step < 8; ++step) {
    game().advance(0.5);
    EXPECT_FALSE(dm->panZoomLayer()->hasRunningActions());
    EXPECT_FLOAT_EQ(dm->panZoomLayer()->scaleX(), 1.0f);
  }
  EXPECT_FALSE(dm->panelSprite()->isVisible());
  EXPECT_FALSE(dm->panelScroll()->isVisible());
  for (int slot = 1; slot <= 40; ++slot) EXPECT_TRUE(dm->slotSprites()[slot]->isVisible());
}

TEST_F(DecorationEntry, ChoosingAnotherBoxSelectsItsKindAndTheSelectedBoxIgnoresTaps) {
  First_Hint = true;
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  // 5.2 s in all, just past kPlayableSeconds.
  game().advance(kEntrySeconds + 2.0);  // input back on, panel settled
  engine::Button& box = *dm->kindBoxes()[2];
  // The handler is called directly, so that the start and the end of a touch can be checked apart.
  dm->Panel_Button_Click(box, engine::TouchEventType::Began);
  EXPECT_EQ(dm->selectedKind(), 1);  // only the end of a touch chooses
  dm->Panel_Button_Click(box, engine::TouchEventType::Ended);
  EXPECT_EQ(dm->selectedKind(), 2);
  EXPECT_TRUE(dm->selectionMarks()[2]->isVisible());
  EXPECT_FALSE(dm->selectionMarks()[1]->isVisible());
  EXPECT_TRUE(dm->kindOverlays()[2]->isVisible());
  EXPECT_FALSE(dm->kindOverlays()[1]->isVisible());
  EXPECT_TRUE(dm->kindIcons()[2]->hasRunningActions());
  EXPECT_FALSE(dm->kindIcons()[1]->hasRunningActions());
  // The pulse changes the icon's scale, so losing the selection must also bring it back to its
  // resting size, wherever the pulse stopped.
  EXPECT_FLOAT_EQ(dm->kindIcons()[1]->scaleX(), 0.5f);

  // selectedKind() would read 2 whether or not the repeated tap was handled, so the count of
  // sounds has to show that it was ignored.
  const std::size_t effects = game().audio().callsOf(engine::AudioCallKind::PlayEffect).size();
  dm->Panel_Button_Click(box, engine::TouchEventType::Ended);  // already selected
  EXPECT_EQ(game().audio().callsOf(engine::AudioCallKind::PlayEffect).size(), effects);
  // The delay does nothing but keep an action running on the button, which is enough to block the
  // choice. No frame runs before the click, so it cannot have ended.
  dm->autoFillButton()->runAction(engine::delay(1.0));  // an auto-fill keeps the choice
  dm->Panel_Button_Click(*dm->kindBoxes()[3], engine::TouchEventType::Ended);
  EXPECT_EQ(dm->selectedKind(), 2);
}

TEST_F(DecorationEntry, TappingABoxOnScreenChoosesItsKind) {
  // Boxes 1 and 2 lie under the closed exit popup's Yes and No items; a
  // popup scaled to nothing must not catch their taps.
  First_Hint = true;
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  game().advance(kEntrySeconds + 2.0);
  // Kind 1 is selected at the start, so box 2 goes first and each tap has to change the selection.
  // The other way round, the check for box 1 would pass even if its tap never arrived.
  for (int kind : {2, 1}) {
    engine::Button& box = *dm->kindBoxes()[kind];
    game().tap(box.convertToWorldSpace({box.contentSize().width / 2, box.contentSize().height / 2}));
    EXPECT_EQ(dm->selectedKind(), kind);
  }
}

}  // namespace
}  // namespace gem::testing
