#pragma once
// A director over the recording platform with a running empty scene in the
// 640 x 1136 design size, and helpers to run frames of 1/60 s.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/node.hpp"
#include "tests/engine_core/recording_platform.hpp"

namespace engine::testing {

inline void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "actual " << actual << ", expected " << expected;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "actual " << actual << ", expected " << expected;
}

// A node that reports its destruction.
class DestructionProbe : public Node {
 public:
  explicit DestructionProbe(bool& destroyed) : destroyed_(destroyed) {}
  ~DestructionProbe() override { destroyed_ = true; }

 private:
  bool& destroyed_;
};

class StageTest : public ::testing::Test {
 protected:
  explicit StageTest(Size window = {640, 1136}) : platform(window), director(platform) {
    director.setDesignSize({640, 1136});
    director.runWithScene(Scene::create());
    scene = director.runningScene();
  }

  void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
      director.runFrame();
    }
  }

  const std::vector<Submission>& submissions() { return platform.recorder().submissions; }

  RecordingPlatform platform;
  Director director;
  Scene* scene = nullptr;
};

}  // namespace engine::testing
