// Actions: exact time across chains, composition, eases and control of the
// actions a node runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/actions.hpp"
#include "engine/core/progress_display.hpp"
#include "tests/engine_core/stage_fixture.hpp"

namespace engine::testing {
namespace {

class ActionTest : public StageTest {
 protected:
  // The base fixture is constructed before this member, so its scene is ready to take the node.
  // The scene owns the node, and this is a plain pointer to it.
  Node* node = scene->addChild(Node::create());
};

// A point far outside the stage, so a parked node cannot be seen whatever its opacity.
constexpr Vec2 kParked{10000, 10000};

// The tutorial glide: wait, place at p1, then `count` times appear, rest,
// glide through three more points, fade out and jump back; finally park.
ActionPtr fourPointGlide(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, double wait, std::uint32_t count) {
  // One cycle lasts 0.1 s of rest, three glides of 0.8 s and a fade of 0.8 s, 3.3 s in all. The
  // zero-length steps set a value at once and add nothing to that.
  return sequence(delay(wait), moveTo(0, p1),
                  repeat(sequence(fadeTo(0, 255), moveTo(0.1, p1), moveTo(0.8, p2), moveTo(0.8, p3),
                                  moveTo(0.8, p4), fadeTo(0.8, 0), moveTo(0, p1)),
                         count),
                  fadeTo(0, 0), moveTo(0, kParked));
}

TEST_F(ActionTest, FourStepGlideRepeatedTwiceEndsAtExactlyItsSummedLength) {
  node->setOpacity(0);
  node->setPosition(kParked);
  node->runAction(fourPointGlide({10, 10}, {20, 10}, {20, 20}, {10, 20}, 1.0, 2));
  // 1.0 + 2 x 3.3 = 7.6 s = 456 frames of 1/60 s.
  runFrames(59);
  EXPECT_EQ(node->position(), kParked);  // waiting, transparent and parked
  EXPECT_EQ(node->opacity(), 0);
  runFrames(1);
  // The wait ends exactly with this frame: placed at p1 and, as the first
  // cycle begins in the same frame, opaque.
  EXPECT_EQ(node->position(), (Vec2{10, 10}));
  EXPECT_EQ(node->opacity(), 255);
  // This brings the total to 455 frames, one short of the end. The action must still be running
  // here and be gone after one more frame, so a rounding error of a single frame in either
  // direction fails the test.
  runFrames(455 - 60);
  EXPECT_TRUE(node->hasRunningActions());
  EXPECT_NE(node->position(), kParked);
  runFrames(1);
  EXPECT_FALSE(node->hasRunningActions());
  EXPECT_EQ(node->position(), kParked);
  EXPECT_EQ(node->opacity(), 0);
}

TEST_F(ActionTest, APartThatEndsMidFrameHandsItsUnusedTimeToTheNext) {
  platform.frameSeconds = 0.3;
  node->runAction(sequence(moveTo(0.25, {100, 0}), moveTo(0.25, {100, 100})));
  runFrames(1);
  // 0.25 s for the first move, the remaining 0.05 s is a fifth of the second.
  expectNear(node->position(), {100, 20});
}

TEST_F(ActionTest, ZeroLengthStepsCompleteInTheFrameTheyStart) {
  platform.frameSeconds = 0.1;
  std::vector<int> calls;
  // The first call takes no time, the move uses up the whole 0.1 s frame, and the second call and
  // hide still run with nothing left. The delay then fills the second frame, and show runs at its
  // end.
  node->runAction(sequence(call([&] { calls.push_back(1); }), moveBy(0.1, {5, 0}), call([&] { calls.push_back(2); }),
                           hide(), delay(0.1), show()));
  runFrames(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_FALSE(node->isVisible());
  runFrames(1);
  EXPECT_TRUE(node->isVisible());
  EXPECT_FALSE(node->hasRunningActions());
}

TEST_F(ActionTest, SpawnFinishesWithItsLongestPartAndPassesOnWhatItLeft) {
  platform.frameSeconds = 0.5;
  bool after = false;
  node->runAction(sequence(spawn(moveBy(0.1, {10, 0}), rotateBy(0.3, 90)), moveBy(0.4, {0, 40}),
                           call([&] { after = true; })));
  runFrames(1);
  // The spawn ends at 0.3 s, the next move gets 0.2 of its 0.4 s.
  expectNear(node->position(), {10, 20});
  EXPECT_FLOAT_EQ(node->rotation(), 90.0f);
  EXPECT_FALSE(after);
  // The move has 0.2 s left, which ends within this 0.5 s frame, and the call follows in the same
  // frame.
  runFrames(1);
  EXPECT_TRUE(after);
}

TEST_F(ActionTest, RepeatCountsAreUnsignedAndForeverNeverEnds) {
  // The largest unsigned count would turn into -1 as a signed number and give a negative duration.
  EXPECT_DOUBLE_EQ(repeat(delay(0.5), std::numeric_limits<std::uint32_t>::max())->duration(), 4294967295.0 * 0.5);
  EXPECT_EQ(repeatForever(delay(1))->duration(), Action::kForever);

  int cycles = 0;
  // Three cycles of 0.25 s take 0.75 s, so all of them fit into the single 1 s frame below and the
  // action is gone after it.
  node->runAction(repeat(sequence(delay(0.25), call([&] { ++cycles; })), 3));
  Action* pulse = node->runAction(repeatForever(sequence(scaleTo(0.5, 2.0f), scaleTo(0.5, 1.0f))));
  platform.frameSeconds = 1.0;
  runFrames(1);
  EXPECT_EQ(cycles, 3);
  EXPECT_EQ(node->numberOfRunningActions(), 1);
  runFrames(100);
  EXPECT_EQ(node->numberOfRunningActions(), 1);
  // A pulse lasts 1 s, the same as a frame, so each frame ends on a cycle boundary where the scale
  // is back at 1.
  EXPECT_FLOAT_EQ(node->scaleX(), 1.0f);
  // The pointer is still valid because the node owns the action and an endless action is not
  // dropped until it is stopped.
  node->stopAction(pulse);
  EXPECT_FALSE(node->hasRunningActions());
}

TEST_F(ActionTest, InstantCyclesRunWithinTheFrameButForeverOnlyOncePerFrame) {
  int counted = 0;
  int forever = 0;
  node->runAction(repeat(call([&] { ++counted; }), 3));
  // A cycle without length never uses up the frame's time, so running it until the time is gone
  // would never return. Once per frame gives 3 calls in 3 frames.
  node->runAction(repeatForever(call([&] { ++forever; })));
  runFrames(1);
  EXPECT_EQ(counted, 3);
  runFrames(2);
  EXPECT_EQ(forever, 3);
}

struct EasePoint {
  double (*curve)(double);
  double progress;
  double expected;
};

TEST(EaseCurve, BackEasesPassThroughKnownPoints) {
  const EasePoint points[] = {
      {backInCurve, 0.0, 0.0},        {backInCurve, 0.5, -0.0876975},  {backInCurve, 1.0, 1.0},
      {backOutCurve, 0.0, 0.0},       {backOutCurve, 0.5, 1.0876975},  {backOutCurve, 1.0, 1.0},
      {backInCurve, 0.2, -0.04645056}, {backOutCurve, 0.8, 1.04645056},
  };
  for (const EasePoint& point : points) {
    EXPECT_NEAR(point.curve(point.progress), point.expected, 1e-6) << "at " << point.progress;
  }
}

TEST_F(ActionTest, BackOutScaleOvershootsThenEndsExactly) {
  node->setScale(0.0f);
  node->runAction(backOut(scaleTo(0.5, 0.6f)));
  platform.frameSeconds = 0.25;
  runFrames(1);
  // Halfway the curve is at about 1.088, so the scale is about 0.653, beyond its target of 0.6.
  EXPECT_NEAR(node->scaleX(), 0.6 * 1.0876975, 1e-5);
  runFrames(1);
  // The comparison is exact on purpose: the last step has to land on the target itself, without
  // the rounding of the curve.
  EXPECT_EQ(node->scaleX(), 0.6f);
  EXPECT_EQ(node->scaleY(), 0.6f);
}

TEST_F(ActionTest, JumpsArcAboveTheLineAndLandOnTheTarget) {
  // Two hops share the second, 0.5 s and 50 units each. The first peaks at 0.25 s with x at 25 and
  // touches the line again at 0.5 s with x at 50.
  node->runAction(jumpBy(1.0, {100, 0}, 50, 2));
  platform.frameSeconds = 0.25;
  runFrames(1);
  expectNear(node->position(), {25, 50});  // top of the first hop
  runFrames(1);
  expectNear(node->position(), {50, 0});
  runFrames(2);
  EXPECT_EQ(node->position(), (Vec2{100, 0}));
}

TEST_F(ActionTest, FadeAndTintBlendFromTheStartingValues) {
  node->setColor({0, 100, 200});
  node->runAction(spawn(fadeOut(1.0), tintTo(1.0, {100, 100, 0})));
  platform.frameSeconds = 0.5;
  runFrames(1);
  // Half of 255 is 127.5, which rounds up to 128. Each colour channel blends on its own: 0 to 100
  // gives 50, 100 stays, and 200 to 0 gives 100.
  EXPECT_EQ(node->opacity(), 128);
  EXPECT_EQ(node->color(), (Color3B{50, 100, 100}));
}

TEST_F(ActionTest, ProgressToDrivesAProgressDisplay) {
  // The bar is a node and a progress display at once, so an action run on the node can read and
  // set the percentage.
  struct Bar : Node, ProgressDisplay {
    float percentage() const override { return value; }
    void setPercentage(float percent) override { value = percent; }
    float value = 20.0f;
  };
  Bar* bar = scene->addChild(std::make_unique<Bar>());
  bar->runAction(progressTo(1.0, 60.0f));
  platform.frameSeconds = 0.25;
  runFrames(1);
  // The action starts from the bar's current 20, not from zero: a quarter of the way to 60 is 20 +
  // 0.25 x 40 = 30.
  EXPECT_FLOAT_EQ(bar->value, 30.0f);
  runFrames(3);
  EXPECT_FLOAT_EQ(bar->value, 60.0f);
}

TEST_F(ActionTest, StoppingFromInsideACallbackEndsTheChainAtOnce) {
  // The callback removes the very sequence that is calling it. The move behind it must not start,
  // not even with the time left in that frame.
  node->runAction(sequence(call([&] { node->stopAllActions(); }), moveBy(1.0, {50, 0})));
  // The action is counted but has not run yet: the callback waits for the first frame.
  EXPECT_EQ(node->numberOfRunningActions(), 1);
  runFrames(10);
  EXPECT_EQ(node->position(), (Vec2{0, 0}));
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, ActionsStopByTag) {
  // The tag is set before the action is moved into the node. The second delay has no such tag and
  // must survive the stop.
  auto tagged = delay(5);
  tagged->setTag(4);
  node->runAction(std::move(tagged));
  node->runAction(delay(5));
  ASSERT_NE(node->actionByTag(4), nullptr);
  node->stopActionsByTag(4);
  EXPECT_EQ(node->actionByTag(4), nullptr);
  EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(ActionTest, ActionsWaitWhileTheirNodeIsOffTheStage) {
  auto offstage = Node::create();
  // The 30 frames spent off the stage must not count. The 30 frames after the node is added are
  // half of the 1 s move and give x = 30; if the earlier ones counted, it would stand at 60.
  offstage->runAction(moveBy(1.0, {60, 0}));
  runFrames(30);
  EXPECT_EQ(offstage->position(), (Vec2{0, 0}));
  Node* added = scene->addChild(std::move(offstage));
  runFrames(30);
  expectNear(added->position(), {30, 0});
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeOutAndDestroysItAtTheEndOfTheFrame) {
  bool destroyed = false;
  // The probe reports its destruction through the flag, which lives in the test. The pointer is
  // dead after frame 30, the end of the 0.5 s delay, so the checks read the flag instead.
  auto* probe = scene->addChild(std::make_unique<DestructionProbe>(destroyed));
  probe->runAction(sequence(delay(0.5), removeSelf()));
  runFrames(29);
  EXPECT_FALSE(destroyed);
  runFrames(1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(scene->children().size(), 1u);  // only the fixture's node is left
}

}  // namespace
}  // namespace engine::testing
