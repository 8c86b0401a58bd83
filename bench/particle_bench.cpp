// Frames of the decoration screen's particle load: 29 placement bursts and
// one hint effect, all at full emission (every pool full), grouped inside a
// layer as the game puts them. Cases: update only (drawing skipped), and
// update plus drawing by the headless platform's software renderer into its
// 640 x 1136 frame buffer.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/widgets/particles/particle_config_reader.hpp"
#include "engine/widgets/particles/particle_system.hpp"

namespace {

constexpr int kPlacementSystems = 29;
constexpr int kWarmUpFrames = 120;  // 2 s: longer than any life, so every pool is full

// Effects as their descriptions would hold them, key by key.
using Description = std::map<std::string_view, std::string_view>;

// A short spray of stone chips around the slot, emitting without end.
const Description kPlacementBurst{
    {"maxParticles", "60"}, {"particleLifespan", "0.5"}, {"particleLifespanVariance", "0.2"},
    {"angle", "90"}, {"angleVariance", "180"}, {"speed", "120"}, {"speedVariance", "40"}, {"gravityy", "-200"},
    {"startParticleSize", "12"}, {"startParticleSizeVariance", "4"}, {"finishParticleSize", "2"},
    {"rotationEnd", "360"}, {"finishColorAlpha", "0"}};

// A ring of sparks circling the hinted slot, glowing (additive blend).
const Description kHintRing{
    {"emitterType", "1"}, {"maxParticles", "100"}, {"particleLifespan", "1.5"}, {"particleLifespanVariance", "0.3"},
    {"angleVariance", "180"}, {"maxRadius", "40"}, {"minRadius", "5"}, {"rotatePerSecond", "180"},
    {"startParticleSize", "10"}, {"finishColorBlue", "0.4"}, {"finishColorAlpha", "0"},
    {"blendFuncDestination", "1"}};

engine::ParticleConfig configOf(const Description& description) {
  return engine::readParticleConfig([&description](std::string_view key) -> std::optional<std::string> {
           const auto found = description.find(key);
           return found == description.end() ? std::nullopt : std::optional<std::string>(found->second);
         })
      .config;
}

engine::TextureFrame whitePicture(engine::Renderer& renderer) {
  const engine::Image white{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 255)};
  return {std::shared_ptr<const engine::Texture>(renderer.createTexture(white)), {16, 16}, {0, 0, 16, 16}};
}

void addSystem(engine::Node& layer, engine::ParticleConfig config, const engine::TextureFrame& picture,
               engine::Vec2 position, float scale) {
  auto* system = layer.addChild(engine::ParticleSystem::create(std::move(config), picture), 1);
  system->setPositionType(engine::ParticlePositionType::Grouped);
  system->setPosition(position);
  system->setScale(scale);
}

void populate(engine::Director& director, engine::Renderer& renderer) {
  engine::setParticleSeed(1);
  director.setDesignSize({640, 1136});
  director.runWithScene(engine::Scene::create());
  engine::Node* layer = director.runningScene()->addChild(engine::Layer::create());
  const engine::TextureFrame picture = whitePicture(renderer);
  for (int i = 0; i < kPlacementSystems; ++i) {
    const engine::Vec2 slot{80.0f + static_cast<float>(i % 6) * 96.0f, 200.0f + static_cast<float>(i / 6) * 150.0f};
    addSystem(*layer, configOf(kPlacementBurst), picture, slot, 1.8f);
  }
  addSystem(*layer, configOf(kHintRing), picture, {320, 568}, 1.0f);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) {
    director.runFrame();
  }
}

double liveParticles(const engine::Director& director) {
  std::size_t count = 0;
  for (const auto& child : director.runningScene()->children().front()->children()) {
    count += static_cast<const engine::ParticleSystem&>(*child).particleCount();
  }
  return static_cast<double>(count);
}

void particleFrames(benchmark::State& state, bool draw) {
  engine::HeadlessPlatform platform;
  engine::Director director(platform);
  populate(director, platform.renderer());
  for (auto _ : state) {
    if (draw) {
      platform.requestFrame();
    }
    director.runFrame();
  }
  state.counters["systems"] = kPlacementSystems + 1;
  state.counters["particles"] = liveParticles(director);
  state.counters["drawCalls"] = platform.renderer().frameStats().drawCalls;
}

void BM_ParticlesUpdateOnly(benchmark::State& state) { particleFrames(state, false); }
void BM_ParticlesUpdateAndHeadlessDraw(benchmark::State& state) { particleFrames(state, true); }

BENCHMARK(BM_ParticlesUpdateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesUpdateAndHeadlessDraw)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
