#include "engine/services/atomic_write.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "engine/services/log.hpp"
#include "tests/engine_services/child_process.hpp"
#include "tests/engine_services/temporary_folder.hpp"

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

TEST(AtomicWrite, AFolderInPlaceOfTheTargetIsKept) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder / "target");
  writeText(folder / "target" / "inside", "kept");
  LogCapture log;
  EXPECT_FALSE(atomicWrite(folder / "target", "bytes"));
  EXPECT_EQ(readText(folder / "target" / "inside"), "kept");
  EXPECT_EQ(folderListing(folder.path()), std::vector<std::string>{"target"});
  EXPECT_TRUE(log.contains("put the new file in place"));
}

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

}  // namespace
}  // namespace engine
