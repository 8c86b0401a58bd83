#pragma once
// The scenes the settings overlay and the level-complete popup lead to, one
// function each. Each function calls its opener, a replaceable function
// object that the scene's own code sets when it is linked into the game
// (the main menu, the level screen, the necklace scene), so the overlay
// never depends on those scenes directly.
//
// An opener replaces the running scene with a fade of `fadeSeconds`. While
// no opener is set, the call logs that the scene is not linked and the
// current scene stays.

#include <functional>

namespace engine {
struct Context;
}

namespace gem {

using Scene_Opener = std::function<void(const engine::Context& context, double fadeSeconds)>;

extern Scene_Opener Main_Menu_Opener;
extern Scene_Opener Level_Screen_Opener;
extern Scene_Opener Necklace_Scene_Opener;

void Open_Main_Menu(const engine::Context& context, double fadeSeconds);
void Open_Level_Screen(const engine::Context& context, double fadeSeconds);
// Opens the necklace level in _Diamond_Level.
void Open_Necklace_Scene(const engine::Context& context, double fadeSeconds);

}  // namespace gem
