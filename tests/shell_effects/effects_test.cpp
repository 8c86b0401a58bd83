// The pulse and jelly effects: their scales and their length.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "shell/effects.hpp"
#include "tests/shell_effects/stage.hpp"

namespace gem::testing {
namespace {

// The 150 frames are 2.5 s, several swings of 0.3 s down and 0.3 s up. The two extremes start
// outside the expected range, so the first frame replaces both. A count of -1 must still be
// running at the end.
TEST_F(EffectStage, PulseOnANodeAtSixTenthsStaysBetweenHalfAndSixTenths) {
  node->setScale(0.6f);
  Scale_In_out(node, 0.0f, -1);
  float smallest = 1.0f;
  float largest = 0.0f;
  for (int frame = 0; frame < 150; ++frame) {
    game.frames(1);
    smallest = std::min(smallest, node->scaleX());
    largest = std::max(largest, node->scaleX());
  }
  EXPECT_NEAR(smallest, 0.5f, 1e-4f);
  EXPECT_NEAR(largest, 0.6f, 1e-4f);
  EXPECT_TRUE(node->hasRunningActions());
}

TEST_F(EffectStage, PulseKeepsEachAxisAndItsDelay) {
  node->setScaleX(0.6f);
  node->setScaleY(1.2f);
  Scale_In_out(node, 0.5f, 1);
  game.advance(0.5);
  EXPECT_FLOAT_EQ(node->scaleX(), 0.6f);
  game.advance(0.3);
  EXPECT_NEAR(node->scaleX(), 0.5f, 1e-4f);
  EXPECT_NEAR(node->scaleY(), 1.1f, 1e-4f);
  game.advance(0.3);
  EXPECT_FLOAT_EQ(node->scaleX(), 0.6f);
  EXPECT_FLOAT_EQ(node->scaleY(), 1.2f);
  EXPECT_FALSE(node->hasRunningActions());
}

// A new pulse takes the scale it finds as its resting scale. Stopped at 0.5, the node next swings
// to 0.4 and returns to 0.5, not to 0.6.
TEST_F(EffectStage, PulseStartedAtTheSmallestRestsThere) {
  node->setScale(0.6f);
  Scale_In_out(node, 0.0f, -1);
  game.advance(0.3);
  node->stopAllActions();
  Scale_In_out(node, 0.0f, 1);
  game.advance(0.3);
  EXPECT_NEAR(node->scaleX(), 0.4f, 1e-4f);
  game.advance(0.3);
  EXPECT_NEAR(node->scaleX(), 0.5f, 1e-4f);
}

TEST_F(EffectStage, JellyWithCountTwoAndDelayHalfLastsThreeSeconds) {
  node->setScaleX(0.6f);
  node->setScaleY(0.8f);
  Jelly_effect(node, 0.5f, 2);
  game.advance(1.0);
  EXPECT_NEAR(node->scaleX(), 0.5f, 1e-4f);
  EXPECT_NEAR(node->scaleY(), 0.9f, 1e-4f);
  // This reaches 2.95 s, where the scale is already back at rest though the effect still runs.
  game.advance(1.95);
  EXPECT_TRUE(node->hasRunningActions());
  EXPECT_FLOAT_EQ(node->scaleX(), 0.6f);
  game.advance(0.1);
  EXPECT_FALSE(node->hasRunningActions());
  EXPECT_FLOAT_EQ(node->scaleY(), 0.8f);
}

}  // namespace
}  // namespace gem::testing
