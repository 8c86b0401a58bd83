// The game's photo of a finished necklace, as the decoration scene takes it
// at the end of a level: the design with the most slots, every stone
// placed, its sparkles and placement bursts made, on the headless
// platform's software renderer at the 640 x 1136 design size.
// Cases: the whole Photo_Click (drawing the design into the off-screen
// target without its page, reading the pixels back, fastest-level PNG
// encoding, temporary file and rename, with the sync against a power cut
// left to the background thread), within the 16 ms of a frame; drawing
// the design alone; the PNG encoding of the photo alone (8 ms budget, at
// least five times as fast as libpng's own writer, which the plain way uses),
// and by libpng's writer for comparison.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "bench/support/bench_budget.hpp"
#include "bench/support/design_stage.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "engine/image/image_file.hpp"
#include "engine/image/png_writer.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/services/atomic_write_sync.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"

namespace {

// The photo is taken inside a frame of the game.
constexpr double kBudgetMilliseconds = 16.0;

// The decoration scene of the largest design with every slot filled.
struct PhotoGame {
  gem::bench::DesignStage stage;
  int level = stage.levelWithMostSlots();
  gem::Diamond_Move* scene = nullptr;

  PhotoGame() {
    stage.saveProgress(level, [](int) { return true; });
    scene = stage.open(level);
    if (scene == nullptr) throw std::runtime_error("the design did not open");
    // As at the end of a level: sparkles on every fifteenth stone and the
    // pool of placement bursts, with a second of emission behind them.
    scene->Diamond_Create_Method();
    stage.game().advance(1.0);
  }
  ~PhotoGame() { engine::finishBackgroundSyncs(); }

  std::filesystem::path photoFile() {
    return stage.game().writableDirectory() / gem::resources::formatName(gem::resources::Nacklace_Photo_Pattern, level);
  }

  void describe(benchmark::State& state) const {
    state.counters["level"] = level;
    state.counters["slots"] = gem::_Total_Diamond;
  }
};

void BM_PhotoClick(benchmark::State& state) {
  PhotoGame game;
  const std::filesystem::path file = game.photoFile();
  for (auto _ : state) {
    game.scene->Photo_Click();
    // Photos come minutes apart: the background sync of one is long done
    // when the next is taken.
    state.PauseTiming();
    engine::finishBackgroundSyncs();
    state.ResumeTiming();
  }
  game.describe(state);
  gem::bench::setTimeBudget(state, kBudgetMilliseconds);
  if (!engine::loadImageFile(file).ok()) {
    state.SkipWithError("the photo was not saved");
    return;
  }
  state.counters["png_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

void BM_PhotoDrawing(benchmark::State& state) {
  PhotoGame game;
  std::unique_ptr<engine::RenderTexture> photo = engine::RenderTexture::create(game.stage.game().platform().renderer(), 640, 1136);
  game.scene->blankBackSprite()->setVisible(false);
  game.scene->pageSprite()->setVisible(false);
  for (auto _ : state) {
    photo->capture(*game.scene->panZoomLayer(), photo->areaToTarget({640, 1136}));
  }
  game.describe(state);
}

// The photo's encoding by `encode`, with the size of the file it makes.
template <class Encode>
void photoEncoding(benchmark::State& state, const Encode& encode) {
  PhotoGame game;
  game.scene->Photo_Click();
  const engine::ImageLoadResult saved = engine::loadImageFile(game.photoFile());
  if (!saved.ok()) {
    state.SkipWithError("the photo was not saved");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> png = encode(*saved.image);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  game.describe(state);
  state.counters["png_bytes"] = static_cast<double>(bytes);
}

// Within half a frame, and at least five times as fast as libpng's writer.
void BM_PhotoEncoding(benchmark::State& state) {
  photoEncoding(state, [](const engine::Image& photo) { return engine::encodePng(photo); });
  gem::bench::setTimeBudgetFasterThan(state, kBudgetMilliseconds / 2, "PhotoEncodingLibpng", 5);
}

void BM_PhotoEncodingLibpng(benchmark::State& state) {
  photoEncoding(state, [](const engine::Image& photo) { return engine::encodePngWithLibpng(photo); });
}

BENCHMARK(BM_PhotoClick)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);
BENCHMARK(BM_PhotoDrawing)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);
BENCHMARK(BM_PhotoEncoding)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);
BENCHMARK(BM_PhotoEncodingLibpng)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);

}  // namespace
BENCHMARK_MAIN();
