// The real program finishes level 1 (tests/decoration/fill_level_1.qa),
// plays it back from its box on the level screen and keeps its picture
// (tests/decoration/replay_level_1.qa): the PNG lands in the pictures folder
// the environment names, decodes, shows every stone as the screen did, and
// its path is on the screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/image/image_file.hpp"
#include "tests/decoration/decoration_fixture.hpp"
#include "tests/decoration/qa_program.hpp"

namespace gem::testing {
namespace {

using DecorationProgram = DecorationTest;

bool sameColour(engine::Color4B a, engine::Color4B b) {
  return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
}

TEST_F(DecorationProgram, Level1IsPlayedBackAndItsPictureKeptInThePicturesFolder) {
  loadLevel(1);
  TemporaryFolder folder;
  ASSERT_NO_FATAL_FAILURE(playQaScript(folder, "fill_level_1.qa"));
  const std::filesystem::path pictures = folder / "pictures";
  std::filesystem::create_directories(pictures);
  ASSERT_TRUE(playsScript(GEM_PROGRAM, folder, GEM_DECORATION_DIR "/replay_level_1.qa", "",
                          "XDG_PICTURES_DIR='" + pictures.string() + "'"));

  const std::filesystem::path saved = pictures / "Gem_Atelier_Necklace_1.png";
  const engine::ImageLoadResult picture = engine::loadImageFile(saved);
  ASSERT_TRUE(picture.ok()) << picture.error;
  const engine::ImageLoadResult screen = engine::loadImageFile(folder / "replay-saved.png");
  ASSERT_TRUE(screen.ok()) << screen.error;
  ASSERT_EQ(picture.image->width, screen.image->width);
  ASSERT_EQ(picture.image->height, screen.image->height);
  // The screen and the picture are both the 640 x 1136 design area.
  for (int slot = 1; slot <= _Total_Diamond; ++slot) {
    const int x = static_cast<int>(320.0f + _Diamond_Position[slot].x);
    const int y = picture.image->height - 1 - static_cast<int>(568.0f + _Diamond_Position[slot].y);
    const engine::Color4B kept = picture.image->pixel(x, y);
    EXPECT_EQ(kept.a, 255) << "slot " << slot;
    EXPECT_TRUE(sameColour(kept, screen.image->pixel(x, y))) << "slot " << slot;
  }
  EXPECT_NE(readText(folder / "scene.json").find("Saved to " + saved.string()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / "data" / "Gem_Atelier_Necklace_1.png"));
}

}  // namespace
}  // namespace gem::testing
