/*
 * Every scene change goes through openThrough, which either calls the opener set for that scene or
 * logs its absence and returns.
 */
#include "shell/scene_links.hpp"

#include "engine/services/log.hpp"

namespace gem {

// Each opener starts empty and is read at the moment of the call, so setting it takes effect from
// the next change.
Scene_Opener Main_Menu_Opener;
Scene_Opener Level_Screen_Opener;
Scene_Opener Necklace_Scene_Opener;

namespace {

void openThrough(const Scene_Opener& opener, const char* sceneName, const engine::Context& context,
                 double fadeSeconds) {
  // Calling an empty std::function would throw std::bad_function_call.
  if (!opener) {
    engine::logf("the %s scene is not linked into the game; staying on the current scene", sceneName);
    return;
  }
  opener(context, fadeSeconds);
}

}  // namespace

void Open_Main_Menu(const engine::Context& context, double fadeSeconds) {
  openThrough(Main_Menu_Opener, "main menu", context, fadeSeconds);
}

void Open_Level_Screen(const engine::Context& context, double fadeSeconds) {
  openThrough(Level_Screen_Opener, "level screen", context, fadeSeconds);
}

void Open_Necklace_Scene(const engine::Context& context, double fadeSeconds) {
  openThrough(Necklace_Scene_Opener, "necklace", context, fadeSeconds);
}

}  // namespace gem
