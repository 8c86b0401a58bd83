// The thumbnail of a level's photo: written with the photo at the size the
// level box draws it on that window, shown in the photo's place looking as
// the photo does, and passed over for the photo when it is missing, older
// than the photo or unreadable, after which the screen writes it again.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/sprite.hpp"
#include "engine/image/image_file.hpp"
#include "engine/image/png_writer.hpp"
#include "engine/services/log.hpp"
#include "necklace/level_photo_thumbnail.hpp"
#include "shell/screen_fit.hpp"
#include "tests/level_screen/level_screen_fixture.hpp"
#include "tests/plain_renderer/frame_tiles.hpp"

namespace gem::testing {
namespace {

// What the pixel test of the plain renderer allows a reduced picture.
constexpr int kTileSide = 16;
constexpr double kToleranceLevels = 24.0;

// A photo as the decoration scene saves one: a transparent 640 x 1136
// picture with the design in its middle, here coloured stripes with soft
// and hard edges and a translucent band.
engine::Image designPhoto() {
  engine::Image photo{640, 1136, std::vector<std::uint8_t>(640u * 1136u * 4u, 0)};
  for (int y = 220; y < 900; ++y) {
    for (int x = 61; x < 583; ++x) {
      if ((x / 9 + y / 13) % 3 == 0) continue;
      std::uint8_t* pixel = &photo.rgba[photo.offsetOf(x, y)];
      pixel[0] = static_cast<std::uint8_t>(x % 256);
      pixel[1] = static_cast<std::uint8_t>(y % 256);
      pixel[2] = 200;
      pixel[3] = y < 400 ? 120 : 255;
    }
  }
  return photo;
}

Picture pictureOf(const engine::Image& image) { return {image.width, image.height, image.rgba}; }

std::filesystem::path photoFile(HeadlessGame& game, int level) {
  return game.writableDirectory() / ("Nacklace_Photo_" + std::to_string(level) + ".png");
}

std::filesystem::path thumbnailFile(HeadlessGame& game, int level) {
  return game.writableDirectory() / ("Nacklace_Photo_" + std::to_string(level) + "_Box.png");
}

engine::Size decodedSize(const std::filesystem::path& file) {
  const engine::ImageLoadResult loaded = engine::loadImageFile(file);
  if (!loaded.ok()) return {};
  return {static_cast<float>(loaded.image->width), static_cast<float>(loaded.image->height)};
}

const engine::Sprite& boxPicture(const LevelScreen& screen, int level) { return *screen.levelBox(level).picture; }

// Window pixels the sprite's whole picture covers.
engine::Size drawnPixels(HeadlessGame& game, const engine::Sprite& picture) {
  const engine::Size logical = picture.contentSize();
  const engine::Vec2 from = game.director().worldToWindowPixel(picture.convertToWorldSpace({0, 0}));
  const engine::Vec2 to =
      game.director().worldToWindowPixel(picture.convertToWorldSpace({logical.width, logical.height}));
  return {std::fabs(to.x - from.x), std::fabs(to.y - from.y)};
}

// A level screen on a game of its own window: the screen fit follows it.
LevelScreen* buildOn(HeadlessGame& window) {
  Apply_Screen_Fit(window.platform().windowSize());
  auto scene = LevelScreen::createScene(window.context());
  auto* shown = dynamic_cast<LevelScreen*>(scene->children().front().get());
  window.director().runWithScene(std::move(scene));
  window.advance(0.1);
  return shown;
}

struct WindowCase {
  int width;
  int height;
};

TEST(LevelPhotoThumbnail, SavedWithThePhotoAtTheSizeTheBoxDrawsAndLookingTheSame) {
  const engine::Image photo = designPhoto();
  for (const WindowCase window : {WindowCase{640, 1136}, WindowCase{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(window.width) + " x " + std::to_string(window.height));
    HeadlessGame stage({window.width, window.height, {}});
    Apply_Screen_Fit(stage.platform().windowSize());
    Save_Level_Photo(stage.context(), 1, photo);
    const engine::ImageLoadResult saved = engine::loadImageFile(photoFile(stage, 1));
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(saved.image->rgba == photo.rgba) << "the photo itself is kept as it was taken";
    const engine::Size thumbnail = decodedSize(thumbnailFile(stage, 1));

    const LevelScreen* withThumbnail = buildOn(stage);
    const engine::Sprite& shown = boxPicture(*withThumbnail, 1);
    EXPECT_EQ(shown.pictureName(), "Nacklace_Photo_1.png");
    EXPECT_EQ(shown.frame().logicalSize, (engine::Size{640, 1136}));
    EXPECT_FLOAT_EQ(shown.frame().pixelScale, 640.0f / thumbnail.width) << "the thumbnail is shown";
    const engine::Size drawn = drawnPixels(stage, shown);
    EXPECT_NEAR(thumbnail.width, drawn.width, 1.0f);
    EXPECT_NEAR(thumbnail.height, drawn.height, 1.5f);
    const engine::Image shotWithThumbnail = stage.screenshot();

    std::filesystem::remove(thumbnailFile(stage, 1));
    const LevelScreen* photoOnly = buildOn(stage);
    EXPECT_EQ(boxPicture(*photoOnly, 1).frame().pixelScale, 2.0f) << "the halved photo is shown";
    const TileDifference worst =
        worstTileDifference(pictureOf(shotWithThumbnail), pictureOf(stage.screenshot()), kTileSide);
    EXPECT_LE(worst.levels, kToleranceLevels) << worst.channel << " at " << worst.left << ", " << worst.top;
  }
}

struct FallbackCase {
  const char* what;
  void (*spoil)(HeadlessGame& game, int level);
  const char* logged;  // nullptr: no line about the thumbnail
};

void removeThumbnail(HeadlessGame& game, int level) { std::filesystem::remove(thumbnailFile(game, level)); }

void ageThumbnail(HeadlessGame& game, int level) {
  const auto photoTime = std::filesystem::last_write_time(photoFile(game, level));
  std::filesystem::last_write_time(thumbnailFile(game, level), photoTime - std::chrono::seconds(10));
}

void truncateThumbnail(HeadlessGame& game, int level) {
  std::filesystem::resize_file(thumbnailFile(game, level), std::filesystem::file_size(thumbnailFile(game, level)) / 2);
}

// The thumbnail of another photo: a quarter of the width but as high as
// the photo.
void misfitThumbnail(HeadlessGame& game, int level) {
  const engine::Image tall{160, 1136, std::vector<std::uint8_t>(160u * 1136u * 4u, 255)};
  ASSERT_TRUE(engine::savePngFile(tall, thumbnailFile(game, level)).ok);
}

using LevelPhotoThumbnailTest = LevelScreenTest;

TEST_F(LevelPhotoThumbnailTest, AMissingOlderOrBrokenOneGivesWayToThePhotoAndIsWrittenAgain) {
  const FallbackCase cases[] = {
      {"missing", removeThumbnail, nullptr},
      {"older than the photo", ageThumbnail, nullptr},
      {"truncated", truncateThumbnail, "thumbnail of level 3 passed over, reading its photo: "},
      {"of another size", misfitThumbnail, "thumbnail of level 4 passed over, reading its photo: its 160 x 1136"},
  };
  const engine::Image photo = designPhoto();
  for (int level = 1; level <= 5; ++level) Save_Level_Photo(game.context(), level, photo);
  for (int level = 1; level <= 4; ++level) cases[level - 1].spoil(game, level);
  const engine::Size asSaved = decodedSize(thumbnailFile(game, 5));
  ASSERT_GT(asSaved.width, 0.0f);
  engine::LogCapture log;
  build();
  for (int level = 1; level <= 4; ++level) {
    const FallbackCase& c = cases[level - 1];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(boxPicture(*screen, level).frame().pixelScale, 2.0f) << "the halved photo is shown";
    EXPECT_EQ(boxPicture(*screen, level).frame().logicalSize, (engine::Size{640, 1136}));
    const std::string about = "thumbnail of level " + std::to_string(level);
    EXPECT_EQ(log.contains(about), c.logged != nullptr) << ::testing::PrintToString(log.lines());
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << ::testing::PrintToString(log.lines());
    }
    EXPECT_EQ(decodedSize(thumbnailFile(game, level)), asSaved);
  }

  build();  // now from the thumbnails written again
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(cases[level - 1].what);
    EXPECT_NE(boxPicture(*screen, level).frame().pixelScale, 2.0f);
  }
}

// A thumbnail that cannot be written (here a folder holds its name) costs
// neither the photo nor more than a line: one when the photo is saved, and
// one for the whole screen that cannot write the thumbnails again.
TEST_F(LevelPhotoThumbnailTest, AThumbnailThatCannotBeWrittenLosesNoPhoto) {
  const engine::Image photo = designPhoto();
  engine::LogCapture log;
  for (int level = 1; level <= 2; ++level) {
    std::filesystem::create_directory(thumbnailFile(game, level));
    Save_Level_Photo(game.context(), level, photo);
    EXPECT_TRUE(engine::loadImageFile(photoFile(game, level)).ok()) << level;
  }
  EXPECT_TRUE(log.contains("thumbnail of level 2 not saved, the level screen reads the photo: "));
  build();
  for (int level = 1; level <= 2; ++level) {
    EXPECT_EQ(boxPicture(*screen, level).frame().pixelScale, 2.0f) << "the halved photo of " << level;
  }
  const std::vector<std::string> lines = log.lines();
  const auto notWritten = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("not written again") != std::string::npos;
  });
  EXPECT_EQ(notWritten, 1) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace gem::testing
