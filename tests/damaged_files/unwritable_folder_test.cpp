// A writable directory that cannot be written, in the real program: read-
// only, full (a tmpfs with no free block), or nearly full (room to open the
// store, none for what a first run saves). The game says so in its log,
// plays on through every scene to a design with the progress it finds, and
// what the directory held keeps its bytes (read-only) or its every value
// (full, where the store may still fold its log into the file).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/services/log.hpp"
#include "engine/services/settings_store.hpp"
#include "shell/resource_names.hpp"
#include "shell/stored_keys.hpp"
#include "tests/damaged_files/damaged_run.hpp"
#include "tests/support/program_run.hpp"

namespace gem::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kSavedProgress = 7;  // stones placed in design 2 by an earlier run
constexpr int kSavedHints = 9;
const std::string kPhoto = resources::formatName(resources::Nacklace_Photo_Pattern, 3);

// What an earlier run left: a store with some progress, made before the
// install defaults were written (so this run writes them), and the photo of
// design 3.
void prepareEarlierRun(const DamagedRun& run) {
  {
    engine::SettingsStore store(run.data(engine::SettingsStore::defaultFileName));
    store.setBool(keys::First_Time, true);
    store.setInt(keys::HINT_COUNTER, kSavedHints);
    store.setInt(keys::View_Done_Counter(2), kSavedProgress);
  }
  fs::copy_file(run.resource(resources::formatName(resources::DM_Nacklash_Border_Pattern, 3)), run.data(kPhoto));
}

std::map<std::string, std::string> filesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename()] = readText(entry.path());
  return files;
}

struct Unwritable {
  const char* name;
  WritableFolder folder;
  std::vector<const char*> lines;  // parts of the log lines that say so
};

void PrintTo(const Unwritable& unwritable, std::ostream* out) { *out << unwritable.name; }

class UnwritableFolder : public ::testing::TestWithParam<Unwritable> {
 protected:
  void SetUp() override {
    if (const auto why = namespaceUnavailable()) GTEST_SKIP() << *why;
    prepareEarlierRun(run);
  }

  DamagedRun run;
};

TEST_P(UnwritableFolder, TheGamePlaysOnWithTheSavedProgressAndDamagesNothing) {
  const Unwritable& unwritable = GetParam();
  const auto before = filesIn(run.data(""));

  const RunResult result = run.play("to_the_design.qa", unwritable.folder);
  ASSERT_TRUE(endedCleanly(result));
  EXPECT_EQ(scenesOnTheWayToTheDesign(run), everySceneToTheDesign);
  const std::string store = run.dump("store.json");
  EXPECT_NE(store.find(savedInt(keys::View_Done_Counter(2), kSavedProgress)), std::string::npos) << store;
  EXPECT_NE(run.dump("level-screen.json").find("\"picture\":\"" + kPhoto + "\""), std::string::npos);
  for (const char* line : unwritable.lines) {
    EXPECT_TRUE(anyLineContains(run.logLines(), line)) << line << "\nin " << ::testing::PrintToString(run.logLines());
  }

  if (unwritable.folder == WritableFolder::ReadOnly) {
    EXPECT_EQ(filesIn(run.data("")), before);
    return;
  }
  EXPECT_EQ(readText(run.dataAfter(kPhoto)), before.at(kPhoto));
  engine::LogCapture log;
  engine::SettingsStore kept(run.dataAfter(engine::SettingsStore::defaultFileName));
  EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(kept.getBool(keys::First_Time));
  EXPECT_EQ(kept.getInt(keys::View_Done_Counter(2)), kSavedProgress);
  EXPECT_EQ(kept.getInt(keys::HINT_COUNTER), kSavedHints);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableFolder,
    ::testing::Values(Unwritable{"ReadOnly",
                                 WritableFolder::ReadOnly,
                                 {"settings store: cannot use 'data/settings.sqlite' (",
                                  "settings are kept in memory until it can be used"}},
                      Unwritable{"Full",
                                 WritableFolder::Full,
                                 {"settings store: cannot use 'data/settings.sqlite' (",
                                  "settings are kept in memory until it can be used"}},
                      Unwritable{"NearlyFull",
                                 WritableFolder::NearlyFull,
                                 {"settings store: cannot save 'data/settings.sqlite' (database or disk is full); "
                                  "changes are kept in memory and saving is retried on the next flush"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gem::testing
