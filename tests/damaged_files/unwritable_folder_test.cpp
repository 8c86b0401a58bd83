// A writable directory that cannot be written, in the real program: read-
// only, full (a tmpfs with no free block), nearly full (room to open the
// store, none for what a first run saves), or held by another copy of the
// game. The game says so in its log and on every screen, plays on through
// every scene to a design with the progress it finds, and what the
// directory held keeps its bytes (read-only) or its every value (full,
// where the store may still fold its log into the file).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "engine/services/log.hpp"
#include "engine/services/settings_store.hpp"
#include "shell/resource_names.hpp"
#include "shell/stored_keys.hpp"
#include "tests/damaged_files/damaged_run.hpp"
#include "tests/support/program_run.hpp"
#include "tests/support/program_start.hpp"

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
    engine::SettingsStore store(run.data(engine::SettingsStore::kDefaultFileName));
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
  const char* notice;              // what the screen says
};

// Whether the tree dump `name` shows the notice with `text` above its scene.
::testing::AssertionResult showsNotice(const DamagedRun& run, const char* name, const std::string& text) {
  const std::string tree = run.dump(name);
  const auto overlay = tree.find(",\"overlay\":");
  if (overlay != std::string::npos && tree.find("\"text\":\"" + text + "\"", overlay) != std::string::npos) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << name << " shows no notice \"" << text << "\":\n" << tree;
}

// The notice above each of the four scenes of to_the_design.qa.
void expectNoticeOnEveryScreen(const DamagedRun& run, const std::string& text) {
  for (const char* dump : {"loading.json", "main-menu.json", "level-screen.json", "design.json"}) {
    EXPECT_TRUE(showsNotice(run, dump, text));
  }
}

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
  EXPECT_EQ(scenesOnTheWayToTheDesign(run), kEverySceneToTheDesign);
  const std::string store = run.dump("store.json");
  EXPECT_NE(store.find(savedInt(keys::View_Done_Counter(2), kSavedProgress)), std::string::npos) << store;
  EXPECT_NE(run.dump("level-screen.json").find("\"picture\":\"" + kPhoto + "\""), std::string::npos);
  for (const char* line : unwritable.lines) {
    EXPECT_TRUE(anyLineContains(run.logLines(), line)) << line << "\nin " << ::testing::PrintToString(run.logLines());
  }
  expectNoticeOnEveryScreen(run, unwritable.notice);

  if (unwritable.folder == WritableFolder::ReadOnly) {
    EXPECT_EQ(filesIn(run.data("")), before);
    return;
  }
  EXPECT_EQ(readText(run.dataAfter(kPhoto)), before.at(kPhoto));
  engine::LogCapture log;
  engine::SettingsStore kept(run.dataAfter(engine::SettingsStore::kDefaultFileName));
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
                                  "settings are kept in memory until it can be used"},
                                 "Progress cannot be saved: the save files are read-only"},
                      Unwritable{"Full",
                                 WritableFolder::Full,
                                 {"settings store: cannot use 'data/settings.sqlite' (",
                                  "settings are kept in memory until it can be used"},
                                 "Progress cannot be saved: the disk is full"},
                      Unwritable{"NearlyFull",
                                 WritableFolder::NearlyFull,
                                 {"settings store: cannot save 'data/settings.sqlite' (database or disk is full); "
                                  "changes are kept in memory and saving is retried on the next flush"},
                                 "Progress cannot be saved: the disk is full"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- Another copy of the game on the folder ----------------------------------

// The real program on the run's directories, headless without a script (so
// it runs until it is ended), from the moment it holds the writable
// directory until the test ends it.
class FirstCopy {
 public:
  explicit FirstCopy(const DamagedRun& run) {
    ChildStart start;
    start.program = GEM_PROGRAM;
    start.arguments = {"--headless", "--resources", run.resource("").string(), "--data-dir", run.data("").string()};
    start.errorsToOutput = true;  // its log is not what the test reads
    copy_ = startChild(start);
    holding_ = waitUntilItHolds(run.data(""));
  }
  ~FirstCopy() {
    ::kill(copy_, SIGKILL);
    ::waitpid(copy_, nullptr, 0);
  }
  FirstCopy(const FirstCopy&) = delete;
  FirstCopy& operator=(const FirstCopy&) = delete;

  bool holdsTheFolder() const { return holding_; }

 private:
  // The folder is held once this process can no longer lock it.
  bool waitUntilItHolds(const fs::path& folder) const {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp && ::waitpid(copy_, nullptr, WNOHANG) == 0) {
      const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      const bool free = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
      ::close(descriptor);
      if (!free) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  pid_t copy_ = -1;
  bool holding_ = false;
};

// The second copy waits for the first a moment, then plays on with the
// progress the first one saved and says on every screen why it saves nothing.
TEST(AnotherCopyOnTheFolder, TheSecondCopyPlaysOnAndSaysTheGameIsAlreadyRunning) {
  DamagedRun run;
  prepareEarlierRun(run);
  const FirstCopy first(run);
  ASSERT_TRUE(first.holdsTheFolder());

  const RunResult result = run.play("to_the_design.qa");
  ASSERT_TRUE(endedCleanly(result));
  EXPECT_EQ(scenesOnTheWayToTheDesign(run), kEverySceneToTheDesign);
  const std::string store = run.dump("store.json");
  EXPECT_NE(store.find(savedInt(keys::View_Done_Counter(2), kSavedProgress)), std::string::npos) << store;
  EXPECT_TRUE(anyLineContains(run.logLines(),
                              "settings store: cannot use 'data/settings.sqlite' (another copy of the program is "
                              "using its folder); settings are kept in memory until it can be used"))
      << ::testing::PrintToString(run.logLines());
  expectNoticeOnEveryScreen(run, "Progress cannot be saved: the game is already running");
}

}  // namespace
}  // namespace gem::testing
