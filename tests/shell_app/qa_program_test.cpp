// The desktop program end to end: a QA script played headless, with every
// dump it writes checked, and the ways a run fails.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/image/image_file.hpp"
#include "tests/shell_app/started_game.hpp"
#include "tests/support/program_run.hpp"

namespace gem {
namespace {

using testing::occurrences;
using testing::readText;
using testing::TemporaryFolder;
using testing::writeText;

struct ProgramRun {
  int exitCode = -1;
  std::string errors;  // what the program wrote to standard error
};

// Runs the program in `folder` (its current directory) on script.qa.
ProgramRun runProgram(const std::filesystem::path& folder, const std::string& script, const std::string& extra = "") {
  writeText(folder / "script.qa", script);
  const std::string command = "cd '" + folder.string() + "' && '" GEM_PROGRAM "' --headless --data-dir data " +
                              extra + " --script script.qa 2> errors.txt";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(folder / "errors.txt")};
}

constexpr const char* kFullScript =
    "wait 0.25\n"
    "tap 320 568   # nothing to hit yet: input must not disturb the run\n"
    "key back\n"
    "shot frame.png\n"
    "tree tree.json\n"
    "store store.json\n"
    "log log.jsonl\n"
    "quit\n"
    "shot after-quit.png\n";

TEST(QaProgram, PlaysAScriptHeadlessAndWritesEveryDump) {
  TemporaryFolder folder;
  const ProgramRun run = runProgram(folder.path(), kFullScript, "--window 360x640");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "after-quit.png"));

  // The shot has the window's pixels: the loading screen, drawn over the whole window.
  const engine::ImageLoadResult shot = engine::loadImageFile(folder.path() / "frame.png");
  ASSERT_TRUE(shot.ok()) << shot.error;
  EXPECT_EQ(shot.image->width, 360);
  EXPECT_EQ(shot.image->height, 640);
  EXPECT_NE(shot.image->pixel(180, 320), (engine::Color4B{0, 0, 0, 255}));

  const std::string tree = readText(folder.path() / "tree.json");
  EXPECT_EQ(tree.rfind("{\"type\":\"engine::Scene\",\"name\":\"\",\"tag\":-1,\"picture\":\"\",\"visible\":true,"
                       "\"opacity\":255,\"scale\":[1,1],\"box\":[0,0,640,1136],\"actions\":0,\"children\":[\n"
                       "  {\"type\":\"gem::Loading_Screen\",",
                       0),
            0u)
      << tree;

  const std::string store = readText(folder.path() / "store.json");
  // The 53 first-run keys and the loading screen's 851 install keys.
  EXPECT_EQ(occurrences(store, "\"key\":"), 53u + 851u) << store;
  EXPECT_NE(store.find("{\"key\":\"First_Time\",\"type\":\"bool\",\"value\":true}"), std::string::npos);
  EXPECT_NE(store.find("{\"key\":\"HINT_COUNTER\",\"type\":\"int\",\"value\":1}"), std::string::npos);
  EXPECT_NE(store.find("{\"key\":\"View_Done_Counter_48\",\"type\":\"int\",\"value\":0}"), std::string::npos);

  const std::string log = readText(folder.path() / "log.jsonl");
  EXPECT_EQ(log.rfind("{\"source\":\"log\",\"line\":\"Gem Atelier: application init\"}\n", 0), 0u) << log;
  EXPECT_NE(log.find("{\"source\":\"audio\",\"call\":\"setMusicVolume\",\"volume\":0.05,"), std::string::npos);
  EXPECT_EQ(occurrences(log, "\"call\":\"preloadEffect\""), 8u);
  // The init line, the four music calls, the eight preloads and the loading
  // screen stopping every effect.
  EXPECT_EQ(occurrences(log, "\n"), 1u + 4u + 8u + 1u);
}

TEST(QaProgram, GivesTheSameFilesOnEveryRun) {
  TemporaryFolder first;
  TemporaryFolder second;
  ASSERT_EQ(runProgram(first.path(), kFullScript).exitCode, 0);
  ASSERT_EQ(runProgram(second.path(), kFullScript).exitCode, 0);
  for (const char* file : {"frame.png", "tree.json", "store.json", "log.jsonl"}) {
    EXPECT_EQ(readText(first.path() / file), readText(second.path() / file)) << file;
    EXPECT_FALSE(readText(first.path() / file).empty()) << file;
  }
}

TEST(QaProgram, AMalformedLineStopsTheRunBeforeItStartsWithItsNumber) {
  TemporaryFolder folder;
  const ProgramRun run = runProgram(folder.path(), "store before.json\nwait 1\ntap 320\n");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.errors.find("script.qa: line 3: tap takes 2 arguments"), std::string::npos) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "before.json"));
}

TEST(QaProgram, ADumpThatCannotBeWrittenFailsTheRunAndTheRestStillRuns) {
  TemporaryFolder folder;
  const ProgramRun run = runProgram(folder.path(), "wait 0.1\nshot no-such-folder/frame.png\nstore store.json\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("line 2: shot no-such-folder/frame.png"), std::string::npos) << run.errors;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "store.json"));
}

// A dump is never put in place of what is not a plain file (CI runs as the
// super-user, where "shot /dev/null" would otherwise replace the device).
TEST(QaProgram, EveryDumpLeavesWhatIsNotAPlainFileAsItIs) {
  TemporaryFolder folder;
  for (const char* pipe : {"shot.pipe", "tree.pipe", "store.pipe", "log.pipe"}) {
    ASSERT_EQ(::mkfifo((folder.path() / pipe).c_str(), 0644), 0) << pipe;
  }
  const ProgramRun run =
      runProgram(folder.path(), "wait 0.1\nshot shot.pipe\ntree tree.pipe\nstore store.pipe\nlog log.pipe\n");
  EXPECT_EQ(run.exitCode, 1);
  for (const char* pipe : {"shot.pipe", "tree.pipe", "store.pipe", "log.pipe"}) {
    EXPECT_TRUE(std::filesystem::is_fifo(folder.path() / pipe)) << pipe;
    EXPECT_NE(run.errors.find(std::string(" ") + pipe + ": the file could not be written"), std::string::npos)
        << run.errors;
  }
}

// Folders the program cannot run on are a bad command line: it says so and
// stops, where it once ran without pictures or saved nothing.
struct BadFolder {
  const char* name;
  const char* options;
  const char* message;
};

void PrintTo(const BadFolder& bad, std::ostream* out) { *out << bad.name; }

class QaProgramFolders : public ::testing::TestWithParam<BadFolder> {};

TEST_P(QaProgramFolders, AreABadCommandLine) {
  TemporaryFolder folder;
  writeText(folder.path() / "a-file", "not a folder");
  writeText(folder.path() / "script.qa", "quit\n");
  const std::string command = "cd '" + folder.path().string() + "' && '" GEM_PROGRAM "' --headless " +
                              GetParam().options + " --script script.qa 2> errors.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(readText(folder.path() / "errors.txt"), std::string("gem-atelier: ") + GetParam().message + " (try --help)\n");
}

INSTANTIATE_TEST_SUITE_P(
    Options, QaProgramFolders,
    ::testing::Values(BadFolder{"MissingResources", "--resources no-such-folder --data-dir data",
                                "--resources needs a folder of the game's resources; 'no-such-folder' does not exist"},
                      BadFolder{"ResourcesAFile", "--resources a-file --data-dir data",
                                "--resources needs a folder of the game's resources; 'a-file' is not a folder"},
                      BadFolder{"DataDirAFile", "--data-dir a-file",
                                "--data-dir needs a folder to save in; 'a-file' is not a folder"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// With no display a window would open where nobody sees it: the program
// says so, points to --headless and ends (a timeout stops it otherwise).
TEST(QaProgram, WithoutADisplayItSuggestsHeadlessInsteadOfRunningInvisibly) {
  TemporaryFolder folder;
  const std::string command = "cd '" + folder.path().string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 '" GEM_PROGRAM
                              "' --data-dir data 2> errors.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string errors = readText(folder.path() / "errors.txt");
  EXPECT_NE(errors.find("gem-atelier: no display to open a window on"), std::string::npos) << errors;
  EXPECT_NE(errors.find("--headless"), std::string::npos) << errors;
}

TEST(QaProgram, AScriptWithoutQuitEndsWithSuccessAfterItsLastLine) {
  TemporaryFolder folder;
  const ProgramRun run = runProgram(folder.path(), "wait 0.5\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

}  // namespace
}  // namespace gem
