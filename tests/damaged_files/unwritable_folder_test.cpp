// A writable directory that cannot be written, in the real program: read-
// only, or full (a tmpfs with no free block). The game says so in its log,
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

namespace gem::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kSavedProgress = 7;  // stones placed in design 2 by an earlier run
constexpr int kSavedHints = 9;

// What an earlier run left: a store with the first-run defaults done and
// some progress, and the photo of design 3.
void prepareEarlierRun(const DamagedRun& run) {
  {
    engine::SettingsStore store(run.data(engine::SettingsStore::defaultFileName));
    store.setBool(keys::First_Time, true);
    store.setBool(keys::Install_Defalut_Value, true);
    store.setInt(keys::HINT_COUNTER, kSavedHints);
    store.setInt(keys::View_Done_Counter(2), kSavedProgress);
  }
  fs::copy_file(run.resource(resources::formatName(resources::DM_Nacklash_Border_Pattern, 3)),
                run.data(resources::formatName(resources::Nacklace_Photo_Pattern, 3)));
}

std::map<std::string, std::string> filesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename()] = readText(entry.path());
  return files;
}

std::string storedInt(const std::string& key, int value) {
  return "{\"key\":\"" + key + "\",\"type\":\"int\",\"value\":" + std::to_string(value) + "}";
}

class UnwritableFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto why = namespaceUnavailable()) GTEST_SKIP() << *why;
    prepareEarlierRun(run);
  }

  // Plays to a design; checks the scenes and that the game showed the
  // earlier run's progress.
  void playToTheDesign(WritableFolder writable) {
    const RunResult result = run.play("to_the_design.qa", writable);
    ASSERT_TRUE(endedCleanly(result));
    EXPECT_EQ(scenesOnTheWayToTheDesign(run), everySceneToTheDesign);
    const std::string store = run.dump("store.json");
    EXPECT_NE(store.find(storedInt(keys::View_Done_Counter(2), kSavedProgress)), std::string::npos) << store;
    EXPECT_NE(run.dump("level-screen.json").find("\"picture\":\"Nacklace_Photo_3.png\""), std::string::npos);
  }

  DamagedRun run;
};

TEST_F(UnwritableFolder, ReadOnlyKeepsEveryFileAsItWas) {
  const auto before = filesIn(run.data(""));
  playToTheDesign(WritableFolder::ReadOnly);
  EXPECT_TRUE(anyLineContains(run.logLines(), "settings store: cannot use 'data/settings.sqlite' ("))
      << ::testing::PrintToString(run.logLines());
  EXPECT_TRUE(anyLineContains(run.logLines(), "settings are kept in memory and will not be saved"));
  EXPECT_EQ(filesIn(run.data("")), before);
}

TEST_F(UnwritableFolder, FullLosesNoSavedValue) {
  const std::string photo = readText(run.data("Nacklace_Photo_3.png"));
  playToTheDesign(WritableFolder::Full);
  EXPECT_TRUE(anyLineContains(run.logLines(), "settings store: cannot ")) << ::testing::PrintToString(run.logLines());
  EXPECT_EQ(readText(run.dataAfter("Nacklace_Photo_3.png")), photo);
  engine::LogCapture log;
  engine::SettingsStore kept(run.dataAfter(engine::SettingsStore::defaultFileName));
  EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
  EXPECT_EQ(kept.getInt(keys::View_Done_Counter(2)), kSavedProgress);
  EXPECT_EQ(kept.getInt(keys::HINT_COUNTER), kSavedHints);
}

}  // namespace
}  // namespace gem::testing
