// The game's photo of a finished necklace, as the decoration scene takes it
// at the end of a level: the design with the most slots, every stone
// placed, its sparkles and placement bursts made, on the headless
// platform's software renderer at the 640 x 1136 design size.
// Cases: the whole Photo_Click (drawing the design into the off-screen
// target without its page, reading the pixels back, fastest-level PNG
// encoding, temporary file and rename, with the sync against a power cut
// left to the background thread); drawing the design alone; the PNG
// encoding of the photo alone.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/platform/image_file.hpp"
#include "engine/platform/png_writer.hpp"
#include "engine/platform/texture_cache.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/services/atomic_write_sync.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/services/silent_audio_player.hpp"
#include "engine/widgets/font_cache.hpp"
#include "host/bridge.hpp"
#include "host/test_host.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/level_data.hpp"
#include "necklace/level_photo.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "shell/game_state.hpp"
#include "shell/screen_fit.hpp"
#include "shell/stored_keys.hpp"

namespace {

constexpr int kLevels = 48;

// A fresh writable folder, removed afterwards.
struct PhotoFolder {
  PhotoFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gem-photo-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~PhotoFolder() {
    engine::finishBackgroundSyncs();
    std::filesystem::remove_all(path);
  }
  std::filesystem::path path;
};

// The engine services of the game over a headless platform, and the
// decoration scene of the largest design with every slot filled.
struct PhotoGame {
  PhotoFolder folder;
  engine::HeadlessPlatform platform{640, 1136};
  engine::Director director{platform};
  engine::FileSystem files{{GEM_BENCH_RESOURCE_DIR}, folder.path};
  engine::TextureCache textures{platform.renderer(), [this](std::string_view name) { return files.resolve(name); }};
  engine::FontCache fonts;
  engine::SilentAudioPlayer audio;
  engine::SettingsStore store{files.writablePath(engine::SettingsStore::defaultFileName)};
  host::TestHost host;
  engine::Context context{platform, director, files, textures, fonts, audio, store};
  int level = 0;
  gem::Diamond_Move* scene = nullptr;

  PhotoGame() {
    director.setDesignSize({640, 1136});
    host::setActiveBridge(&host);
    gem::Apply_Screen_Fit({640, 1136});
    level = largestLevel();
    saveEverySlotFilled();
    gem::First_Hint = true;
    gem::_Diamond_Level = level;
    gem::Open_Diamond_Move(context, 0.0);
    director.runFrame();
    scene = dynamic_cast<gem::Diamond_Move*>(director.runningScene()->children().front().get());
    // As at the end of a level: sparkles on every fifteenth stone and the
    // pool of placement bursts, with a second of emission behind them.
    scene->Diamond_Create_Method();
    for (int frame = 0; frame < 60; ++frame) director.runFrame();
  }
  ~PhotoGame() { host::setActiveBridge(nullptr); }

  int largestLevel() const {
    int largest = 1;
    int most = 0;
    for (int candidate = 1; candidate <= kLevels; ++candidate) {
      const int slots = gem::Total_Diamond_return(files, candidate);
      if (slots > most) {
        most = slots;
        largest = candidate;
      }
    }
    return largest;
  }

  void saveEverySlotFilled() {
    gem::_Diamond_Level = level;
    gem::Plist_Data_Fetch(files, level);
    for (int slot = 1; slot <= gem::_Total_Diamond; ++slot) store.setInt(gem::keys::Diamond_Enable(level, slot), 1);
    for (int kind = 1; kind <= gem::_Total_Diamond_Shape; ++kind) {
      store.setInt(gem::keys::Shape_Counter(level, kind), gem::_Total_Stone[static_cast<std::size_t>(kind)]);
    }
    store.setInt(gem::keys::View_Done_Counter(level), gem::_Total_Diamond);
    store.setBool(gem::keys::FirstTime_Level_Open(level), true);
    store.flush();
  }

  void describe(benchmark::State& state) const {
    state.counters["level"] = level;
    state.counters["slots"] = gem::_Total_Diamond;
  }
};

void BM_PhotoClick(benchmark::State& state) {
  PhotoGame game;
  const std::filesystem::path file = gem::Level_Photo_Path(game.context, game.level);
  for (auto _ : state) {
    game.scene->Photo_Click();
    // Photos come minutes apart: the background sync of one is long done
    // when the next is taken.
    state.PauseTiming();
    engine::finishBackgroundSyncs();
    state.ResumeTiming();
  }
  game.describe(state);
  if (!engine::loadImageFile(file).ok()) {
    state.SkipWithError("the photo was not saved");
    return;
  }
  state.counters["png_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

void BM_PhotoDrawing(benchmark::State& state) {
  PhotoGame game;
  std::unique_ptr<engine::RenderTexture> photo = engine::RenderTexture::create(game.platform.renderer(), 640, 1136);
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
  const engine::ImageLoadResult saved = engine::loadImageFile(gem::Level_Photo_Path(game.context, game.level));
  if (!saved.ok()) {
    state.SkipWithError("the photo was not saved");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::encodePng(*saved.image));
  }
  game.describe(state);
}

BENCHMARK(BM_PhotoClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotoDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotoEncoding)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
