// Building the level screen from a cold picture cache: the 48 boxes with
// their outlines or photos, each level's slot count and stored progress,
// up to the frame in which the list first shows. Three writable folders: a
// fresh one (every box shows its outline); one where every level has a
// photo saved as the game saves it, with its thumbnail, and some progress;
// and the same with the photos alone, as a game that did not write
// thumbnails left them, where the screen decodes and halves each photo and
// writes its thumbnail again (removed after each build, so that every build
// falls back). The texture bytes: those the screen leaves in the picture
// cache, and those of the photos, which the screen holds itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/support/bench_budget.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "engine/image/image_file.hpp"
#include "engine/services/atomic_write_sync.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/large_blocks.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "necklace/level_photo.hpp"
#include "necklace/level_photo_thumbnail.hpp"
#include "necklace/level_screen.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"
#include "shell/stored_keys.hpp"
#include "tests/support/headless_game.hpp"

namespace {

constexpr double kBudgetMilliseconds = 50.0;
constexpr int kPhotoWidth = 640;  // photos are as large as the design area
constexpr int kPhotoHeight = 1136;
constexpr int kPhotoDesignWidth = 600;

// A photo like the decoration scene saves: the design in the middle of a
// transparent 640 x 1136 picture (here the design's outline, scaled up).
engine::Image photoOf(const engine::Image& design) {
  engine::Image photo{kPhotoWidth, kPhotoHeight,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(kPhotoWidth * kPhotoHeight * 4), 0)};
  const int height = std::min(kPhotoHeight, design.height * kPhotoDesignWidth / design.width);
  const int left = (kPhotoWidth - kPhotoDesignWidth) / 2;
  const int top = (kPhotoHeight - height) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < kPhotoDesignWidth; ++x) {
      const engine::Color4B from = design.pixel(x * design.width / kPhotoDesignWidth, y * design.width / kPhotoDesignWidth);
      std::uint8_t* to = &photo.rgba[(static_cast<std::size_t>(top + y) * kPhotoWidth + static_cast<std::size_t>(left + x)) * 4];
      to[0] = from.r;
      to[1] = from.g;
      to[2] = from.b;
      to[3] = from.a;
    }
  }
  return photo;
}

enum class Photos { None, WithThumbnails, Alone };

void removeThumbnail(gem::testing::HeadlessGame& game, int level) {
  engine::FileSystem::remove(gem::Level_Photo_Thumbnail_Path(game.context(), level));
}

// Every level has a photo and a third of its slots filled.
bool addPhotosAndProgress(gem::testing::HeadlessGame& game, Photos photos) {
  const engine::Context& context = game.context();
  for (int level = 1; level <= gem::LevelScreen::kLevelCount; ++level) {
    const auto outline = context.files.resolve(
        std::string(engine::kReducedPictureFolder) +
        gem::resources::formatName(gem::resources::DM_Nacklash_Border_Pattern, level));
    if (!outline) return false;
    const engine::ImageLoadResult design = engine::loadImageFile(*outline);
    if (!design.ok()) return false;
    const engine::Image photo = photoOf(*design.image);
    gem::Save_Level_Photo(context, level, photo);
    if (photos == Photos::Alone) removeThumbnail(game, level);
    if (!engine::FileSystem::exists(gem::Level_Photo_Path(context, level))) return false;
    game.store().setInt(gem::keys::View_Done_Counter(level), 10 + level);
  }
  game.store().flush();
  return true;
}

// Pixel memory of the photos the boxes show (4 bytes a pixel).
double photoTextureBytes(const gem::LevelScreen& screen) {
  double bytes = 0.0;
  for (int level = 1; level <= gem::LevelScreen::kLevelCount; ++level) {
    const engine::Sprite& picture = *screen.levelBox(level).picture;
    if (picture.pictureName().rfind("Nacklace_Photo_", 0) != 0) continue;
    const engine::Size pixels = picture.frame().pixelRect.size;
    bytes += 4.0 * static_cast<double>(pixels.width) * static_cast<double>(pixels.height);
  }
  return bytes;
}

void buildLevelScreen(benchmark::State& state, Photos photos) {
  engine::returnLargeBlocksWhenFreed();  // as the program does at its start
  gem::testing::HeadlessGame game;
  if (photos != Photos::None && !addPhotosAndProgress(game, photos)) {
    state.SkipWithError("the photos could not be made");
    return;
  }
  std::size_t textureBytes = 0;
  double photoBytes = 0.0;
  for (auto _ : state) {
    auto scene = gem::LevelScreen::createScene(game.context());
    const auto* screen = dynamic_cast<const gem::LevelScreen*>(scene->children().front().get());
    game.director().runWithScene(std::move(scene));
    while (!screen->levelScroll()->isVisible()) game.director().runFrame();

    state.PauseTiming();
    textureBytes = game.context().textures.textureBytes();
    photoBytes = photoTextureBytes(*screen);
    game.director().runWithScene(engine::Scene::create());
    game.director().runFrame();
    game.context().textures.removeAll();
    engine::finishBackgroundSyncs();  // the thumbnails written again
    if (photos == Photos::Alone) {
      for (int level = 1; level <= gem::LevelScreen::kLevelCount; ++level) removeThumbnail(game, level);
    }
    state.ResumeTiming();
  }
  state.counters["texture_MB"] = static_cast<double>(textureBytes) / (1 << 20);
  state.counters["photo_texture_MB"] = photoBytes / (1 << 20);
  // The photos alone are the way back, once per photo: no budget of their own.
  if (photos != Photos::Alone) gem::bench::setTimeBudget(state, kBudgetMilliseconds);
}

void BM_LevelScreenBuild_Fresh(benchmark::State& state) { buildLevelScreen(state, Photos::None); }
void BM_LevelScreenBuild_AllPhotos(benchmark::State& state) { buildLevelScreen(state, Photos::WithThumbnails); }
void BM_LevelScreenBuild_AllPhotos_PhotosAlone(benchmark::State& state) { buildLevelScreen(state, Photos::Alone); }

BENCHMARK(BM_LevelScreenBuild_Fresh)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);
BENCHMARK(BM_LevelScreenBuild_AllPhotos)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);
BENCHMARK(BM_LevelScreenBuild_AllPhotos_PhotosAlone)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);

}  // namespace

BENCHMARK_MAIN();
