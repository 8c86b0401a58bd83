/*
 * Checks how resource names are turned into paths and how files are read, made and removed, on a
 * real but temporary folder tree. The fixture builds two resource folders and a file outside them,
 * and each test gets a tree of its own. Refusals are checked twice, by the returned value and by
 * the line caught in a LogCapture, since callers see the one and maintainers the other.
 */
#include "engine/services/file_system.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/services/log.hpp"
#include "tests/support/temporary_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace gem::testing;

// Two resource folders (the second one a fallback) and a secret beside them.
class FileSystemTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the file system is created while its resource
  // folders do not exist yet. The shared name has different contents in each folder, which tells
  // the two files apart.
  FileSystemTest() {
    fs::create_directories(first / "sub");
    fs::create_directories(second);
    writeText(first / "shared.png", "first");
    writeText(second / "shared.png", "second");
    writeText(second / "only_second.mp3", "sound");
    writeText(first / "sub" / "inner.plist", "inner");
    writeText(root / "secret.txt", "secret");
  }

  TemporaryFolder root;
  // The order of declaration matters: both folders derive from the root, and the file system takes
  // all three.
  fs::path first = root / "resources";
  fs::path second = root / "fallback";
  FileSystem files{{first, second}, root / "writable"};
};

TEST_F(FileSystemTest, FindsANameInTheFirstFolderThatHasIt) {
  EXPECT_EQ(files.resolve("shared.png"), first / "shared.png");
  EXPECT_EQ(files.resolve("only_second.mp3"), second / "only_second.mp3");
  EXPECT_EQ(files.resolve("sub/inner.plist"), first / "sub" / "inner.plist");
  // The path comes back as it was asked for, with the \"..\" left in; it is accepted because it
  // still ends inside the folder.
  EXPECT_EQ(files.resolve("sub/../shared.png"), first / "sub/../shared.png");
  // An absolute path is accepted too, provided that it lies in one of the resource folders.
  EXPECT_EQ(files.resolve((second / "only_second.mp3").string()), second / "only_second.mp3");
  EXPECT_EQ(files.resolve("missing.png"), std::nullopt);
  EXPECT_EQ(files.resolve("sub"), std::nullopt);  // a folder is no resource
  EXPECT_EQ(files.resolve(""), std::nullopt);
}

TEST_F(FileSystemTest, ANameNeverEscapesTheResourceFolders) {
  // The link's own path lies inside the folder and has no \"..\" in it, so it can be refused only
  // by following it to its target.
  fs::create_symlink(root / "secret.txt", first / "link.txt");
  for (const std::string& name : {std::string("../secret.txt"), std::string("sub/../../secret.txt"),
                                 (root / "secret.txt").string(), std::string("link.txt")}) {
    LogCapture log;
    EXPECT_EQ(files.resolve(name), std::nullopt) << name;
    EXPECT_TRUE(log.contains("outside the resource folders")) << name;
  }
}

TEST_F(FileSystemTest, TheWritableFolderIsCreatedAndFilesInItCanBeRemoved) {
  // Nothing in the fixture creates this folder; building the file system did.
  EXPECT_TRUE(fs::is_directory(root / "writable"));
  const fs::path photo = files.writablePath("Nacklace_Photo_7.png");
  EXPECT_EQ(photo, root / "writable" / "Nacklace_Photo_7.png");
  EXPECT_FALSE(FileSystem::exists(photo));
  writeText(photo, "png");
  EXPECT_TRUE(FileSystem::exists(photo));
  EXPECT_TRUE(FileSystem::remove(photo));
  EXPECT_FALSE(FileSystem::exists(photo));
  // Removing a file that is not there counts as success: what matters is that it is gone
  // afterwards.
  EXPECT_TRUE(FileSystem::remove(photo));  // already gone
}

TEST_F(FileSystemTest, RemoveLeavesAFolderAlone) {
  LogCapture log;
  EXPECT_FALSE(FileSystem::remove(first / "sub"));
  EXPECT_TRUE(fs::exists(first / "sub" / "inner.plist"));
  EXPECT_TRUE(log.contains("it is a folder"));
}

TEST_F(FileSystemTest, AWritableFolderThatCannotBeCreatedIsReported) {
  LogCapture log;
  // The parent is a regular file, so no folder can be created below it, whatever rights the test
  // runs with.
  EXPECT_FALSE(files.setWritableDirectory(root / "secret.txt" / "below"));
  EXPECT_TRUE(log.contains("cannot use"));
}

TEST_F(FileSystemTest, ReadFileRefusesWhatIsMissingOrTooLarge) {
  LogCapture log;
  EXPECT_EQ(FileSystem::readFile(first / "shared.png"), "first");
  // The text has five bytes, one more than the limit, and is refused whole instead of being cut to
  // four.
  EXPECT_EQ(FileSystem::readFile(first / "shared.png", 4), std::nullopt);
  EXPECT_EQ(FileSystem::readFile(first / "missing"), std::nullopt);
  EXPECT_EQ(FileSystem::readFile(first / "sub"), std::nullopt);
  // One line for each of the three refusals; the successful read logs nothing.
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST(FileSystemPreferences, TheStandardWritableFolderIsThePerUserPreferenceFolder) {
  TemporaryFolder home;
  const char* previous = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer be valid once setenv changes the
  // variable.
  const std::string saved = previous != nullptr ? previous : "";
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  const FileSystem files = FileSystem::standard(home / "resources", "GemStudio", "GemAtelier");
  // Put back before the first check, so that a failed ASSERT cannot leave later tests with the
  // temporary folder. A variable that was not set is removed again, not set to empty.
  previous != nullptr ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(files.searchPath(), std::vector<fs::path>{home / "resources"});
  ASSERT_TRUE(fs::is_directory(files.writableDirectory()));
  // Compared in canonical form, so that a trailing slash or a link in the temporary path makes no
  // difference.
  EXPECT_EQ(fs::canonical(files.writableDirectory()), fs::canonical(home.path() / "GemStudio" / "GemAtelier"));
}

}  // namespace
}  // namespace engine
