// Input: window pixels to design points, listener priority, claiming and
// swallowing, the all-at-once listeners, switches and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event_listener.hpp"
#include "engine/core/touch.hpp"
#include "tests/engine_core/stage_fixture.hpp"

namespace engine::testing {
namespace {

// A window half as wide and twice as tall as the design: exact fit
// stretches x and y differently.
class InputTest : public StageTest {
 protected:
  // Against the 640 x 1136 design a pixel is 2 points across and half a point down. Pixel (px, py)
  // becomes design (2 * px, 1136 - py / 2), so mixing up the axes or their scales shows in the
  // numbers.
  InputTest() : StageTest(Size{320, 2272}) {}

  // A one-at-a-time listener on `node` that logs its calls under `name`.
  TouchOneByOneListener* logOneByOne(Node* node, const std::string& name, bool claims, bool swallows) {
    // The node owns the listener and the returned pointer is for changing its switches later. The
    // callbacks copy the name and the claim because they run after this function has returned.
    auto* listener = node->addListener(std::make_unique<TouchOneByOneListener>());
    listener->onBegan = [this, name, claims](const Touch&) {
      heard.push_back(name + " began");
      return claims;
    };
    listener->onMoved = [this, name](const Touch&) { heard.push_back(name + " moved"); };
    listener->onEnded = [this, name](const Touch&) { heard.push_back(name + " ended"); };
    listener->setSwallowTouches(swallows);
    return listener;
  }

  TouchAllAtOnceListener* logAllAtOnce(Node* node, const std::string& name) {
    auto* listener = node->addListener(std::make_unique<TouchAllAtOnceListener>());
    // Builds one callback per phase. Each call is logged once with the number of touches it
    // carried, so "x2" would mean two touches in one event and not two events.
    const auto logged = [this, name](const char* phase) {
      return [this, name, phase](const std::vector<const Touch*>& touches) {
        heard.push_back(name + " " + phase + " x" + std::to_string(touches.size()));
      };
    };
    listener->onBegan = logged("began");
    listener->onMoved = logged("moved");
    listener->onEnded = logged("ended");
    return listener;
  }

  // Queues a whole touch and then runs a single frame, so the three phases are handled one after
  // another within it. The pixels are window pixels, with y pointing down.
  void tap(Vec2 pixel) {
    platform.touch(TouchPhase::Began, 0, pixel);
    platform.touch(TouchPhase::Moved, 0, pixel + Vec2{1, 1});
    platform.touch(TouchPhase::Ended, 0, pixel + Vec2{1, 1});
    runFrames(1);
  }

  // Shared by the logging listeners of a test, so the order of its entries is the order in which
  // they were called.
  std::vector<std::string> heard;
};

TEST_F(InputTest, TouchesArriveInDesignPointsWithTheirHistory) {
  std::vector<Touch> seen;
  auto* listener = scene->addListener(std::make_unique<TouchOneByOneListener>());
  listener->onBegan = [&](const Touch& touch) {
    // Stores a copy, which keeps the location and history as they were at that event.
    seen.push_back(touch);
    return true;
  };
  listener->onMoved = [&](const Touch& touch) { seen.push_back(touch); };
  platform.touch(TouchPhase::Began, 3, {160, 2272});
  platform.touch(TouchPhase::Moved, 3, {80, 1136});
  platform.touch(TouchPhase::Moved, 3, {0, 0});
  runFrames(1);

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].id(), 3);
  // Pixel (160, 2272) is 160 * 2 = 320 across and 1136 - 2272 / 2 = 0 up, the middle of the bottom
  // edge.
  expectNear(seen[0].location(), {320, 0});
  expectNear(seen[1].location(), {160, 568});
  expectNear(seen[2].location(), {0, 1136});
  expectNear(seen[2].previousLocation(), {160, 568});
  // The start stays at the first location through both moves, while the previous location follows
  // one event behind.
  expectNear(seen[2].startLocation(), {320, 0});
}

TEST_F(InputTest, WhatIsDrawnOnTopHearsFirst) {
  Node* back = scene->addChild(Node::create(), 1);
  Node* front = scene->addChild(Node::create(), 1);
  Node* top = scene->addChild(Node::create(), 2);
  // The order -5 counts only among the children of front: it puts this node behind its parent but
  // still over back. Of back and front, which share order 1, the one added later is on top. The
  // listeners decline the touch so that it goes on to the next.
  Node* frontChild = front->addChild(Node::create(), -5);
  for (auto [node, name] : {std::pair{back, "back"}, {front, "front"}, {top, "top"}, {frontChild, "frontChild"}}) {
    logOneByOne(node, name, false, false);
  }
  tap({10, 10});
  EXPECT_EQ(heard, (std::vector<std::string>{"top began", "front began", "frontChild began", "back began"}));
}

TEST_F(InputTest, AClaimingListenerGetsItsTouchAndMaySwallowIt) {
  Node* lower = scene->addChild(Node::create());
  Node* upper = scene->addChild(Node::create());
  logAllAtOnce(scene, "all");
  logOneByOne(lower, "lower", true, false);
  // The upper node was added later and hears first. As it claims and swallows the touch, neither
  // the lower listener nor the all-at-once one learns of any phase.
  TouchOneByOneListener* claimer = logOneByOne(upper, "upper", true, true);
  tap({10, 10});
  EXPECT_EQ(heard, (std::vector<std::string>{"upper began", "upper moved", "upper ended"}));

  heard.clear();
  claimer->setSwallowTouches(false);
  tap({10, 10});
  // Without swallowing, each phase is finished before the next: first the one-at-a-time listeners
  // from the top down, then the all-at-once listener.
  EXPECT_EQ(heard, (std::vector<std::string>{"upper began", "lower began", "all began x1", "upper moved",
                                             "lower moved", "all moved x1", "upper ended", "lower ended",
                                             "all ended x1"}));
}

TEST_F(InputTest, AListenerThatDoesNotClaimHearsOnlyTheBeginning) {
  Node* node = scene->addChild(Node::create());
  // Swallowing is switched on but has no effect without a claim, so the touch still reaches the
  // all-at-once listener.
  logOneByOne(node, "passer", false, true);
  logAllAtOnce(scene, "all");
  tap({10, 10});
  EXPECT_EQ(heard, (std::vector<std::string>{"passer began", "all began x1", "all moved x1", "all ended x1"}));
}

TEST_F(InputTest, AllAtOnceListenersGetTheTouchesNobodySwallowed) {
  auto* left = scene->addListener(std::make_unique<TouchOneByOneListener>());
  left->setSwallowTouches(true);
  // Pixel x 10 is design x 20 and is claimed; 300 and 310 become 600 and 620, in the right half,
  // and are left for the other listener.
  left->onBegan = [](const Touch& touch) { return touch.location().x < 320; };
  std::vector<std::int64_t> fingers;
  auto* all = scene->addListener(std::make_unique<TouchAllAtOnceListener>());
  all->onBegan = [&](const std::vector<const Touch*>& touches) {
    for (const Touch* touch : touches) {
      fingers.push_back(touch->id());
    }
  };
  platform.touch(TouchPhase::Began, 1, {10, 100});   // left half: swallowed
  platform.touch(TouchPhase::Began, 2, {300, 100});  // right half: remains
  platform.touch(TouchPhase::Began, 3, {310, 100});
  runFrames(1);
  EXPECT_EQ(fingers, (std::vector<std::int64_t>{2, 3}));  // one event with both
}

TEST_F(InputTest, TheGlobalSwitchSilencesEverythingButTouchesStayTracked) {
  logOneByOne(scene, "one", true, false);
  std::vector<Vec2> previous;
  auto* all = scene->addListener(std::make_unique<TouchAllAtOnceListener>());
  all->onMoved = [&](const std::vector<const Touch*>& touches) { previous.push_back(touches[0]->previousLocation()); };

  // Switched off, the dispatcher calls no listener but still records where the touch is. Without
  // that, the later move would have no correct previous location to report.
  director.eventDispatcher().setEnabled(false);
  platform.touch(TouchPhase::Began, 0, {0, 2272});
  runFrames(1);
  EXPECT_TRUE(heard.empty());
  director.eventDispatcher().setEnabled(true);
  platform.touch(TouchPhase::Moved, 0, {160, 0});
  runFrames(1);
  EXPECT_TRUE(heard.empty());  // the touch began while input was off: nobody claimed it
  ASSERT_EQ(previous.size(), 1u);
  // Pixel (0, 2272), where the unheard touch began, is design (0, 0). An all-at-once listener
  // needs no claim, so it hears the move although it missed the beginning.
  expectNear(previous[0], {0, 0});
}

TEST_F(InputTest, DisabledListenersAndListenersOffTheStageDoNotHear) {
  TouchOneByOneListener* disabled = logOneByOne(scene, "disabled", true, false);
  disabled->setEnabled(false);
  auto offstage = Node::create();
  // This node is not part of the running scene, so its enabled listener must stay silent as well.
  logOneByOne(offstage.get(), "offstage", true, false);
  // A listener removes the node of the next one from the stage.
  Node* doomed = scene->addChild(Node::create());
  logOneByOne(doomed, "doomed", true, false);
  // Added after the doomed node, so it hears the touch first. The removal happens in the middle of
  // the dispatch and has to count at once, before the doomed node's listener gets its turn.
  Node* remover = scene->addChild(Node::create());
  auto* removing = remover->addListener(std::make_unique<TouchOneByOneListener>());
  removing->onBegan = [&](const Touch&) {
    doomed->removeFromParent();
    return false;
  };
  tap({10, 10});
  EXPECT_TRUE(heard.empty());
}

TEST_F(InputTest, ANodeRemovedInsideItsOwnCallbackStaysValidUntilTheFrameEnds) {
  bool destroyed = false;
  auto* probe = scene->addChild(std::make_unique<DestructionProbe>(destroyed));
  auto* listener = probe->addListener(std::make_unique<TouchOneByOneListener>());
  int ended = 0;
  listener->onBegan = [&](const Touch&) {
    // Removal takes the node off the stage but puts off its destruction to the end of the frame;
    // otherwise the next line, and the rest of this callback, would run on a destroyed object.
    probe->removeFromParent();
    probe->setTag(5);  // still a live object
    return true;
  };
  listener->onEnded = [&](const Touch&) { ++ended; };
  platform.touch(TouchPhase::Began, 0, {10, 10});
  runFrames(1);
  EXPECT_TRUE(destroyed);
  // The touch had been claimed by the listener that went away with its node. Its end must not call
  // that listener, whose callbacks no longer exist.
  platform.touch(TouchPhase::Ended, 0, {10, 10});
  runFrames(1);
  EXPECT_EQ(ended, 0);
}

// Pins the number behind KeyCode::Back, so that renumbering the key codes fails here. The second
// half shows that the global switch silences keys as well as touches.
TEST_F(InputTest, KeyListenersHearTheBackKeyAsCodeSix) {
  std::vector<std::string> keys;
  auto* listener = scene->addListener(std::make_unique<KeyListener>());
  listener->onPressed = [&](KeyCode code) { keys.push_back("pressed " + std::to_string(static_cast<int>(code))); };
  listener->onReleased = [&](KeyCode code) { keys.push_back("released " + std::to_string(static_cast<int>(code))); };
  platform.key(KeyCode::Back, true);
  platform.key(KeyCode::Back, false);
  runFrames(1);
  EXPECT_EQ(keys, (std::vector<std::string>{"pressed 6", "released 6"}));

  director.eventDispatcher().setEnabled(false);
  platform.key(KeyCode::Back, true);
  runFrames(1);
  EXPECT_EQ(keys.size(), 2u);
}

TEST_F(InputTest, ConvertsATouchIntoANodesSpace) {
  Node* node = scene->addChild(Node::create());
  node->setPosition({100, 100});
  node->setScale(2.0f);
  Vec2 local;
  auto* listener = node->addListener(std::make_unique<TouchOneByOneListener>());
  listener->onBegan = [&](const Touch& touch) {
    local = node->convertTouchToNodeSpace(touch);
    return false;
  };
  // Pixel y 1972 is 1136 - 1972 / 2 = 150 up. Seen from the node at (100, 100) the point lies (20,
  // 50) away, and its scale of 2 halves that to (10, 25).
  platform.touch(TouchPhase::Began, 0, {60, 2272 - 300});  // design (120, 150)
  runFrames(1);
  expectNear(local, {10, 25});
}

}  // namespace
}  // namespace engine::testing
