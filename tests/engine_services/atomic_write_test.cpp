#include "engine/services/atomic_write.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/services/log.hpp"
#include "tests/engine_services/child_process.hpp"
#include "tests/support/temporary_folder.hpp"

namespace engine {
namespace {

using namespace gem::testing;

TEST(AtomicWrite, CreatesAndReplacesAFileLeavingNoTemporaryBehind) {
  TemporaryFolder folder;
  ASSERT_TRUE(atomicWrite(folder / "levels.plist", "first"));
  EXPECT_EQ(readText(folder / "levels.plist"), "first");
  ASSERT_TRUE(atomicWrite(folder / "levels.plist", ""));
  EXPECT_EQ(readText(folder / "levels.plist"), "");
  ASSERT_TRUE(atomicWrite(folder / "levels.plist", std::string(300'000, 'x')));
  EXPECT_EQ(readText(folder / "levels.plist").size(), 300'000u);
  EXPECT_EQ(folderListing(folder.path()), std::vector<std::string>{"levels.plist"});
}

TEST(AtomicWrite, AMissingFolderFailsWithALogLine) {
  TemporaryFolder folder;
  LogCapture log;
  EXPECT_FALSE(atomicWrite(folder / "missing" / "file", "bytes"));
  EXPECT_TRUE(log.contains("cannot create a temporary file"));
}

// What stands at the target and is not a plain file (a device such as
// /dev/null, a pipe, a link, a folder) is never renamed over: the write
// fails with a log line and leaves it, and no temporary file, behind.
struct NotAFile {
  const char* name;
  // False when this machine does not let the test make one.
  bool (*make)(const std::filesystem::path& target);
  bool (*stillThere)(const std::filesystem::path& target);
};

void PrintTo(const NotAFile& notAFile, std::ostream* out) { *out << notAFile.name; }

class AtomicWriteOverNotAFile : public ::testing::TestWithParam<NotAFile> {};

TEST_P(AtomicWriteOverNotAFile, IsLeftAsItIsWithALogLine) {
  TemporaryFolder folder;
  const std::filesystem::path target = folder / "target";
  if (!GetParam().make(target)) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
  const std::vector<std::string> before = folderListing(folder.path());
  LogCapture log;
  EXPECT_FALSE(atomicWrite(target, "bytes"));
  EXPECT_TRUE(GetParam().stillThere(target));
  EXPECT_EQ(folderListing(folder.path()), before);
  EXPECT_TRUE(log.contains("is not a regular file")) << ::testing::PrintToString(log.lines());
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AtomicWriteOverNotAFile,
    ::testing::Values(
        NotAFile{"Folder",
                 [](const std::filesystem::path& target) {
                   std::filesystem::create_directory(target);
                   writeText(target / "inside", "kept");
                   return true;
                 },
                 [](const std::filesystem::path& target) { return readText(target / "inside") == "kept"; }},
        // The same kind of node as /dev/null; making one needs privileges.
        NotAFile{"Device",
                 [](const std::filesystem::path& target) {
                   return ::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
                 },
                 [](const std::filesystem::path& target) { return std::filesystem::is_character_file(target); }},
        NotAFile{"Pipe", [](const std::filesystem::path& target) { return ::mkfifo(target.c_str(), 0644) == 0; },
                 [](const std::filesystem::path& target) { return std::filesystem::is_fifo(target); }},
        NotAFile{"LinkToAFile",
                 [](const std::filesystem::path& target) {
                   writeText(target.parent_path() / "linked", "kept");
                   std::filesystem::create_symlink("linked", target);
                   return true;
                 },
                 [](const std::filesystem::path& target) {
                   return std::filesystem::is_symlink(target) && readText(target) == "kept";
                 }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(AtomicWrite, AFullDiskKeepsTheOldFileWhole) {
  TemporaryFolder folder;
  writeText(folder / "settings.plist", "the old contents");
  const auto outcome = runInChild([&] {
    LogCapture log;
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;  // no file may grow beyond this: writes fail as on a full disk
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = atomicWrite(folder / "settings.plist", std::string(100'000, 'n'));
    return written ? 1 : log.contains("write the temporary file") ? 0 : 2;
  });
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(readText(folder / "settings.plist"), "the old contents");
  EXPECT_EQ(folderListing(folder.path()), std::vector<std::string>{"settings.plist"});
}

TEST(AtomicWrite, ASyncLeftToTheBackgroundStillPutsTheWholeFileInPlaceAtOnce) {
  TemporaryFolder folder;
  writeText(folder / "photo.png", "the old photo");
  LogCapture log;
  ASSERT_TRUE(atomicWrite(folder / "photo.png", std::string(200'000, 'p'), Durability::SyncedInBackground));
  EXPECT_EQ(readText(folder / "photo.png"), std::string(200'000, 'p'));
  EXPECT_EQ(folderListing(folder.path()), std::vector<std::string>{"photo.png"});
  // A file removed before its sync needs none, and says nothing.
  ASSERT_TRUE(atomicWrite(folder / "gone.png", "bytes", Durability::SyncedInBackground));
  std::filesystem::remove(folder / "gone.png");
  finishBackgroundSyncs();
  EXPECT_FALSE(log.contains("background sync"));
}

// A child forked once the background thread runs (the monkey plays each
// start of the game in one, after other tests in the same process) syncs
// its own files and ends normally; it once waited for good, for a thread it
// did not have.
TEST(AtomicWrite, AChildForkedWhileSyncsRunInTheBackgroundSyncsItsOwnAndEnds) {
  TemporaryFolder folder;
  ASSERT_TRUE(atomicWrite(folder / "photo.png", "in the parent", Durability::SyncedInBackground));
  finishBackgroundSyncs();
  const ChildOutcome outcome = runInChild([&] {
    alarm(30);  // a child that waits for good ends by SIGALRM
    const bool written = atomicWrite(folder / "photo.png", "in the child", Durability::SyncedInBackground);
    finishBackgroundSyncs();
    std::exit(written ? 0 : 1);  // through the exit handlers, as a program ends
    return 2;
  });
  EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.code;
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(readText(folder / "photo.png"), "in the child");
  ASSERT_TRUE(atomicWrite(folder / "photo.png", "in the parent again", Durability::SyncedInBackground));
  finishBackgroundSyncs();
}

// A writer killed at any moment, with or without its syncs done, leaves
// the old file or the whole new one: readers, during the writes and after
// the kill, never see a part of one.
TEST(AtomicWrite, AWriterKilledMidwayNeverShowsAPartialFile) {
  TemporaryFolder folder;
  const std::filesystem::path file = folder / "photo.png";
  const std::string small(150'000, 's');
  const std::string large(600'000, 'L');
  ASSERT_TRUE(atomicWrite(file, small));
  const auto whole = [&](const std::string& text) { return text == small || text == large; };
  for (const int killAfterMs : {3, 17, 41}) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      for (unsigned n = 0;; ++n) {
        atomicWrite(file, n % 2 == 0 ? large : small, n % 3 == 0 ? Durability::Synced : Durability::SyncedInBackground);
      }
    }
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs);
    int reads = 0;
    while (std::chrono::steady_clock::now() < killAt) {
      // A failure stops reading but still kills the writer, which never ends.
      const std::string seen = readText(file);
      if (!whole(seen)) {
        ADD_FAILURE() << "a reader saw " << seen.size() << " bytes";
        break;
      }
      ++reads;
    }
    ::kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(whole(readText(file))) << "after the kill at " << killAfterMs << " ms";
    EXPECT_GT(reads, 0);
  }
}

// The id of a process that has ended and been reaped.
pid_t endedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

TEST(AtomicWrite, LeftoverTemporaryFilesOfEndedWritersAreRemoved) {
  TemporaryFolder folder;
  const std::string ended = std::to_string(endedProcess());
  const std::string running = std::to_string(getppid());
  const std::string self = std::to_string(getpid());
  struct Entry {
    std::string name;
    bool kept;
  };
  const std::vector<Entry> entries = {
      {"Nacklace_Photo_3.png.tmp-" + ended + "-0", false},
      {"Nacklace_Photo_4.png.tmp-" + self + "-7", false},  // an earlier process with this id
      {"Nacklace_Photo_5.png.tmp-" + running + "-1", true},
      {"Nacklace_Photo_5.png", true},
      {"notes.tmp-" + ended, true},
      {"notes.tmp-" + ended + "-2x", true},
      {".tmp-" + ended + "-0", true},
      {"settings.sqlite-journal", true},
  };
  std::vector<std::string> kept;
  for (const Entry& entry : entries) {
    writeText(folder / entry.name, "bytes");
    if (entry.kept) kept.push_back(entry.name);
  }
  std::filesystem::create_directory(folder / ("folder.tmp-" + ended + "-0"));
  kept.push_back("folder.tmp-" + ended + "-0");
  std::sort(kept.begin(), kept.end());

  LogCapture log;
  removeLeftoverTemporaryFiles(folder.path());
  EXPECT_EQ(folderListing(folder.path()), kept);
  EXPECT_TRUE(log.contains("Nacklace_Photo_3.png.tmp-" + ended + "-0', left by a writer that was stopped midway"));
}

}  // namespace
}  // namespace engine
