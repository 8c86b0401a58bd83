// The browser's first package (with the loading screen's pictures, which
// the page hands over) leaves out what the loading screen and the main
// menu never show (app/web/later_files.txt), and the game asks for
// the rest screen by screen (necklace/screen_files.hpp). A game holding
// only the first package and the files the screens asked for, with the
// browser's set of pictures in place of the desktop's (as tools/web.sh
// serves them), must open the level screen and each design with every
// picture there: a file the lists leave out is a magenta checker in the
// browser.

#include <fnmatch.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/picture_scales.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "menus/loading_screen.hpp"
#include "necklace/level_screen.hpp"
#include "necklace/screen_files.hpp"
#include "shell/resource_names.hpp"
#include "tests/decoration/decoration_fixture.hpp"
#include "tests/support/temporary_folder.hpp"
#include "tests/support/test_environment.hpp"

namespace gem::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kWebSet = "web/";

std::vector<std::string> laterPatterns() {
  std::vector<std::string> patterns{"contact/*", "reduced/*", "web/*"};
  std::ifstream list(GEM_WEB_LATER_FILES);
  for (std::string line; std::getline(list, line);) {
    if (!line.empty() && line.front() != '#') patterns.push_back(line);
  }
  return patterns;
}

bool comesLater(const std::string& name, const std::vector<std::string>& patterns) {
  for (const std::string& pattern : patterns) {
    if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return true;
  }
  return false;
}

class FirstPackageTest : public DecorationTest {
 protected:
  void SetUp() override {
    DecorationTest::SetUp();
    const std::vector<std::string> patterns = laterPatterns();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(resourceDir())) {
      const std::string name = fs::relative(entry.path(), resourceDir()).generic_string();
      if (entry.is_regular_file() && !comesLater(name, patterns)) copyResource(name);
    }
    copyResource(std::string(engine::kPictureScalesFileName));
    game().context().files.setSearchPath({folder.path()});
    Link_Game_Scenes();  // the fixture unlinks the level screen and the main menu
  }

  // From the browser's set where it has the file.
  void copyResource(const std::string& name) {
    const fs::path webCopy = fs::path(resourceDir()) / kWebSet / name;
    fs::create_directories((folder / name).parent_path());
    fs::copy_file(fs::exists(webCopy) ? webCopy : fs::path(resourceDir()) / name, folder / name,
                  fs::copy_options::overwrite_existing);
  }

  void fetch(const std::vector<std::string>& names) {
    for (const std::string& name : names) copyResource(name);
  }

  TemporaryFolder folder;
};

// A listed file that is not served would fail the whole fetch.
TEST_F(FirstPackageTest, ListsOnlyFilesThereAreAndLeavesEveryBorderOut) {
  for (const std::string& name : Level_Screen_Files()) EXPECT_TRUE(fs::exists(fs::path(resourceDir()) / name)) << name;
  for (int level = 1; level <= resources::kLevelCount; ++level) {
    for (const std::string& name : Design_Files(level)) {
      EXPECT_TRUE(fs::exists(fs::path(resourceDir()) / name)) << name;
    }
    EXPECT_FALSE(fs::exists(folder / resources::formatName(resources::DM_Nacklash_Border_Pattern, level))) << level;
  }
}

// What every resource that cannot be had is logged with: a picture (drawn
// as a checker) or a particle description (its effect stays empty).
constexpr const char* kNotThere = "not found in the resource folders";

TEST_F(FirstPackageTest, TheLoadingScreenAndTheMainMenuNeedNothingMore) {
  engine::LogCapture log;
  game().director().runWithScene(Loading_Screen::createScene(game().context()));
  game().advance(1.0);
  Open_Main_Menu(game().context(), 0.0);
  game().advance(3.0);
  EXPECT_FALSE(log.contains(kNotThere)) << log.lines().front();
}

// Each design as a design asked for at start opens it, with nothing but
// its own list beside the first package: the first design, the one with
// the most kinds, the largest and the last. Then the level screen, with
// those four designs' borders there at half size and the others' absent.
TEST_F(FirstPackageTest, EachDesignAndTheLevelScreenShowEveryPictureOnceFetched) {
  engine::LogCapture log;
  for (int level : {1, 18, 26, 48}) {
    log.clear();
    fetch(Design_Files(level));
    ASSERT_NE(play(level), nullptr) << level;
    EXPECT_FALSE(log.contains(kNotThere)) << level << ": " << log.lines().front();
  }

  log.clear();
  fetch(Level_Screen_Files());
  Open_Level_Screen(game().context(), 0.0);
  game().advance(1.0);
  ASSERT_NE(dynamic_cast<LevelScreen*>(game().director().runningScene()->children().front().get()), nullptr);
  EXPECT_FALSE(log.contains(kNotThere)) << log.lines().front();
  EXPECT_FALSE(log.contains("no usable thumbnail"));
}

}  // namespace
}  // namespace gem::testing
