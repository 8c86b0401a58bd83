// One frame of the engine core for a busy scene: 2,000 sprites, each
// running an endless action. Cases: update only (drawing skipped), update
// plus drawing into the recording renderer (vertices transformed and
// submitted, copies switched off), and update plus drawing by the headless
// platform's software renderer into its 640 x 1136 frame buffer.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "engine/platform/headless_platform.hpp"
#include "tests/engine_core/recording_platform.hpp"

namespace {

using engine::testing::FakeTexture;
using engine::testing::RecordingPlatform;

constexpr int kSprites = 2000;

// Fills the running scene with kSprites sprites showing `picture`, each
// wobbling forever, and runs one frame so that every action has started.
void populate(engine::Director& director, const engine::Texture& picture) {
  director.setDesignSize({640, 1136});
  director.runWithScene(engine::Scene::create());
  engine::Scene* scene = director.runningScene();
  for (int i = 0; i < kSprites; ++i) {
    auto* sprite = scene->addChild(engine::Sprite::create(&picture), i % 7);
    sprite->setPosition({static_cast<float>(i % 40) * 16.0f, static_cast<float>(i / 40) * 22.0f});
    sprite->runAction(engine::repeatForever(
        engine::sequence(engine::moveBy(0.5, {8, 4}), engine::rotateBy(0.25, 30), engine::moveBy(0.5, {-8, -4}))));
  }
  director.runFrame();
}

void reportScene(benchmark::State& state, engine::Platform& platform) {
  state.counters["sprites"] = kSprites;
  state.counters["triangles"] = static_cast<double>(platform.renderer().frameStats().triangles);
}

void recordedFrame(benchmark::State& state, bool draw) {
  const FakeTexture picture{32, 32, "gem"};
  RecordingPlatform platform;
  platform.drawFrames = draw;
  platform.recorder().recordVertices = false;
  engine::Director director(platform);
  populate(director, picture);
  for (auto _ : state) {
    director.runFrame();
  }
  reportScene(state, platform);
}

void BM_FrameUpdateOnly(benchmark::State& state) { recordedFrame(state, false); }
void BM_FrameUpdateAndRecordedDraw(benchmark::State& state) { recordedFrame(state, true); }

void BM_FrameUpdateAndHeadlessDraw(benchmark::State& state) {
  engine::HeadlessPlatform platform;
  engine::Image white{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 255)};
  const auto picture = platform.renderer().createTexture(white);
  engine::Director director(platform);
  populate(director, *picture);
  for (auto _ : state) {
    platform.requestFrame();
    director.runFrame();
  }
  reportScene(state, platform);
}

BENCHMARK(BM_FrameUpdateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameUpdateAndRecordedDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameUpdateAndHeadlessDraw)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
