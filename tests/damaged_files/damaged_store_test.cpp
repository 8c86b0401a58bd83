// A damaged settings store in the real program: the file is moved aside
// with every byte it had, a log line says where to, and the game starts
// afresh on a new store and plays through every scene to a design.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/services/settings_store.hpp"
#include "shell/stored_keys.hpp"
#include "tests/damaged_files/damaged_run.hpp"

namespace gem::testing {
namespace {

namespace fs = std::filesystem;

// A store file of an earlier run, as the game left it.
std::string savedStoreBytes(const fs::path& file) {
  {
    engine::SettingsStore store(file);
    for (int level = 1; level <= 48; ++level) store.setInt(keys::View_Done_Counter(level), level);
  }
  const std::string bytes = readText(file);
  fs::remove(file);
  return bytes;
}

struct Store_Damage {
  const char* name;
  // Damages data/settings.sqlite; returns how to tell, after the run, that
  // the thing moved aside is still what was there.
  std::function<std::function<bool(const fs::path& aside)>(const DamagedRun&)> apply;
};

std::function<bool(const fs::path&)> keepsBytes(std::string bytes) {
  return [bytes = std::move(bytes)](const fs::path& aside) { return fs::is_regular_file(aside) && readText(aside) == bytes; };
}

void PrintTo(const Store_Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedStore : public ::testing::TestWithParam<Store_Damage> {};

// The one entry of data/ called "settings.sqlite.damaged-<time>" (its
// write-ahead log files, when it had any, travel with it under the same
// name and "-wal", "-shm").
fs::path movedAside(const DamagedRun& run) {
  fs::path found;
  for (const auto& entry : fs::directory_iterator(run.data(""))) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("settings.sqlite.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      EXPECT_TRUE(found.empty()) << "moved aside twice: " << found << " and " << entry.path();
      found = entry.path();
    }
  }
  return found;
}

TEST_P(DamagedStore, IsMovedAsideIntactAndTheGameStartsAfresh) {
  DamagedRun run;
  const auto stillWhatWasThere = GetParam().apply(run);

  const RunResult result = run.play("to_the_design.qa");
  ASSERT_TRUE(endedCleanly(result));
  EXPECT_EQ(scenesOnTheWayToTheDesign(run), kEverySceneToTheDesign);
  const auto log = run.logLines();
  EXPECT_TRUE(anyLineContains(log, "settings store: 'data/settings.sqlite' was unusable (")) << ::testing::PrintToString(log);
  EXPECT_TRUE(anyLineContains(log, "); moved it to 'data/settings.sqlite.damaged-")) << ::testing::PrintToString(log);
  const fs::path aside = movedAside(run);
  ASSERT_FALSE(aside.empty());
  EXPECT_TRUE(stillWhatWasThere(aside)) << aside;
  // The new store kept what this run saved: the first-run defaults and the design's first opening.
  engine::SettingsStore saved(run.data(engine::SettingsStore::kDefaultFileName));
  EXPECT_TRUE(saved.getBool(keys::First_Time));
  EXPECT_TRUE(saved.getBool(keys::FirstTime_Level_Open(1)));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStore,
    ::testing::Values(
        Store_Damage{"Truncated",
                     [](const DamagedRun& run) {
                       const fs::path file = run.data(engine::SettingsStore::kDefaultFileName);
                       const std::string bytes = savedStoreBytes(file);
                       const std::string truncated = bytes.substr(0, bytes.size() / 2);
                       writeText(file, truncated);
                       return keepsBytes(truncated);
                     }},
        Store_Damage{"Garbage",
                     [](const DamagedRun& run) {
                       std::string garbage;
                       for (int i = 0; i < 9000; ++i) garbage += static_cast<char>((i * 7919) % 251);
                       writeText(run.data(engine::SettingsStore::kDefaultFileName), garbage);
                       return keepsBytes(garbage);
                     }},
        Store_Damage{"AFolder",
                     [](const DamagedRun& run) {
                       const fs::path folder = run.data(engine::SettingsStore::kDefaultFileName);
                       fs::create_directory(folder);
                       writeText(folder / "inside.txt", "kept");
                       return std::function<bool(const fs::path&)>([](const fs::path& aside) {
                         return fs::is_directory(aside) && readText(aside / "inside.txt") == "kept";
                       });
                     }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace gem::testing
