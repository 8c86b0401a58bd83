#pragma once
// A headless game on a window of a chosen size, with the game's screen fit,
// first-run defaults and scene links, and the windows the game must fill:
// phones from 9:21 to the design's own proportions, a 4:3 tablet and a
// landscape desktop window.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/director.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/node.hpp"
#include "game/game_scenes.hpp"
#include "necklace/diamond_move.hpp"
#include "shell/first_run_defaults.hpp"
#include "shell/game_state.hpp"
#include "shell/scene_links.hpp"
#include "shell/screen_fit.hpp"
#include "tests/support/headless_game.hpp"

namespace gem::testing {

struct Window {
  int width;
  int height;
  friend std::ostream& operator<<(std::ostream& out, const Window& w) { return out << w.width << "x" << w.height; }
};

inline constexpr Window kTestedWindows[] = {
    {1080, 2520},  // 9:21 phone
    {1080, 2340},  // 9:19.5 phone
    {640, 1136},   // the design's own proportions
    {1536, 2048},  // 4:3 tablet
    {1280, 720},   // landscape desktop window
};

// The window in world space: the design area stretched over it, so 640 x
// 1136 design points whatever its pixels.
inline const engine::Rect kWindowInPoints{0, 0, 640, 1136};

// The axis-aligned box of `node`'s content in world space.
inline engine::Rect worldBox(const engine::Node& node) {
  const engine::AffineTransform toWorld = node.nodeToWorldTransform();
  const engine::Size size = node.contentSize();
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{size.width, 0}, engine::Vec2{0, size.height},
                                    engine::Vec2{size.width, size.height}}) {
    const engine::Vec2 p = toWorld.apply(corner);
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// The name of a test case on a window: the case's own name, then the
// window, as in "MainMenu_1080x2520".
template <class Case>
std::string windowCaseName(const ::testing::TestParamInfo<std::tuple<Window, Case>>& info) {
  const Window w = std::get<0>(info.param);
  return std::string(std::get<1>(info.param).name) + "_" + std::to_string(w.width) + "x" + std::to_string(w.height);
}

class WindowTest {
 public:
  explicit WindowTest(Window window) {
    PopupOpen = false;
    Start_Move = false;
    _isHolding = false;
    Apply_Screen_Fit({static_cast<float>(window.width), static_cast<float>(window.height)});
    game_ = std::make_unique<HeadlessGame>(HeadlessGame::Options{window.width, window.height, {}});
    Write_First_Run_Defaults(game_->store());
    Link_Game_Scenes();
  }

  // The scenes go with the game, and so do the pointers into them.
  ~WindowTest() {
    game_.reset();
    DM_STN = LS_STN = nullptr;
    DM_Hand = nullptr;
    Apply_Screen_Fit({640.0f, 1136.0f});
  }

  WindowTest(const WindowTest&) = delete;
  WindowTest& operator=(const WindowTest&) = delete;

  HeadlessGame& game() { return *game_; }

  // Runs a scene made by `Screen::createScene` and returns its layer.
  template <class Screen>
  Screen* run() {
    auto scene = Screen::createScene(game_->context());
    auto* screen = dynamic_cast<Screen*>(scene->children().front().get());
    game_->director().runWithScene(std::move(scene));
    return screen;
  }

  // Opens necklace design `level`, the first time in the run (with the
  // tutorial) or a later time (straight to the entry animation).
  Diamond_Move* openDesign(int level, bool firstInRun) {
    First_Hint = !firstInRun;
    Selected_Level = level;
    _Diamond_Level = level;
    Open_Necklace_Scene(game_->context(), 0.0);
    game_->frames(1);
    engine::Scene* running = game_->director().runningScene();
    return running == nullptr || running->children().empty()
               ? nullptr
               : dynamic_cast<Diamond_Move*>(running->children().front().get());
  }

 private:
  std::unique_ptr<HeadlessGame> game_;
};

}  // namespace gem::testing
