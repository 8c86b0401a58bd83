#include "shell/game_scenes.hpp"

#include "menus/scene_links.hpp"
#include "necklace/level_screen.hpp"

namespace gem {

void Link_Game_Scenes() {
  // One line per scene of the game, e.g.
  //   Main_Menu_Opener = [](const engine::Context& ctx, double fade) { ... };
  Level_Screen_Opener = &LevelScreen::Open;
}

}  // namespace gem
