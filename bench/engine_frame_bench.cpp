// One frame of the engine core for a busy scene: 2,000 sprites, each
// running an endless action, over the recording platform. Cases: update
// only (drawing skipped), and update plus drawing into the recording
// renderer (vertices transformed and submitted, copies switched off).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "tests/engine_core/recording_platform.hpp"

namespace {

using engine::testing::FakeTexture;
using engine::testing::RecordingPlatform;

constexpr int kSprites = 2000;

struct BusyStage {
  explicit BusyStage(bool draw) : director(platform) {
    platform.drawFrames = draw;
    platform.recorder().recordVertices = false;
    director.setDesignSize({640, 1136});
    director.runWithScene(engine::Scene::create());
    engine::Scene* scene = director.runningScene();
    for (int i = 0; i < kSprites; ++i) {
      auto* sprite = scene->addChild(engine::Sprite::create(&picture), i % 7);
      sprite->setPosition({static_cast<float>(i % 40) * 16.0f, static_cast<float>(i / 40) * 22.0f});
      sprite->runAction(engine::repeatForever(engine::sequence(engine::moveBy(0.5, {8, 4}), engine::rotateBy(0.25, 30),
                                                               engine::moveBy(0.5, {-8, -4}))));
    }
    director.runFrame();
  }

  FakeTexture picture{32, 32, "gem"};
  RecordingPlatform platform;
  engine::Director director;
};

void frame(benchmark::State& state, bool draw) {
  BusyStage stage(draw);
  for (auto _ : state) {
    stage.director.runFrame();
  }
  state.counters["sprites"] = kSprites;
  state.counters["triangles"] = static_cast<double>(stage.platform.renderer().frameStats().triangles);
}

void BM_FrameUpdateOnly(benchmark::State& state) { frame(state, false); }
void BM_FrameUpdateAndRecordedDraw(benchmark::State& state) { frame(state, true); }

BENCHMARK(BM_FrameUpdateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameUpdateAndRecordedDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
