// The photo of a finished necklace: 300 turned, scaled gem sprites drawn by
// the headless platform's software renderer into a 1000 x 1400 off-screen
// target on a transparent background, then saved as a PNG with alpha.
// Cases: the capture alone, reading the pixels back, and capture plus the
// whole atomic save (read-back, fastest-level PNG encoding, temporary
// file, fsync, rename) into the system's temporary folder.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include "engine/core/node.hpp"
#include "engine/core/sprite.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/render/render_texture.hpp"

namespace {

constexpr int kStones = 300;
constexpr int kPhotoWidth = 1000;
constexpr int kPhotoHeight = 1400;
constexpr int kGemSide = 48;

// A round gem: a radial gradient with a soft transparent edge.
engine::Image gemPicture() {
  engine::Image image{kGemSide, kGemSide, std::vector<std::uint8_t>(kGemSide * kGemSide * 4, 0)};
  const float radius = kGemSide / 2.0f;
  for (int y = 0; y < kGemSide; ++y) {
    for (int x = 0; x < kGemSide; ++x) {
      const float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
      const float edge = std::clamp((1.0f - distance) * 8.0f, 0.0f, 1.0f);
      std::uint8_t* pixel = &image.rgba[static_cast<std::size_t>(y * kGemSide + x) * 4];
      pixel[0] = static_cast<std::uint8_t>(90 + 150 * (1.0f - distance * 0.7f));
      pixel[1] = static_cast<std::uint8_t>(40 + 60 * distance);
      pixel[2] = static_cast<std::uint8_t>(160 + 80 * (x / static_cast<float>(kGemSide)));
      pixel[3] = static_cast<std::uint8_t>(255 * edge);
    }
  }
  return image;
}

// Stones along three strands of a necklace, each turned and scaled a little
// differently.
std::unique_ptr<engine::Node> necklace(const engine::Texture& gem) {
  auto design = engine::Node::create();
  for (int i = 0; i < kStones; ++i) {
    const int strand = i % 3;
    const float along = static_cast<float>(i / 3) / (kStones / 3.0f);
    const float angle = std::numbers::pi_v<float> * (0.1f + 0.8f * along);
    const float radius = 300.0f + 90.0f * static_cast<float>(strand);
    auto* stone = design->addChild(engine::Sprite::create(&gem));
    stone->setPosition({500.0f + radius * std::cos(angle), 900.0f - radius * std::sin(angle)});
    stone->setRotation(static_cast<float>((i * 37) % 360));
    stone->setScale(0.6f + 0.1f * static_cast<float>(i % 5));
    stone->setColor({255, static_cast<std::uint8_t>(200 + i % 56), 255});
  }
  return design;
}

struct PhotoStage {
  engine::HeadlessPlatform platform{64, 64};
  std::unique_ptr<engine::Texture> gem = platform.renderer().createTexture(gemPicture());
  std::unique_ptr<engine::Node> design = necklace(*gem);
  std::unique_ptr<engine::RenderTexture> photo =
      engine::RenderTexture::create(platform.renderer(), kPhotoWidth, kPhotoHeight);

  void capture() { photo->capture(*design, photo->areaToTarget({kPhotoWidth, kPhotoHeight})); }
};

// A fresh folder for the saved photos, removed afterwards.
struct PhotoFolder {
  PhotoFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gem-photo-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~PhotoFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

void BM_PhotoCapture(benchmark::State& state) {
  PhotoStage stage;
  for (auto _ : state) {
    stage.capture();
  }
  state.counters["stones"] = kStones;
}

void BM_PhotoCaptureAndReadPixels(benchmark::State& state) {
  PhotoStage stage;
  for (auto _ : state) {
    stage.capture();
    benchmark::DoNotOptimize(stage.photo->readPixels());
  }
}

void BM_PhotoCaptureAndSave(benchmark::State& state) {
  PhotoStage stage;
  PhotoFolder folder;
  const std::filesystem::path file = folder.path / "Photo.png";
  for (auto _ : state) {
    stage.capture();
    if (!stage.photo->saveToFile(file).ok) {
      state.SkipWithError("the photo could not be saved");
      break;
    }
  }
  if (std::filesystem::exists(file)) {
    state.counters["png_bytes"] = static_cast<double>(std::filesystem::file_size(file));
  }
}

BENCHMARK(BM_PhotoCapture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotoCaptureAndReadPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotoCaptureAndSave)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
