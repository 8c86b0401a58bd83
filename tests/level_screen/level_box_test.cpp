// What a level box shows: the fill percentage from the stored count and the
// level file's slot count, the outline from its thumbnail, the saved photo
// in place of the outline unless the photo cannot be shown, and over it all
// the level's number and, on a finished level, the tick.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/sprite.hpp"
#include "engine/image/image_file.hpp"
#include "engine/image/png_writer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/progress_bar.hpp"
#include "necklace/level_data.hpp"
#include "shell/resource_names.hpp"
#include "shell/stored_keys.hpp"
#include "tests/level_screen/level_screen_fixture.hpp"
#include "tests/support/oversized_pngs.hpp"
#include "tests/support/test_environment.hpp"

namespace gem::testing {
namespace {

engine::Image solidPicture(int width, int height, engine::Color4B colour) {
  engine::Image image{width, height, {}};
  for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
  return image;
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class LevelBoxTest : public LevelScreenTest {
 protected:
  void storeFilled(int level, int filled) {
    game.store().setInt(keys::View_Done_Counter(level), filled);
    game.store().flush();
  }

  std::filesystem::path photoFile(int level) const {
    return game.writableDirectory() / ("Nacklace_Photo_" + std::to_string(level) + ".png");
  }

  void savePhoto(int level, const engine::Image& image) {
    ASSERT_TRUE(engine::savePngFile(image, photoFile(level)).ok);
  }

  void storeFinished(int level) { storeFilled(level, Total_Diamond_return(game.context().files, level)); }

  std::string percentText(int level) const { return screen->levelBox(level).percentLabel->string(); }
  float barPercent(int level) const { return screen->levelBox(level).progressBar->percentage(); }
};

TEST_F(LevelBoxTest, PercentageOfFilledSlots) {
  const int slots2 = Total_Diamond_return(game.context().files, 2);
  const int slots3 = Total_Diamond_return(game.context().files, 3);
  ASSERT_GT(slots2, 0);
  storeFilled(1, 0);
  storeFilled(2, slots2);
  storeFilled(3, slots3 + 5);  // more than the level has: still full, not past it
  build();
  EXPECT_EQ(percentText(1), "0.00%");
  EXPECT_EQ(barPercent(1), 0.0f);
  EXPECT_EQ(percentText(2), "100.00%");
  EXPECT_EQ(barPercent(2), 100.0f);
  EXPECT_EQ(percentText(3), "100.00%");
}

TEST(LevelFillPercentage, SharesAndLevelsWithoutSlots) {
  EXPECT_EQ(Percentage_Text(Level_Fill_Percentage(1, 8)), "12.50%");
  EXPECT_EQ(Percentage_Text(Level_Fill_Percentage(1, 3)), "33.33%");
  EXPECT_EQ(Percentage_Text(Level_Fill_Percentage(5, 0)), "0.00%");
  EXPECT_EQ(Percentage_Text(Level_Fill_Percentage(-2, 10)), "0.00%");
}

// A level file that cannot be read, and one without slots, show 0.00 %
// whatever the stored count says.
TEST_F(LevelBoxTest, UnusableLevelFilesShowNoProgress) {
  const std::filesystem::path overrides = game.writableDirectory() / "override_levels";
  std::filesystem::create_directories(overrides);
  writeFile(overrides / "Diamond_Data_Store_5.plist", "not a property list");
  writeFile(overrides / "Diamond_Data_Store_6.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>_Diamond_Level</key>"
            "<dict><key>_Total_Diamond</key><real>0</real><key>_Total_Diamond_Shape</key><real>1</real>"
            "</dict></dict></plist>\n");
  std::vector<std::filesystem::path> searchPath{overrides};
  for (const auto& folder : game.context().files.searchPath()) searchPath.push_back(folder);
  game.context().files.setSearchPath(searchPath);
  storeFilled(5, 7);
  storeFilled(6, 7);
  build();
  for (const int level : {5, 6}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(percentText(level), "0.00%");
    EXPECT_EQ(barPercent(level), 0.0f);
  }
}

TEST_F(LevelBoxTest, SavedPhotoReplacesTheOutline) {
  savePhoto(1, solidPicture(64, 96, {20, 20, 230, 255}));
  writeFile(photoFile(2), "\x89PNG\r\n\x1a\n garbage, not a picture");
  const std::vector<std::uint8_t> png = engine::encodePng(solidPicture(64, 96, {20, 230, 20, 255}));
  writeFile(photoFile(3), std::string(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)));
  engine::LogCapture log;
  build();

  const engine::Button& box = *screen->levelBox(1).box;
  const engine::Sprite& photo = *screen->levelBox(1).picture;
  EXPECT_EQ(photo.scaleX(), 0.7f);
  EXPECT_EQ(photo.position(), (engine::Vec2{box.contentSize().width / 2 - 3, box.contentSize().height / 2 - 25}));
  EXPECT_EQ(photo.frame().logicalSize, (engine::Size{64, 96}));
  EXPECT_EQ(photo.pictureName(), "Nacklace_Photo_1.png");

  for (const int level : {2, 3, 4}) {  // garbage, truncated, none
    SCOPED_TRACE(level);
    const engine::Sprite& outline = *screen->levelBox(level).picture;
    EXPECT_EQ(outline.scaleX(), 0.2f);
    EXPECT_EQ(outline.pictureName(), "DM_Nacklash_Border_" + std::to_string(level) + ".png");
    EXPECT_EQ(outline.position(), (engine::Vec2{box.contentSize().width / 2, box.contentSize().height / 2}));
  }
  EXPECT_TRUE(log.contains("photo of level 2 ignored"));
  EXPECT_TRUE(log.contains("photo of level 3 ignored"));
  EXPECT_FALSE(log.contains("photo of level 4"));

  // The photo is drawn: blue where box 1 shows its middle (the box is purple).
  const engine::Vec2 middle = box.convertToWorldSpace(photo.position());
  const engine::Image shot = game.screenshot();
  const engine::Color4B pixel = shot.pixel(static_cast<int>(middle.x), static_cast<int>(1136 - middle.y));
  EXPECT_GT(pixel.b, pixel.r + 100) << int(pixel.r) << " " << int(pixel.g) << " " << int(pixel.b);
}

// A photo file whose header claims a huge picture (a few dozen bytes, or a
// deflate bomb that would fill it) is refused before its pixels take any
// memory: the box shows its outline and the log says why.
TEST_F(LevelBoxTest, APhotoClaimingAHugePictureIsRefusedAndTheOutlineShown) {
  const std::vector<std::uint8_t> header = pngClaiming(32000, 33000);
  const std::vector<std::uint8_t> bomb = deflateBomb(4100, 4100);
  writeFile(photoFile(5), std::string(header.begin(), header.end()));
  writeFile(photoFile(6), std::string(bomb.begin(), bomb.end()));
  engine::LogCapture log;
  build();
  const std::vector<std::pair<int, std::string>> claims{{5, "32000 x 33000 pixels is larger"},
                                                          {6, "4100 x 4100 pixels is larger"}};
  for (const auto& [level, claimed] : claims) {
    SCOPED_TRACE(level);
    const engine::Sprite& outline = *screen->levelBox(level).picture;
    EXPECT_EQ(outline.scaleX(), 0.2f);
    EXPECT_EQ(outline.pictureName(), "DM_Nacklash_Border_" + std::to_string(level) + ".png");
    const std::string why = "photo of level " + std::to_string(level) + " ignored, showing its outline: ";
    EXPECT_TRUE(log.contains(why)) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains(claimed)) << ::testing::PrintToString(log.lines());
  }
}

// A whole-window photo is kept at half size: the sprite still covers the
// photo's size, and its visible part (a blue block on a clear background,
// with an odd left edge) lies where it lies in the file, drawn blue.
TEST_F(LevelBoxTest, AWindowSizedPhotoIsKeptAtHalfSizeInItsPlace) {
  engine::Image photo = solidPicture(640, 1136, {0, 0, 0, 0});
  for (int y = 400; y < 700; ++y) {
    for (int x = 201; x < 441; ++x) {
      std::uint8_t* pixel = &photo.rgba[(static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 4];
      pixel[2] = 230;
      pixel[3] = 255;
    }
  }
  savePhoto(1, photo);
  build();

  const engine::Sprite& shown = *screen->levelBox(1).picture;
  EXPECT_EQ(shown.frame().logicalSize, (engine::Size{640, 1136}));
  EXPECT_EQ(shown.frame().pixelScale, 2.0f);
  // Rows 400..699 from the top are 436..735 from the bottom; the block's
  // odd edges give half-covered columns on both sides: 121 stored pixels.
  EXPECT_EQ(shown.frame().offset, (engine::Vec2{200, 436}));
  EXPECT_EQ(shown.frame().pixelRect.size, (engine::Size{121, 150}));
  const engine::Button& box = *screen->levelBox(1).box;
  const engine::Vec2 middle = box.convertToWorldSpace(shown.position());
  const engine::Color4B pixel = game.screenshot().pixel(static_cast<int>(middle.x), static_cast<int>(1136 - middle.y));
  EXPECT_GT(pixel.b, pixel.r + 100) << int(pixel.r) << " " << int(pixel.g) << " " << int(pixel.b);
}

TEST_F(LevelBoxTest, ANewerPhotoShowsWhenTheScreenIsBuiltAgain) {
  savePhoto(1, solidPicture(64, 96, {230, 20, 20, 255}));
  build();
  savePhoto(1, solidPicture(128, 32, {20, 20, 230, 255}));
  build();
  EXPECT_EQ(screen->levelBox(1).picture->frame().logicalSize, (engine::Size{128, 32}));
}

// The photos are read side by side; every box still shows its own level's.
TEST_F(LevelBoxTest, EveryBoxShowsItsOwnLevelsPhoto) {
  for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
    savePhoto(level, solidPicture(level, 10, {20, 200, 20, 255}));
  }
  build();
  for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
    EXPECT_EQ(screen->levelBox(level).picture->frame().logicalSize, (engine::Size{static_cast<float>(level), 10}))
        << level;
  }
}

// The outline comes from the border's thumbnail (1/14 of it), in every
// level as large as the full design canvas, and drawn exactly where the
// full picture would be (checked on one border, decoded in full).
TEST_F(LevelBoxTest, TheOutlineIsTheThumbnailInTheFullPicturesPlace) {
  build();
  for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    const engine::Sprite& outline = *screen->levelBox(level).picture;
    const auto border = game.context().files.resolve(resources::formatName(resources::DM_Nacklash_Border_Pattern, level));
    ASSERT_TRUE(border);
    const engine::ImageSizeResult full = engine::readImageSize(*border);
    EXPECT_EQ(outline.contentSize(), (engine::Size{static_cast<float>(full.width), static_cast<float>(full.height)}));
    EXPECT_EQ(outline.scaleX(), 0.2f);
    EXPECT_EQ(outline.frame().pixelScale, 14.0f);
  }
  const engine::TextureFrame full = game.context().textures.get("DM_Nacklash_Border_4.png");
  ASSERT_FALSE(full.missing);
  // The visible part, trimmed on the thumbnail, lies within a block of
  // 14 x 14 canvas pixels of the full picture's.
  const engine::SpriteFrame& shown = screen->levelBox(4).picture->frame();
  EXPECT_NEAR(shown.offset.x, full.frame.minX(), 14);
  EXPECT_NEAR(shown.offset.y, full.frame.minY(), 14);
  EXPECT_NEAR(shown.pixelRect.size.width * 14, full.frame.size.width, 28);
  EXPECT_NEAR(shown.pixelRect.size.height * 14, full.frame.size.height, 28);
}

// A thumbnail that does not fit its border (here one of the wrong size,
// found first on the search path) gives way to the quarter-size copy.
TEST_F(LevelBoxTest, AThumbnailOfTheWrongSizeGivesWayToTheReducedCopy) {
  const std::filesystem::path folder = game.writableDirectory() / "resources";
  std::filesystem::create_directories(folder / "thumbnails");
  ASSERT_TRUE(engine::savePngFile(solidPicture(40, 40, {255, 255, 255, 255}),
                                  folder / "thumbnails" / "DM_Nacklash_Border_5.png").ok);
  game.context().files.setSearchPath({folder, resourceDir()});
  engine::LogCapture log;
  build();
  EXPECT_EQ(screen->levelBox(5).picture->frame().pixelScale, 4.0f);
  EXPECT_EQ(screen->levelBox(6).picture->frame().pixelScale, 14.0f);
  EXPECT_TRUE(log.contains("no usable thumbnail of DM_Nacklash_Border_5.png"));
}

// ---- The number and the tick ---------------------------------------------------

TEST(LevelIsFinished, CountsWholeSlots) {
  struct Case {
    int filled;
    int slots;
    bool finished;
  };
  const Case cases[] = {
      {0, 45, false},
      {44, 45, false},
      {45, 45, true},
      {46, 45, true},  // a count past the level's slots is still a full design
      {97, 97, true},  // the single-precision share of these falls a hair short of 100
      {99, 99, true},
      {0, 0, false},  // a level file that could not be read
      {3, 0, false},
      {-1, 45, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Level_Is_Finished(c.filled, c.slots), c.finished) << c.filled << " of " << c.slots;
  }
}

// Each box names its own level, wherever the host's order puts it, and only
// the boxes of finished levels carry the tick; a photo (saved on leaving a
// design half done as well as on finishing it) changes neither.
TEST_F(LevelBoxTest, EveryBoxShowsItsNumberAndOnlyFinishedOnesTheTick) {
  std::string order = "2,1";
  for (int level = 3; level <= LevelScreen::kLevelCount; ++level) {
    order += ',';
    order += std::to_string(level);
  }
  hostOrder(order);
  const std::vector<int> finished{1, 7, 48};
  for (const int level : finished) storeFinished(level);
  storeFilled(2, Total_Diamond_return(game.context().files, 2) - 1);
  storeFilled(3, 5);
  savePhoto(3, solidPicture(64, 96, {230, 20, 20, 255}));
  savePhoto(7, solidPicture(64, 96, {230, 20, 20, 255}));
  build();
  ASSERT_EQ(screen->levelBox(2).box->position(), screen->slotPosition(0));

  for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    const Level_Box& parts = screen->levelBox(level);
    ASSERT_NE(parts.numberLabel, nullptr);
    EXPECT_EQ(parts.numberLabel->string(), std::to_string(level));
    EXPECT_EQ(parts.numberPlaque->pictureName(), "LS_Number_Plaque.png");
    const bool isFinished = std::find(finished.begin(), finished.end(), level) != finished.end();
    ASSERT_EQ(parts.doneMark != nullptr, isFinished);
    if (isFinished) {
      EXPECT_EQ(parts.doneMark->pictureName(), "LS_Done_Mark.png");
    }
  }
  EXPECT_EQ(screen->levelBox(1).doneMark->position(), screen->levelBox(48).doneMark->position());
}

// Drawn: the emerald of the tick where a finished box has it and not on an
// unfinished one, the plate with its white digits on every box, and both
// above a saved photo that covers the whole box (red here).
TEST_F(LevelBoxTest, TheNumberAndTheTickAreDrawnAboveOutlinesAndPhotos) {
  struct Case {
    int level;  // places 1 to 4: the two rows the screen shows first
    bool finished;
    bool photo;
  };
  const Case cases[] = {{1, true, true}, {2, false, false}, {3, true, false}, {4, false, true}};
  for (const Case& c : cases) {
    if (c.finished) storeFinished(c.level);
    if (c.photo) savePhoto(c.level, solidPicture(1100, 1180, {230, 20, 20, 255}));
  }
  build();
  const engine::Image shot = game.screenshot();
  const auto pixelAt = [&shot](const engine::Node& box, engine::Vec2 point) {
    const engine::Vec2 world = box.convertToWorldSpace(point);
    return shot.pixel(static_cast<int>(world.x), static_cast<int>(1136 - world.y));
  };
  const engine::Vec2 tickPlace = screen->levelBox(1).doneMark->position();
  const engine::Vec2 belowTheTick = tickPlace + engine::Vec2{0, -45};  // on the stone, under the stroke

  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const Level_Box& parts = screen->levelBox(c.level);
    const engine::Color4B stone = pixelAt(*parts.box, belowTheTick);
    const bool green = stone.g > stone.r + 40 && stone.g > stone.b;
    EXPECT_EQ(green, c.finished) << int(stone.r) << " " << int(stone.g) << " " << int(stone.b);
    if (c.photo && !c.finished) {
      EXPECT_GT(stone.r, stone.g + 100) << "the photo shows there";
    }

    const engine::Sprite& plate = *parts.numberPlaque;
    const engine::Color4B plum = pixelAt(*parts.box, plate.position() + engine::Vec2{-95, -15});
    EXPECT_GT(plum.b, plum.g + 20) << int(plum.r) << " " << int(plum.g) << " " << int(plum.b);
    int white = 0;
    for (float dx = -20; dx <= 20; dx += 2) {
      for (float dy = -25; dy <= 25; dy += 2) {
        const engine::Color4B p = pixelAt(*parts.box, plate.position() + engine::Vec2{dx, dy});
        if (p.r > 220 && p.g > 220 && p.b > 220) ++white;
      }
    }
    EXPECT_GT(white, 0) << "no digit on the plate";
  }
}

}  // namespace
}  // namespace gem::testing
