// The real program plays the start of the game on a tall phone: the
// loading screen writes the install keys, its Play button answers where it
// is drawn, and the main menu replaces it.

#include <gtest/gtest.h>

#include <string>

#include "engine/image/image_file.hpp"
#include "tests/support/program_run.hpp"

namespace gem::testing {
namespace {

TEST(StartOfTheGame, LoadingScreenPlayLeadsToTheMainMenuOnATallPhone) {
  TemporaryFolder folder;
  ASSERT_TRUE(playsScript(GEM_PROGRAM, folder, GEM_MENUS_START_DIR "/start_of_the_game.qa", "--window 1080x2340"));

  // 53 first-run keys and 851 install keys, a second into the first run.
  EXPECT_EQ(occurrences(readText(folder / "store.json"), "\"key\":"), 53u + 851u);
  EXPECT_NE(readText(folder / "loading.json").find("\"type\":\"gem::Loading_Screen\""), std::string::npos);
  const std::string menu = readText(folder / "main-menu.json");
  EXPECT_NE(menu.find("\"type\":\"gem::MainScreen\""), std::string::npos) << menu;
  EXPECT_EQ(menu.find("gem::Loading_Screen"), std::string::npos) << menu;
  for (const char* shot : {"loading-1s.png", "loading-3.5s.png", "main-menu-3s.png"}) {
    const engine::ImageLoadResult image = engine::loadImageFile(folder / shot);
    ASSERT_TRUE(image.ok()) << shot << ": " << image.error;
    EXPECT_EQ(image.image->width, 1080);
    EXPECT_EQ(image.image->height, 2340);
  }
}

}  // namespace
}  // namespace gem::testing
