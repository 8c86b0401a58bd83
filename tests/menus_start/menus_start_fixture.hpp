#pragma once
// A headless game for the loading screen and the main menu: a screen of a
// chosen size with the game's screen fit applied, the first-run defaults in
// the store, and scene links that either record where a scene would lead
// or open the game's real scenes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/node.hpp"
#include "shell/scene_links.hpp"
#include "shell/first_run_defaults.hpp"
#include "game/game_scenes.hpp"
#include "shell/game_state.hpp"
#include "shell/privacy_policy.hpp"
#include "shell/screen_fit.hpp"
#include "tests/support/fresh_process.hpp"
#include "tests/support/headless_game.hpp"

namespace gem::testing {

struct SceneOpening {
  std::string scene;
  double fadeSeconds;
};

class MenusStartTest : public ::testing::Test {
 protected:
  void SetUp() override { startGame(640, 1136); }

  // A fresh installation on a screen of `width` x `height` pixels, in a
  // new process, after the start-up's first-run defaults.
  void startGame(int width, int height) {
    game.reset();
    resetProcessState();
    game = std::make_unique<HeadlessGame>(HeadlessGame::Options{width, height, {}});
    Apply_Screen_Fit({static_cast<float>(width), static_cast<float>(height)});
    Write_First_Run_Defaults(game->store());
    recordOpenings();
  }

  // Every scene link records its opening instead of leaving.
  void recordOpenings() {
    const auto record = [this](const char* scene) {
      return [this, scene](const engine::Context&, double fade) { openings.push_back({scene, fade}); };
    };
    Main_Menu_Opener = record("main menu");
    Level_Screen_Opener = record("level screen");
    Necklace_Scene_Opener = record("necklace");
  }

  // Runs a scene made by `Screen::createScene` and returns its layer.
  template <class Screen>
  Screen* run() {
    auto scene = Screen::createScene(game->context());
    auto* screen = dynamic_cast<Screen*>(scene->children().front().get());
    game->director().runWithScene(std::move(scene));
    game->audio().clearCalls();
    game->host().clearCalls();
    return screen;
  }

  // The layer of the running scene when it is a `Screen`, else nullptr.
  template <class Screen>
  Screen* running() {
    engine::Scene* scene = game->director().runningScene();
    if (scene == nullptr || scene->children().empty()) return nullptr;
    return dynamic_cast<Screen*>(scene->children().front().get());
  }

  // The design point where `node` is drawn (its position in world space).
  static engine::Vec2 worldOf(const engine::Node* node) {
    return node->parent()->convertToWorldSpace(node->position());
  }
  void tapOn(const engine::Node* node) { game->tap(worldOf(node)); }

  int effectsPlayed(const std::string& file) const {
    int count = 0;
    for (const auto& call : game->audio().callsOf(engine::AudioCallKind::PlayEffect)) count += call.file == file;
    return count;
  }

  std::unique_ptr<HeadlessGame> game;
  std::vector<SceneOpening> openings;
};

}  // namespace gem::testing
