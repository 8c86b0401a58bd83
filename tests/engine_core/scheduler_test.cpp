// Timers on nodes and the rule that no list changes while it is walked.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/actions.hpp"
#include "engine/core/deferred_list.hpp"
#include "tests/engine_core/stage_fixture.hpp"

namespace engine::testing {
namespace {

// Runs whole frames of a fixed length and counts callbacks, so the expected counts follow from
// frame length and number of frames; a frame is 1/60 s unless a test sets platform.frameSeconds.
// Two tests walk a DeferredList directly, without a stage, to pin how it treats changes and nested
// walks made from inside a walk.
class SchedulerTest : public StageTest {
 protected:
  // The base constructor has already set scene when this initializer runs; the scene owns the
  // node, this pointer only borrows it.
  Node* node = scene->addChild(Node::create());
};

TEST_F(SchedulerTest, AnIntervalTimerFiresOnceForEveryIntervalOfALongFrame) {
  int fired = 0;
  node->schedule("tick", 0.1, [&](double) { ++fired; });
  // 0.35 s holds three intervals of 0.1 s and leaves 0.05 s; the next frame raises that to 0.40 s,
  // four more firings, 7 in all.
  platform.frameSeconds = 0.35;
  runFrames(1);
  EXPECT_EQ(fired, 3);
  runFrames(1);  // 0.05 left over + 0.35
  EXPECT_EQ(fired, 7);
}

TEST_F(SchedulerTest, OneShotTimerFiresOnceAfterItsDelay) {
  int fired = 0;
  node->scheduleOnce("ads", 2.0, [&](double) { ++fired; });
  runFrames(119);
  EXPECT_EQ(fired, 0);
  runFrames(1);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(node->isScheduled("ads"));
  runFrames(200);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyKeepsOneTimer) {
  std::vector<int> fired;
  node->scheduleOnce("enable", 0.3, [&](double) { fired.push_back(1); });
  runFrames(6);
  node->scheduleOnce("enable", 0.3, [&](double) { fired.push_back(2); });
  // 0.3 s is 18 frames. The first timer would have come due 12 frames after the replacement, so
  // silence through 17 shows it is gone.
  runFrames(17);
  EXPECT_TRUE(fired.empty());  // the first one was replaced, the new one starts afresh
  runFrames(1);
  EXPECT_EQ(fired, std::vector<int>{2});
}

TEST_F(SchedulerTest, CancellingAndReschedulingFromInsideTheOwnCallback) {
  int ticks = 0;
  int echoes = 0;
  node->schedule("tick", 0.1, [&](double) {
    if (++ticks == 2) {
      // The timer is cancelled while its callback runs, and the next line still uses the captures,
      // so the callback has to outlive its own cancelling.
      node->unschedule("tick");
      node->scheduleOnce("echo", 0.0, [&](double) { ++echoes; });
    }
  });
  platform.frameSeconds = 1.0;
  runFrames(1);
  EXPECT_EQ(ticks, 2);  // cancelled in mid-frame: the remaining 8 intervals do not fire
  EXPECT_EQ(echoes, 0);
  runFrames(1);
  EXPECT_EQ(echoes, 1);
}

TEST_F(SchedulerTest, PerFrameTimersAndUpdateHookGetEachFramesSeconds) {
  struct Ticking : Node {
    void update(double seconds) override { total += seconds; }
    double total = 0.0;
  };
  auto* ticking = scene->addChild(std::make_unique<Ticking>());
  ticking->scheduleUpdate();
  std::vector<double> frames;
  node->scheduleEveryFrame("frame", [&](double seconds) { frames.push_back(seconds); });
  platform.frameSeconds = 0.02;
  runFrames(3);
  EXPECT_EQ(frames, (std::vector<double>{0.02, 0.02, 0.02}));
  EXPECT_DOUBLE_EQ(ticking->total, 0.06);
  ticking->unscheduleUpdate();
  runFrames(1);
  EXPECT_DOUBLE_EQ(ticking->total, 0.06);
}

TEST_F(SchedulerTest, TimersAndActionsPauseWhileTheNodeIsOffTheStage) {
  auto offstage = Node::create();
  int fired = 0;
  offstage->schedule("tick", 0.5, [&](double) { ++fired; });
  runFrames(60);
  EXPECT_EQ(fired, 0);
  // The 60 frames run off the stage do not count: 1 s on it gives two firings, where 2 s would
  // have given four.
  Node* added = scene->addChild(std::move(offstage));
  runFrames(60);
  EXPECT_EQ(fired, 2);
  // A scene that is left by a transition keeps running until it ends, then stops.
  added->runAction(repeatForever(call([&] { ++fired; })));
  director.replaceScene(Scene::create());
  runFrames(1);
  // Sampled one frame after the replacement, when the old scene has stopped. Timer and action both
  // raise fired, so an unchanged count covers both.
  const int whenReplaced = fired;
  runFrames(5);
  EXPECT_EQ(fired, whenReplaced);
}

TEST_F(SchedulerTest, NodesAddedByACallbackStartTheirTimersInTheNextFrame) {
  int childTicks = 0;
  node->scheduleOnce("spawn", 0.0, [&](double) {
    Node* child = node->addChild(Node::create());
    child->scheduleEveryFrame("tick", [&](double) { ++childTicks; });
  });
  runFrames(1);
  EXPECT_EQ(childTicks, 0);
  runFrames(2);
  EXPECT_EQ(childTicks, 2);
}

TEST(DeferredList, AddsAndRemovalsDuringAWalkApplyWhenItEnds) {
  DeferredList<int> list;
  list.add(1);
  list.add(2);
  std::vector<int> seen;
  list.forEach([&](int value) {
    seen.push_back(value);
    list.add(value + 10);
    list.removeIf([](int v) { return v == 2; });
    return true;
  });
  EXPECT_EQ(seen, std::vector<int>{1});  // 2 was removed before its turn, 11 waited
  std::vector<int> after;
  list.forEach([&](int value) {
    after.push_back(value);
    return true;
  });
  EXPECT_EQ(after, (std::vector<int>{1, 11}));
}

TEST(DeferredList, AWalkStartedInsideItsOwnWalkFailsLoudly) {
  DeferredList<int> list;
  list.add(1);
  // The inner exception passes through the outer walk, so the list has to leave its walking state
  // on that path too.
  EXPECT_THROW(list.forEach([&](int) {
    list.forEach([](int) { return true; });
    return true;
  }),
               std::logic_error);
  // The list is usable again afterwards.
  int visits = 0;
  list.forEach([&](int) { return ++visits > 0; });
  EXPECT_EQ(visits, 1);
}

TEST_F(SchedulerTest, RunningAFrameFromInsideAFrameFailsLoudly) {
  bool threw = false;
  node->scheduleOnce("nested", 0.0, [&](double) {
    // Caught inside the callback, so the outer frame can finish; an exception leaving runFrames
    // would end the test before the check.
    try {
      director.runFrame();
    } catch (const std::logic_error&) {
      threw = true;
    }
  });
  runFrames(1);
  EXPECT_TRUE(threw);
}

}  // namespace
}  // namespace engine::testing
