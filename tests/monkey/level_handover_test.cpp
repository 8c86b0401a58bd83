// Faults the monkey found where one scene hands over to the next while the
// old one still runs its timers through the fade:
// - choosing a level switches all input off until the decoration scene has
//   been open for 5 s. Leaving the level screen through its exit popup at
//   the same moment replaced the new decoration scene during its fade,
//   before it could switch input back on, and the level screen that
//   followed heard nothing ever again;
// - leaving a level right after its tutorial: the level screen, built
//   while the decoration scene faded out, reads every level's slot count
//   into the shared level arrays, and the fading scene then made its
//   sparkles for slots it does not have.

#include <gtest/gtest.h>

#include "engine/core/director.hpp"
#include "engine/core/event_dispatcher.hpp"
#include "engine/core/layer.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/menu.hpp"
#include "shell/scene_links.hpp"
#include "menus/setting_panel.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/level_screen.hpp"
#include "game/game_scenes.hpp"
#include "shell/game_state.hpp"
#include "shell/screen_fit.hpp"
#include "tests/support/headless_game.hpp"

namespace gem::testing {
namespace {

engine::Vec2 onScreen(const engine::Node& node) {
  const engine::Size size = node.contentSize();
  return node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
}

class LevelHandover : public ::testing::Test {
 protected:
  void SetUp() override {
    Apply_Screen_Fit({640.0f, 1136.0f});
    Link_Game_Scenes();
  }

  LevelScreen* levelScreen() {
    engine::Scene* scene = game.director().runningScene();
    return scene == nullptr ? nullptr : dynamic_cast<LevelScreen*>(scene->children().front().get());
  }

  // Opens the exit popup of `overlay` with Back and answers Yes.
  void leaveThroughExitPopup(const Setting_Panel& overlay) {
    game.pressBack();
    game.advance(0.6);
    ASSERT_EQ(overlay.exitOpen(), 1);
    game.tap(onScreen(*overlay.yesButton()));
  }

  HeadlessGame game;
};

TEST_F(LevelHandover, LeavingTheLevelScreenWhileALevelOpensLeavesInputOn) {
  First_Hint = true;
  game.director().runWithScene(LevelScreen::createScene(game.context()));
  game.advance(0.1);
  LevelScreen* screen = levelScreen();
  game.tap(onScreen(*screen->levelBox(1).box));
  leaveThroughExitPopup(*screen->settingPanel());

  // The level opens (1 s fade, offline), then the exit popup's Yes, a
  // second after it was tapped, leads to a new level screen.
  game.advance(3.0);
  ASSERT_NE(levelScreen(), nullptr);
  EXPECT_TRUE(game.director().eventDispatcher().isEnabled());

  // And that level screen answers: a tap on a box opens its level.
  game.advance(5.0);
  game.tap(onScreen(*levelScreen()->levelBox(2).box));
  game.advance(2.5);
  engine::Scene* scene = game.director().runningScene();
  EXPECT_EQ(levelScreen(), nullptr) << "the level screen did not hear the tap";
  EXPECT_EQ(_Diamond_Level, 2);
  ASSERT_NE(scene, nullptr);
}

TEST_F(LevelHandover, LeavingALevelRightAfterItsTutorialKeepsItsOwnSlots) {
  // Level 1 has 40 slots, fewer than levels listed after it.
  First_Hint = false;
  Selected_Level = _Diamond_Level = 1;
  Open_Necklace_Scene(game.context(), 0.0);
  game.frames(1);
  auto* level = dynamic_cast<Diamond_Move*>(game.director().runningScene()->children().front().get());
  ASSERT_NE(level, nullptr);
  game.advance(5.1);
  game.tap(onScreen(*level->okButton()));
  const double ok = game.platform().elapsedSeconds();
  game.advance(0.8);
  leaveThroughExitPopup(*DM_STN);

  // A second after Yes (2.4 s after OK) the level screen is built and the
  // level fades out for 0.5 s; 2.6 s after OK it makes its sparkles.
  while (levelScreen() == nullptr) game.frames(1);
  while (game.platform().elapsedSeconds() < ok + 2.65) game.frames(1);
  ASSERT_TRUE(game.director().isInTransition()) << "the level is no longer on the stage";
  EXPECT_EQ(level->slotSprites()[15]->children().size(), 1u);
  EXPECT_EQ(level->slotSprites()[30]->children().size(), 1u);
  EXPECT_EQ(level->slotSprites()[14]->children().size(), 0u);
  game.advance(1.0);
  EXPECT_NE(levelScreen(), nullptr);
}

}  // namespace
}  // namespace gem::testing
