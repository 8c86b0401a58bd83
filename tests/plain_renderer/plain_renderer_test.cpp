// Busy scenes played by the real program twice, as it always runs and the
// plain way (GEM_PLAIN_RENDERER=1: no kept frame start, no stretched
// copies, libpng for every PNG read and written, pictures and photos kept
// whole, no reduced copies, no slot-count table), must come out the same:
// the scene, store and log dumps byte for byte, the frames and saved photos
// within a tolerance.
//
// The tolerance: averaged over 16 x 16 pixel tiles, no channel may differ
// by more than kMostTileLevels. The other caches give the very pixels; two
// change how a picture is resampled. A trimmed picture is
// stretched from its visible part and a whole one from all of it, so the
// edges of a scaled picture land up to a pixel apart and the thin chain of
// a design drawn at a third of its size is sampled at other points (single
// pixels differ by up to 230 levels; tiles by up to 17 on the main menu at
// 1080 x 1920). A reduced copy or thumbnail averages the full picture's
// pixels where the plain way samples a few of them. A picture stale,
// missing, miscoloured or moved by more than a pixel or two shifts whole
// tiles and still shows.

#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/plain_renderer.hpp"
#include "engine/services/settings_store.hpp"
#include "shell/resource_names.hpp"
#include "shell/stored_keys.hpp"
#include "tests/plain_renderer/frame_tiles.hpp"
#include "tests/support/program_run.hpp"
#include "tests/support/test_environment.hpp"

namespace gem::testing {
namespace {

constexpr int kTileSide = 16;
constexpr double kMostTileLevels = 24.0;

// The levels that have stones placed in the prepared folder; the odd ones
// among them have a photo too, so that photos and outlines show side by
// side.
constexpr int kLevelsPlayed = 12;

enum class DataFolder {
  FirstRun,  // empty
  Played,    // progress in the first kLevelsPlayed levels, photos of the odd ones
};

struct BusyScene {
  const char* name;
  std::string script;
  std::string options;
  DataFolder data;
  std::vector<std::string> frames;  // shots, and photos the game saved
  std::vector<std::string> dumps;   // scene, store and log dumps
};

void PrintTo(const BusyScene& scene, std::ostream* out) { *out << scene.name; }

const std::string kScripts = GEM_PLAIN_RENDERER_DIR;

const BusyScene kBusyScenes[] = {
    {"MainMenuRockingTitleAt1080x1920", kScripts + "/main_menu.qa", "--window 1080x1920", DataFolder::FirstRun,
     {"title-drops-in.png", "title-rocks-1.png", "title-rocks-2.png", "title-rocks-3.png"},
     {"main-menu.json", "log.jsonl"}},
    {"DesignMidFillWithParticles", kScripts + "/design_mid_fill.qa", "--open-level 1", DataFolder::FirstRun,
     {"hint-sparkle.png", "auto-fill-bursts-1.png", "auto-fill-bursts-2.png"},
     {"design.json", "store.json", "log.jsonl"}},
    {"LevelScreenWithPhotos", kScripts + "/level_screen_photos.qa", "", DataFolder::Played,
     {"photos.png", "photos-scrolled.png"},
     {"level-screen.json", "log.jsonl"}},
    {"WholeGameWithItsPhotos", GEM_WHOLE_GAME_DIR "/whole_game.qa", "", DataFolder::FirstRun,
     {"level-screen.png", "filling.png", "level-1-filled.png", "level-complete.png", "level-2.png",
      "level-screen-again.png", "settings-popup.png", "leaving.png", "data/Nacklace_Photo_1.png"},
     {"level-complete.json", "level-screen-again.json", "leaving.json", "store.json", "log.jsonl"}},
};

// A photo as the decoration scene saves one: the design's outline in the
// middle of a transparent 640 x 1136 picture, written by libpng.
::testing::AssertionResult writePhoto(int level, const std::filesystem::path& file) {
  const std::string outline =
      std::string(resourceDir()) + "/reduced/" + resources::formatName(resources::DM_Nacklash_Border_Pattern, level);
  const std::optional<Picture> design = readPicture(outline);
  if (!design) return ::testing::AssertionFailure() << "cannot read " << outline;
  Picture photo{640, 1136, std::vector<std::uint8_t>(640u * 1136u * 4u, 0)};
  const int left = (photo.width - design->width) / 2;
  const int top = (photo.height - design->height) / 2;
  const auto rowBytes = static_cast<std::size_t>(design->width) * 4;
  for (int y = 0; y < design->height; ++y) {
    std::copy_n(design->rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)), rowBytes,
                photo.rgba.begin() + ((top + y) * photo.width + left) * 4);
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(photo.width);
  png.height = static_cast<png_uint_32>(photo.height);
  png.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&png, file.c_str(), 0, photo.rgba.data(), 0, nullptr) == 0) {
    return ::testing::AssertionFailure() << "cannot write " << file << ": " << png.message;
  }
  return ::testing::AssertionSuccess();
}

// Placed stones in the first kLevelsPlayed levels and photos of the odd
// ones, past the first run.
::testing::AssertionResult prepare(const std::filesystem::path& data) {
  std::filesystem::create_directories(data);
  engine::SettingsStore store(data / engine::SettingsStore::kDefaultFileName);
  store.setBool(keys::First_Time, true);
  for (int level = 1; level <= kLevelsPlayed; ++level) {
    store.setInt(keys::View_Done_Counter(level), 3 * level);
    if (level % 2 == 0) continue;
    const auto photo = writePhoto(level, data / resources::formatName(resources::Nacklace_Photo_Pattern, level));
    if (!photo) return photo;
  }
  if (!store.flush()) return ::testing::AssertionFailure() << "cannot flush the store in " << data;
  return ::testing::AssertionSuccess();
}

const std::string kPlainLine = std::string(engine::kPlainRendererVariable) + "=1: every cache and fast codec path is off";
const std::string kPlainLogEntry = "{\"source\":\"log\",\"line\":\"" + kPlainLine + "\"}\n";

// A dump of the plain run without the line in which the switch says it is
// on: what is left must be the usual run's dump.
std::string withoutPlainLine(std::string dump) {
  const auto at = dump.find(kPlainLogEntry);
  if (at != std::string::npos) dump.erase(at, kPlainLogEntry.size());
  return dump;
}

// The line of `text` that holds the character at `at`.
std::string lineAt(const std::string& text, std::size_t at) {
  const auto start = at == 0 ? 0 : text.rfind('\n', at - 1);
  const auto from = start == std::string::npos || at == 0 ? 0 : start + 1;
  return text.substr(from, text.find('\n', from) - from);
}

// Where two dumps part, as the two lines that differ.
::testing::AssertionResult sameDump(const std::string& usual, const std::string& plain) {
  if (usual == plain) return ::testing::AssertionSuccess();
  const auto parting = std::mismatch(usual.begin(), usual.end(), plain.begin(), plain.end());
  const auto at = static_cast<std::size_t>(parting.first - usual.begin());
  return ::testing::AssertionFailure() << "usual: " << lineAt(usual, at) << "\nplain: " << lineAt(plain, at);
}

// One run of the scene's script in a folder of its own.
struct ScriptRun {
  TemporaryFolder folder;

  ::testing::AssertionResult play(const BusyScene& scene, bool plain) {
    if (scene.data == DataFolder::Played) {
      const auto prepared = prepare(folder / "data");
      if (!prepared) return prepared;
    }
    const std::string environment = std::string(engine::kPlainRendererVariable) + (plain ? "=1" : "=0");
    const auto played = playsScript(GEM_PROGRAM, folder, scene.script, scene.options, environment);
    if (!played) return played;
    // The switch reached the program, or stayed away from it.
    if ((readText(folder / "errors.txt").find(kPlainLine) != std::string::npos) != plain) {
      return ::testing::AssertionFailure() << "the " << (plain ? "plain" : "usual") << " run "
                                           << (plain ? "did not say" : "said") << " '" << kPlainLine << "'";
    }
    return ::testing::AssertionSuccess();
  }
};

class PlainRenderer : public ::testing::TestWithParam<BusyScene> {};

TEST_P(PlainRenderer, DrawsTheFramesOfTheCachedPathsAndDumpsTheSame) {
  const BusyScene& scene = GetParam();
  ScriptRun cached, plain;
  ASSERT_TRUE(cached.play(scene, false));
  ASSERT_TRUE(plain.play(scene, true));

  for (const std::string& dump : scene.dumps) {
    const std::string usual = readText(cached.folder / dump);
    EXPECT_FALSE(usual.empty()) << dump << " was not written";
    EXPECT_TRUE(sameDump(usual, withoutPlainLine(readText(plain.folder / dump)))) << dump;
  }
  for (const std::string& frame : scene.frames) {
    const std::optional<Picture> usual = readPicture(cached.folder / frame);
    const std::optional<Picture> plainly = readPicture(plain.folder / frame);
    ASSERT_TRUE(usual && plainly) << frame << " is missing or unreadable in a run";
    ASSERT_EQ(plainly->width, usual->width) << frame;
    ASSERT_EQ(plainly->height, usual->height) << frame;
    const TileDifference worst = worstTileDifference(*usual, *plainly, kTileSide);
    EXPECT_LE(worst.levels, kMostTileLevels) << frame << ": the tile at (" << worst.left << ", " << worst.top
                                             << ") differs by " << worst.levels << " levels of " << worst.channel;
  }
}

INSTANTIATE_TEST_SUITE_P(BusyScenes, PlainRenderer, ::testing::ValuesIn(kBusyScenes),
                         [](const ::testing::TestParamInfo<BusyScene>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace gem::testing
