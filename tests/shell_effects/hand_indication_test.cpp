// The tutorial hand: how it is built, the timing of its glide, restarting
// it and hiding it.

#include <gtest/gtest.h>

#include "engine/core/sprite.hpp"
#include "shell/game_state.hpp"
#include "shell/hand_indication.hpp"
#include "tests/shell_effects/stage.hpp"

namespace gem::testing {
namespace {

using engine::Vec2;

constexpr Vec2 kP1{100, 100}, kP2{300, 100}, kP3{300, 400}, kP4{100, 400};
constexpr Vec2 kParked = Hand_Indication::kParkedPosition;

// The scene owns the indicator and the indicator's sprites; the fixture keeps plain pointers to
// them, valid while the scene lives.
class HandTest : public EffectStage {
 protected:
  void SetUp() override {
    // The base fixture has to run first, because it creates the scene that root points to.
    EffectStage::SetUp();
    indicator = root->addChild(Hand_Indication::create(game.context()), 3);
    hand = indicator->hand();
  }

  void expectParkedAndTransparent() const {
    EXPECT_EQ(hand->position(), kParked);
    EXPECT_EQ(hand->opacity(), 0);
  }

  Hand_Indication* indicator = nullptr;
  engine::Sprite* hand = nullptr;
};

// The sprites start hidden in different ways: the hand and the second ring by a zero scale, the
// first ring by zero opacity and the arrow by its visible flag.
TEST_F(HandTest, BuiltWithEverySpriteParked) {
  EXPECT_EQ(hand->scaleX(), 0.0f);
  EXPECT_EQ(hand->anchorPoint(), (Vec2{0.6f, 1.0f}));
  EXPECT_EQ(indicator->ring()->scaleX(), Item_Scale);
  EXPECT_EQ(indicator->ring()->opacity(), 0);
  EXPECT_EQ(indicator->secondRing()->scaleY(), 0.0f);
  EXPECT_FALSE(indicator->arrow()->isVisible());
  EXPECT_EQ(indicator->arrow()->anchorPoint(), (Vec2{0.5f, 0.0f}));
  for (const engine::Sprite* sprite : {hand, indicator->ring(), indicator->secondRing(), indicator->arrow()}) {
    EXPECT_EQ(sprite->position(), kParked);
  }
}

// One cycle lasts 3.3 s, so the 1.0 s delay and two cycles end at 1.0 + 2 * 3.3 = 7.6 s. The
// checks stand 0.05 s to either side of the start and the end, which leaves room for frame
// rounding.
TEST_F(HandTest, TwoCyclesAfterOneSecondEndParkedAfterSevenPointSix) {
  indicator->FourMove(kP1, kP2, kP3, kP4, 30, 1.0f, 0.8f, 2);
  // Rotation and scale are set by the call itself, before any frame runs and while the delay still
  // lies ahead.
  EXPECT_EQ(hand->rotation(), 30.0f);
  EXPECT_EQ(hand->scaleX(), 0.8f);
  game.advance(0.95);
  expectParkedAndTransparent();
  game.advance(0.1);  // 1.05 s: resting at p1, opaque
  EXPECT_EQ(hand->position(), kP1);
  EXPECT_EQ(hand->opacity(), 255);
  game.advance(0.45);  // 1.5 s: halfway from p1 to p2
  EXPECT_NEAR(hand->position().x, 200.0f, 0.5f);
  // x falls from 300 at p3 to 100 at p4, so 200 is the midpoint again; y = 400 tells this stretch
  // from the one between p1 and p2.
  game.advance(1.6);  // 3.1 s: halfway from p3 to p4
  EXPECT_NEAR(hand->position().x, 200.0f, 0.5f);
  EXPECT_EQ(hand->position().y, 400.0f);
  game.advance(0.8);  // 3.9 s: fading at p4
  EXPECT_EQ(hand->position(), kP4);
  EXPECT_LT(hand->opacity(), 255);
  EXPECT_GT(hand->opacity(), 0);
  game.advance(3.65);  // 7.55 s
  EXPECT_TRUE(hand->hasRunningActions());
  game.advance(0.1);
  expectParkedAndTransparent();
  EXPECT_FALSE(hand->hasRunningActions());
}

// The second call cuts off a glide that is under way. Its own delay of 0.5 s counts from that
// call, and its first point is p2, so nothing of the earlier path may show.
TEST_F(HandTest, FourMoveInMidGlideRestartsFromTheBeginning) {
  indicator->FourMove(kP1, kP2, kP3, kP4, 0, 0.0f, 1.0f, 1);
  game.advance(0.5);
  indicator->FourMove(kP2, kP3, kP4, kP1, -45, 0.5f, 0.6f, 1);
  // No frame has run since the call, so the hand must be parked and transparent at once, not from
  // the next frame on.
  expectParkedAndTransparent();
  EXPECT_EQ(hand->rotation(), -45.0f);
  EXPECT_EQ(hand->scaleY(), 0.6f);
  game.advance(0.45);
  expectParkedAndTransparent();
  game.advance(0.1);
  EXPECT_EQ(hand->position(), kP2);
  EXPECT_EQ(hand->opacity(), 255);
  // This is 3.85 s after the restart, just past the 0.5 s delay and one cycle of 3.3 s.
  game.advance(3.3);
  expectParkedAndTransparent();
}

// Hiding must also cancel the glide that is still waiting. The 300 frames are 5 s, longer than the
// 3.8 s that were left of the delay and the cycle, so a glide left in place would show its hand
// within the loop.
TEST_F(HandTest, HideHandDuringTheDelayKeepsItHidden) {
  indicator->FourMove(kP1, kP2, kP3, kP4, 10, 1.0f, 1.0f, 1);
  game.advance(0.5);
  indicator->HideHand();
  for (int frame = 0; frame < 300; ++frame) {
    game.frames(1);
    ASSERT_EQ(hand->opacity(), 0) << "frame " << frame;
  }
  expectParkedAndTransparent();
  EXPECT_EQ(hand->rotation(), 10.0f);
}

// Only the hand is moving here. The other hide calls meet sprites that were never shown and must
// leave them parked, with the first ring still at Item_Scale and not at zero.
TEST_F(HandTest, HidingEverythingParksAllSprites) {
  indicator->FourMove(kP1, kP2, kP3, kP4, 0, 0.0f, 1.0f, 1);
  game.advance(1.0);
  indicator->HideHand();
  indicator->HideRound1();
  indicator->HideRound2();
  indicator->HideArrow1();
  expectParkedAndTransparent();
  EXPECT_EQ(indicator->ring()->opacity(), 0);
  EXPECT_FALSE(indicator->arrow()->isVisible());
  EXPECT_EQ(indicator->ring()->scaleX(), Item_Scale);
  for (const engine::Sprite* sprite : {indicator->ring(), indicator->secondRing(), indicator->arrow()}) {
    EXPECT_EQ(sprite->position(), kParked);
  }
}

}  // namespace
}  // namespace gem::testing
