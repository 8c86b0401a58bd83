#pragma once
// A headless game running an empty scene with one sprite to animate.

#include <gtest/gtest.h>

#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "tests/support/headless_game.hpp"

namespace gem::testing {

class EffectStage : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scene = engine::Scene::create();
    root = scene.get();
    node = scene->addChild(engine::Sprite::create());
    game.director().runWithScene(std::move(scene));
    game.frames(1);
  }

  HeadlessGame game;
  engine::Scene* root = nullptr;
  engine::Sprite* node = nullptr;
};

}  // namespace gem::testing
