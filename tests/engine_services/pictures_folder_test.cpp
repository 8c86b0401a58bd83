// Finding the user's pictures folder: the user-dirs.dirs entry as the
// desktop writes it, and the order of the places asked (environment, the
// configuration folder's file, nothing), never a folder that is not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/services/pictures_folder.hpp"
#include "tests/support/temporary_folder.hpp"

namespace {

using engine::picturesFolderInUserDirs;
using gem::testing::TemporaryFolder;
using gem::testing::writeText;

// An empty folder means that the text must name no folder at all.
struct UserDirsCase {
  const char* name;
  const char* text;
  std::optional<std::string> folder;
};

TEST(PicturesFolder, UserDirsEntriesReadAsTheDesktopWritesThem) {
  // The entry among others also ends in a carriage return, which must not become part of the path.
  // The refused ones cover a key that merely starts like the right one, missing or unclosed
  // quotes, and a path that is neither absolute nor below $HOME.
  const UserDirsCase cases[] = {
      {"HomeRelative", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
      {"Absolute", "XDG_PICTURES_DIR=\"/data/pics\"", "/data/pics"},
      {"AmongOthers", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\r\nXDG_MUSIC_DIR=\"$HOME/Music\"\n",
       "/home/ann/Bilder"},
      {"SpacesAroundTheSign", "  XDG_PICTURES_DIR = \"$HOME/P\"  ", "/home/ann/P"},
      {"CommentedOut", "#XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt},
      {"OtherKeyOnly", "XDG_PICTURES_DIRS=\"$HOME/Pictures\"\n", std::nullopt},
      {"Unquoted", "XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
      {"UnclosedQuote", "XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},
      {"Relative", "XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
      {"EmptyValue", "XDG_PICTURES_DIR=\"\"\n", std::nullopt},
      {"Empty", "", std::nullopt},
  };
  for (const UserDirsCase& c : cases) {
    const auto found = picturesFolderInUserDirs(c.text, "/home/ann");
    // Fatal, because the check below reads the expected folder and needs both sides to agree that
    // there is one.
    ASSERT_EQ(found.has_value(), c.folder.has_value()) << c.name;
    if (found) {
      EXPECT_EQ(found->string(), *c.folder) << c.name;
    }
  }
}

// Putting an empty home in place of $HOME would give \"/Pictures\", a folder at the root that the
// user never named.
TEST(PicturesFolder, HomeRelativeEntryWithoutAHomeNamesNothing) {
  EXPECT_FALSE(picturesFolderInUserDirs("XDG_PICTURES_DIR=\"$HOME/Pictures\"", "").has_value());
}

// Runs the whole lookup on a made-up environment, a map that at first holds just HOME, pointing to
// a temporary folder. The real environment is neither read nor changed, so the user's own settings
// cannot affect the results.
class PicturesFolderLookup : public ::testing::Test {
 protected:
  std::optional<std::filesystem::path> lookUp() {
    // A name not in the map is reported as unset, which is different from being set to an empty
    // text.
    return engine::picturesFolder([this](const char* name) -> std::optional<std::string> {
      const auto found = environment_.find(name);
      if (found == environment_.end()) return std::nullopt;
      return found->second;
    });
  }
  std::filesystem::path makeFolder(const std::string& name) {
    const std::filesystem::path folder = home_ / name;
    std::filesystem::create_directories(folder);
    return folder;
  }
  // Writes the entry but does not create the folder it names; a test that wants it found calls
  // makeFolder as well.
  void writeUserDirs(const std::filesystem::path& configFolder, const std::string& picturesEntry) {
    std::filesystem::create_directories(configFolder);
    writeText(configFolder / "user-dirs.dirs", "XDG_PICTURES_DIR=\"" + picturesEntry + "\"\n");
  }

  // Must stay before the environment, which takes its path when it is built.
  TemporaryFolder home_;
  std::map<std::string, std::string> environment_{{"HOME", home_.path().string()}};
};

TEST_F(PicturesFolderLookup, TheEnvironmentComesFirst) {
  writeUserDirs(home_ / ".config", "$HOME/FromFile");
  // The file's folder exists too, so the result shows which place is asked first and not merely
  // which folder is there.
  makeFolder("FromFile");
  environment_["XDG_PICTURES_DIR"] = makeFolder("FromEnvironment").string();
  EXPECT_EQ(lookUp(), home_ / "FromEnvironment");
}

TEST_F(PicturesFolderLookup, AMissingEnvironmentFolderFallsBackToTheFile) {
  writeUserDirs(home_ / ".config", "$HOME/FromFile");
  makeFolder("FromFile");
  // Named in the environment but never created, so the lookup has to move on to the file instead
  // of giving up.
  environment_["XDG_PICTURES_DIR"] = (home_ / "Gone").string();
  EXPECT_EQ(lookUp(), home_ / "FromFile");
}

TEST_F(PicturesFolderLookup, TheConfigurationHomeHoldsTheFileWhenSet) {
  writeUserDirs(home_ / ".config", "$HOME/Default");
  writeUserDirs(home_ / "conf", "$HOME/Chosen");
  // Both folders exist, so the result depends on which of the two files is read and not on a
  // missing folder.
  makeFolder("Default");
  makeFolder("Chosen");
  environment_["XDG_CONFIG_HOME"] = (home_ / "conf").string();
  EXPECT_EQ(lookUp(), home_ / "Chosen");
}

// Three ways to end with nothing, one after another: no variable and no file, then a file naming a
// folder that was never made, and at last no HOME to find the file by.
TEST_F(PicturesFolderLookup, NothingWhenTheNamedFolderIsNotThereOrNoneIsNamed) {
  EXPECT_FALSE(lookUp().has_value());
  writeUserDirs(home_ / ".config", "$HOME/Pictures");
  EXPECT_FALSE(lookUp().has_value());
  environment_.erase("HOME");
  EXPECT_FALSE(lookUp().has_value());
}

}  // namespace
