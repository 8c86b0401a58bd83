#pragma once
// A headless game running one scene that carries a settings overlay built
// for a given place (main menu, level screen, necklace level), with the
// scene links recorded instead of opening real scenes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/layer.hpp"
#include "engine/core/node.hpp"
#include "engine/core/sprite.hpp"
#include "shell/scene_links.hpp"
#include "engine/widgets/menu.hpp"
#include "menus/setting_panel.hpp"
#include "shell/game_state.hpp"
#include "shell/stored_keys.hpp"
#include "tests/support/headless_game.hpp"

namespace gem::testing {

// Where an overlay is built: the host scene's Direction and Selected_Level.
struct Place {
  const char* name;
  int direction;
  int selectedLevel;
};
inline constexpr Place kMainMenu{"main menu", 4, -1};
inline constexpr Place kLevelScreen{"level screen", 1, 0};
inline constexpr Place kLevel{"level 5", 1, 5};

struct SceneOpening {
  std::string scene;
  double fadeSeconds;
  int level;  // _Diamond_Level when it was opened
};

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.store().setBool(keys::SoundOn, true);
    game.store().setBool(keys::MusicOn, true);
    game.store().flush();
    const auto record = [this](const char* scene) {
      return [this, scene](const engine::Context&, double fade) { openings.push_back({scene, fade, _Diamond_Level}); };
    };
    Main_Menu_Opener = record("main menu");
    Level_Screen_Opener = record("level screen");
    Necklace_Scene_Opener = record("necklace");
  }

  // Builds a fresh scene with the overlay for `place` and runs one frame.
  Setting_Panel* build(const Place& place) {
    Direction = place.direction;
    Selected_Level = place.selectedLevel;
    AD_SHOW = place.selectedLevel > 0;
    auto scene = engine::Scene::create();
    panel = scene->addChild(Setting_Panel::create(game.context()), 3);
    game.director().runWithScene(std::move(scene));
    game.frames(1);
    game.host().clearCalls();
    game.audio().clearCalls();
    return panel;
  }

  // The design point where `node` is drawn (its position in world space).
  static engine::Vec2 worldOf(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }

  void tapOn(const engine::Node* node) { game.tap(worldOf(node)); }

  // Taps the gear and waits until the popup has opened.
  void openSettings() {
    tapOn(panel->settingButton());
    game.advance(1.0);
  }

  int hostCallsNamed(const std::string& name) {
    const auto& calls = game.host().calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.name == name; }));
  }

  int effectsPlayed(const std::string& file) {
    int count = 0;
    for (const auto& call : game.audio().callsOf(engine::AudioCallKind::PlayEffect)) count += call.file == file;
    return count;
  }

  HeadlessGame game;
  Setting_Panel* panel = nullptr;
  std::vector<SceneOpening> openings;
};

}  // namespace gem::testing
