/*
 * Compares the window's pixel size with Device_SIZE and, when they differ, applies the new fit and
 * reopens a scene. The running scene's first child is asked first, since a replay or a design
 * carries its own position. Otherwise the first scene is recognised by its layer, and after that
 * Selected_Level decides.
 */
#include "game/window_refit.hpp"

#include <optional>

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "game/first_scene.hpp"
#include "necklace/design_replay.hpp"
#include "necklace/diamond_move.hpp"
#include "shell/game_state.hpp"
#include "shell/scene_links.hpp"
#include "shell/screen_fit.hpp"

namespace gem {

namespace {

// Null without a scene or without children; both casts on it then give null as well.
engine::Node* Running_Layer(const engine::Director& director) {
  const engine::Scene* running = director.runningScene();
  return running == nullptr || running->children().empty() ? nullptr : running->children().front().get();
}

// A design past its opening, or a design's playback, goes on where the
// player was; true when the running scene was one of them.
bool Reopen_Where_The_Player_Was(const engine::Context& ctx) {
  engine::Node* layer = Running_Layer(ctx.director);
  if (const auto* replay = dynamic_cast<const Design_Replay*>(layer)) {
    Reopen_Design_Replay(ctx, replay->shownLevel(), replay->playedSeconds());
    return true;
  }
  const auto* design = dynamic_cast<const Diamond_Move*>(layer);
  const std::optional<Design_Place> place = design != nullptr ? design->place() : std::nullopt;
  if (!place) return false;
  _Diamond_Level = design->shownLevel();
  Reopen_Diamond_Move(ctx, *place);
  return true;
}

}  // namespace

bool Refit_Window(const engine::Context& ctx) {
  const engine::Size window = ctx.director.windowPixelSize();
  if (window == Device_SIZE || PopupOpen || ctx.director.isInTransition()) return false;
  Apply_Screen_Fit(window);
  if (Reopen_Where_The_Player_Was(ctx)) return true;
  if (Is_First_Scene(ctx.director.runningScene())) {
    ctx.director.replaceScene(Create_First_Scene(ctx));
  } else if (Selected_Level < 0) {
    // Below 0 means the main menu, 0 the level screen. A value of 7 is copied to _Diamond_Level
    // first, because the necklace opener reads the design from there.
    Open_Main_Menu(ctx, 0.0);
  } else if (Selected_Level == 0) {
    Open_Level_Screen(ctx, 0.0);
  } else {
    _Diamond_Level = Selected_Level;
    Open_Necklace_Scene(ctx, 0.0);
  }
  return true;
}

}  // namespace gem
