#include "game/game_scenes.hpp"

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "menus/main_screen.hpp"
#include "shell/scene_links.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/level_screen.hpp"

namespace gem {

void Link_Game_Scenes() {
  Main_Menu_Opener = [](const engine::Context& ctx, double fade) {
    ctx.director.replaceScene(MainScreen::createScene(ctx), engine::TransitionStyle::fade(fade));
  };
  Level_Screen_Opener = &LevelScreen::Open;
  Necklace_Scene_Opener = Open_Diamond_Move;
}

}  // namespace gem
