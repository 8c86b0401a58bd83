// The game's photo of a finished necklace, as the decoration scene takes it
// at the end of a level: the design with the most slots, every stone
// placed, its sparkles and placement bursts made, on the headless
// platform's software renderer at the 640 x 1136 design size.
// Cases: the whole Photo_Click (drawing the design into the off-screen
// target without its page, reading the pixels back, fastest-level PNG
// encoding, temporary file and rename, with the sync against a power cut
// left to the background thread), within the 16 ms of a frame; drawing
// the design alone; the PNG encoding of the photo alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/bench_budget.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "engine/platform/image_file.hpp"
#include "engine/platform/png_writer.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/services/atomic_write_sync.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/level_data.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"
#include "shell/stored_keys.hpp"
#include "tests/support/headless_game.hpp"

namespace {

constexpr int kLevels = 48;
// The photo is taken inside a frame of the game.
constexpr double kBudgetMilliseconds = 16.0;

// The game of the tests over a headless platform, and the decoration scene
// of the largest design with every slot filled.
struct PhotoGame {
  gem::testing::HeadlessGame game;
  int level = 0;
  gem::Diamond_Move* scene = nullptr;

  PhotoGame() {
    gem::Apply_Screen_Fit({640, 1136});
    level = largestLevel();
    saveEverySlotFilled();
    gem::First_Hint = true;
    gem::_Diamond_Level = level;
    gem::Open_Diamond_Move(game.context(), 0.0);
    game.frames(1);
    scene = dynamic_cast<gem::Diamond_Move*>(game.director().runningScene()->children().front().get());
    // As at the end of a level: sparkles on every fifteenth stone and the
    // pool of placement bursts, with a second of emission behind them.
    scene->Diamond_Create_Method();
    game.advance(1.0);
  }
  ~PhotoGame() { engine::finishBackgroundSyncs(); }

  int largestLevel() const {
    int largest = 1;
    int most = 0;
    for (int candidate = 1; candidate <= kLevels; ++candidate) {
      const int slots = gem::Total_Diamond_return(game.context().files, candidate);
      if (slots > most) {
        most = slots;
        largest = candidate;
      }
    }
    return largest;
  }

  void saveEverySlotFilled() {
    engine::SettingsStore& store = game.store();
    gem::_Diamond_Level = level;
    gem::Plist_Data_Fetch(game.context().files, level);
    for (int slot = 1; slot <= gem::_Total_Diamond; ++slot) store.setInt(gem::keys::Diamond_Enable(level, slot), 1);
    for (int kind = 1; kind <= gem::_Total_Diamond_Shape; ++kind) {
      store.setInt(gem::keys::Shape_Counter(level, kind), gem::_Total_Stone[static_cast<std::size_t>(kind)]);
    }
    store.setInt(gem::keys::View_Done_Counter(level), gem::_Total_Diamond);
    store.setBool(gem::keys::FirstTime_Level_Open(level), true);
    store.flush();
  }

  std::filesystem::path photoFile() const {
    return game.writableDirectory() / gem::resources::formatName(gem::resources::Nacklace_Photo_Pattern, level);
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
  std::unique_ptr<engine::RenderTexture> photo = engine::RenderTexture::create(game.game.platform().renderer(), 640, 1136);
  game.scene->blankBackSprite->setVisible(false);
  game.scene->pageSprite->setVisible(false);
  for (auto _ : state) {
    photo->capture(*game.scene->panZoomLayer, photo->areaToTarget({640, 1136}));
  }
  game.describe(state);
}

void BM_PhotoEncoding(benchmark::State& state) {
  PhotoGame game;
  game.scene->Photo_Click();
  const engine::ImageLoadResult saved = engine::loadImageFile(game.photoFile());
  if (!saved.ok()) {
    state.SkipWithError("the photo was not saved");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::encodePng(*saved.image));
  }
  game.describe(state);
}

BENCHMARK(BM_PhotoClick)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);
BENCHMARK(BM_PhotoDrawing)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);
BENCHMARK(BM_PhotoEncoding)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);

}  // namespace
BENCHMARK_MAIN();
