// The director's hooks for services outside the scenes: the per-frame
// hook, the overlay drawn above every scene, the capture of a frame, and
// the hand-back of the work its worker pool has done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/services/worker_pool.hpp"
#include "tests/support/eventually.hpp"

namespace engine {
namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

class DirectorHooks : public ::testing::Test {
 protected:
  DirectorHooks() : platform(64, 64), director(platform) {
    director.setDesignSize({640, 1136});
    director.runWithScene(sceneOf(kRed));
  }

  // A scene whose lower half is one colour.
  static std::unique_ptr<Scene> sceneOf(Color4B colour) {
    auto scene = Scene::create();
    scene->addChild(ColorLayer::create(colour, {640, 568}));
    return scene;
  }

  void runFrames(int count) {
    for (int i = 0; i < count; ++i) director.runFrame();
  }

  HeadlessPlatform platform;
  Director director;
};

TEST_F(DirectorHooks, TheFrameHookHearsEveryRunningFrameButNoPausedOne) {
  std::vector<double> seconds;
  director.setFrameHook([&seconds](double s) { seconds.push_back(s); });
  runFrames(2);
  director.pause();
  runFrames(3);
  director.resume();
  runFrames(1);
  EXPECT_EQ(seconds, std::vector<double>(3, 1.0 / 60.0));
}

TEST_F(DirectorHooks, WorkDoneOnThePoolIsHandedBackInTheNextRunningFrameBeforeItsTimers) {
  std::vector<std::string> happened;
  director.runningScene()->scheduleEveryFrame("timer", [&happened](double) { happened.emplace_back("timer"); });
  WorkerPool::Job job = director.workers().submit(
      [] { return 7; }, [&happened](int seven) { happened.push_back("handed back " + std::to_string(seven)); });
  ASSERT_TRUE(gem::testing::eventually([&job] { return job.workDone(); }));
  director.pause();
  runFrames(2);
  EXPECT_TRUE(happened.empty()) << "a paused loop runs no game code";
  director.resume();
  runFrames(2);
  EXPECT_EQ(happened, (std::vector<std::string>{"handed back 7", "timer", "timer"}));
}

TEST_F(DirectorHooks, TheOverlayIsDrawnAboveEverySceneAndRunsItsActions) {
  auto overlay = ColorLayer::create(kBlue, {640, 284});
  overlay->runAction(moveBy(1.0, {0, 60}));
  Node* shown = overlay.get();
  director.setOverlay(std::move(overlay));
  EXPECT_TRUE(shown->isRunning());

  director.replaceScene(sceneOf(kRed));
  director.captureNextFrame();
  runFrames(30);  // the first of them is captured
  const auto frame = director.takeCapturedFrame();
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->pixel(32, 60), kBlue);   // overlay over the scene's lower half
  EXPECT_EQ(frame->pixel(32, 40), kRed);    // the scene where the overlay is not
  EXPECT_EQ(frame->pixel(32, 10), kBlack);
  EXPECT_NEAR(shown->position().y, 30.0f, 0.01f);
  EXPECT_EQ(director.overlay(), shown);  // the scene change left it alone

  director.setOverlay(nullptr);
  EXPECT_FALSE(shown->isRunning());
  director.captureNextFrame();
  runFrames(1);
  EXPECT_EQ(director.takeCapturedFrame()->pixel(32, 60), kRed);
}

TEST_F(DirectorHooks, ACaptureDrawsOneFrameThatTheHeadlessPlatformWouldSkip) {
  runFrames(1);
  EXPECT_FALSE(director.takeCapturedFrame().has_value());
  director.captureNextFrame();
  runFrames(1);
  const auto frame = director.takeCapturedFrame();
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->width, 64);
  EXPECT_EQ(frame->pixel(0, 63), kRed);
  EXPECT_FALSE(director.takeCapturedFrame().has_value());  // taken once
  runFrames(1);
  EXPECT_FALSE(director.takeCapturedFrame().has_value());
}

}  // namespace
}  // namespace engine
