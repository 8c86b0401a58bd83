/*
 * Stores one opener in each scene link. The main menu replaces the running scene at once, while
 * the other two hand Open_When_Fetched their file list and an opening step.
 */
#include "game/game_scenes.hpp"

#include <string>

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "menus/main_screen.hpp"
#include "shell/scene_links.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/level_screen.hpp"
#include "necklace/screen_files.hpp"
#include "shell/game_state.hpp"

namespace gem {

void Link_Game_Scenes() {
  Main_Menu_Opener = [](const engine::Context& ctx, double fade) {
    ctx.director.replaceScene(MainScreen::createScene(ctx), engine::TransitionStyle::fade(fade));
  };
  // The level screen and a design open once the platform has their files.
  Level_Screen_Opener = [](const engine::Context& ctx, double fade) {
    Open_When_Fetched(ctx, Level_Screen_Files(), "the level screen", [&ctx, fade] { LevelScreen::Open(ctx, fade); });
  };
  Necklace_Scene_Opener = [](const engine::Context& ctx, double fade) {
    // The level is read now and written back in the opening step, so a change of the global in
    // between cannot open a design other than the one fetched.
    const int level = _Diamond_Level;
    Open_When_Fetched(ctx, Design_Files(level), "design " + std::to_string(level), [&ctx, fade, level] {
      _Diamond_Level = level;
      Open_Diamond_Move(ctx, fade);
    });
  };
}

}  // namespace gem
