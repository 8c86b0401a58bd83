#pragma once
// A headless game running the level screen, with the host's order text set
// per test and the necklace opener recorded instead of opening a scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layer.hpp"
#include "engine/core/node.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "host/host_methods.hpp"
#include "shell/scene_links.hpp"
#include "necklace/level_screen.hpp"
#include "shell/game_state.hpp"
#include "tests/support/headless_game.hpp"

namespace gem::testing {

struct NecklaceOpening {
  int level;  // _Diamond_Level when it was opened
  double fadeSeconds;
};

class LevelScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _Diamond_Level = 0;  // as the main menu leaves it
    Necklace_Scene_Opener = [this](const engine::Context&, double fade) { openings.push_back({_Diamond_Level, fade}); };
  }

  // The host's answer to the level-order call.
  void hostOrder(std::string text) {
    const host::StaticMethod orderCall{AppActivityClassName, host::methods::kShowLevelCall.name,
                                       host::methods::kShowLevelCall.signature};
    game.host().answer(orderCall, std::move(text));
  }

  // Runs a new level screen and lets the list appear (it shows after 0.05 s).
  LevelScreen* build() {
    auto scene = LevelScreen::createScene(game.context());
    screen = dynamic_cast<LevelScreen*>(scene->children().front().get());
    game.director().runWithScene(std::move(scene));
    game.advance(0.1);
    return screen;
  }

  // Where the box of `level` is drawn, in design points.
  engine::Vec2 boxOnScreen(int level) const {
    const engine::Node* box = screen->levelBox(level).box;
    return box->parent()->convertToWorldSpace(box->position());
  }

  void tapBox(int level) { game.tap(boxOnScreen(level)); }

  HeadlessGame game;
  LevelScreen* screen = nullptr;
  std::vector<NecklaceOpening> openings;
};

}  // namespace gem::testing
