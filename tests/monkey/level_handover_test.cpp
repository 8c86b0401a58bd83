// A fault the monkey found: choosing a level switches all input off until
// the decoration scene has been open for 5 s. Leaving the level screen
// through its exit popup at the same moment replaced the new decoration
// scene during its fade, before it could switch input back on, and the
// level screen that followed heard nothing ever again.

#include <gtest/gtest.h>

#include "engine/core/director.hpp"
#include "engine/core/event_dispatcher.hpp"
#include "engine/core/layer.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/menu.hpp"
#include "menus/scene_links.hpp"
#include "menus/setting_panel.hpp"
#include "necklace/level_screen.hpp"
#include "shell/game_scenes.hpp"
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
    PopupOpen = false;
    First_Hint = true;
    game.director().runWithScene(LevelScreen::createScene(game.context()));
    game.advance(0.1);
  }

  void TearDown() override {
    Main_Menu_Opener = nullptr;
    Level_Screen_Opener = nullptr;
    Necklace_Scene_Opener = nullptr;
    DM_STN = nullptr;
    DM_Hand = nullptr;
    LS_STN = nullptr;
  }

  LevelScreen* levelScreen() {
    engine::Scene* scene = game.director().runningScene();
    return scene == nullptr ? nullptr : dynamic_cast<LevelScreen*>(scene->children().front().get());
  }

  HeadlessGame game;
};

TEST_F(LevelHandover, LeavingTheLevelScreenWhileALevelOpensLeavesInputOn) {
  LevelScreen* screen = levelScreen();
  game.tap(onScreen(*screen->levelBox(1).box));
  game.pressBack();
  game.advance(0.6);
  ASSERT_EQ(screen->settingPanel()->exitOpen(), 1);
  game.tap(onScreen(*screen->settingPanel()->yesButton()));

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

}  // namespace
}  // namespace gem::testing
