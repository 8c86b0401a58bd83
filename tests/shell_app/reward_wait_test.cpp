// A design played on the desktop while its rewarded-ad stand-in shows: the
// reward still reaches the stock it was asked for after a Back key (which
// only opens the exit popup), and is dropped once the player has left the
// design for the level screen, while the popup plays out over it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/menu.hpp"
#include "game/game_scenes.hpp"
#include "menus/setting_panel.hpp"
#include "necklace/level_screen.hpp"
#include "shell/notice_layer.hpp"
#include "tests/decoration/decoration_fixture.hpp"
#include "tests/shell_app/desktop_ad_wiring.hpp"

namespace gem::testing {
namespace {

class RewardWhileWaiting : public DecorationTest {
 protected:
  Diamond_Move* playWithNothingInStock() {
    store().setInt(keys::HINT_COUNTER, 0);
    store().setInt(keys::Autofill_COUNTER, 0);
    store().flush();
    return play(1);
  }

  void tapNode(const engine::Node* node) { game().tap(node->parent()->convertToWorldSpace(node->position())); }

  // Back opens the exit popup; its buttons hear taps once it has grown.
  void backThenExitButton(engine::MenuItemImage* (Setting_Panel::*button)() const) {
    game().pressBack();
    game().advance(0.6);
    engine::MenuItem* item = (DM_STN->*button)();
    game().tap(item->convertToWorldSpace(Centre_Of(*item)));
  }

  bool panelShows() { return Shown_Notice(game().context(), app::RewardPanel::kOverlayName) != nullptr; }
};

TEST_F(RewardWhileWaiting, BackKeepsTheRewardComingAndLeavingTheDesignDropsIt) {
  Link_Game_Scenes();
  Diamond_Move* dm = playWithNothingInStock();
  ASSERT_NE(dm, nullptr);
  DesktopAdWiring wiring(game());

  tapNode(dm->hintAdButton());
  ASSERT_TRUE(panelShows());
  backThenExitButton(&Setting_Panel::noButton);
  game().advance(host::DesktopHost::kRewardPanelSeconds);
  EXPECT_EQ(store().getInt(keys::HINT_COUNTER), 1);
  EXPECT_EQ(dm->hintCountLabel()->string(), "1");
  EXPECT_FALSE(panelShows());

  game().advance(2.0);  // the exit popup has closed, the badges hear again
  tapNode(dm->autoFillAdButton());
  ASSERT_TRUE(panelShows());
  backThenExitButton(&Setting_Panel::yesButton);
  game().advance(host::DesktopHost::kRewardPanelSeconds + app::RewardPanel::kCloseSeconds);
  EXPECT_EQ(store().getInt(keys::Autofill_COUNTER), 0);
  EXPECT_EQ(store().getInt(keys::HINT_COUNTER), 1);
  EXPECT_EQ(game().director().overlay(), nullptr);
  engine::Scene* running = game().director().runningScene();
  ASSERT_NE(running, nullptr);
  EXPECT_NE(dynamic_cast<LevelScreen*>(running->children().front().get()), nullptr);
}

}  // namespace
}  // namespace gem::testing
