// Loading PNG and JPEG pictures, writing PNG files, and the errors for files
// that are missing or broken.
#include "engine/image/image_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/image/png_writer.hpp"
#include "tests/engine_platform/drawing_helpers.hpp"

namespace engine {
namespace {

using testing::colourNear;
using testing::readBytes;
using testing::TemporaryFolder;

// Every pixel different, alpha running through its whole range.
Image gradientWithAlpha() {
  Image image{16, 16, {}};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16),
                                           static_cast<std::uint8_t>(255 - x * 8), static_cast<std::uint8_t>(y * 16 + x)});
    }
  }
  return image;
}

void writeBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A JPEG written by SDL_image: a red left half and a blue right half, both
// with fine stripes so that most of the file is picture data, not headers.
void writeJpeg(const std::filesystem::path& file) {
  Image picture{256, 128, {}};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const auto stripe = static_cast<std::uint8_t>(x % 3 == 0 ? 40 : 20);
      const bool red = x < 128;
      picture.rgba.insert(picture.rgba.end(), {red ? std::uint8_t{220} : stripe, stripe, red ? stripe : std::uint8_t{220}, 255});
    }
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                                            picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(IMG_SaveJPG(surface, file.c_str(), 95), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
}

TEST(ImageFile, PngRoundTripKeepsEveryPixelAndItsAlpha) {
  const Image original = gradientWithAlpha();
  const std::vector<std::uint8_t> png = encodePng(original);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  const ImageLoadResult decoded = decodeImage(png, "gradient.png");
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(decoded.image->width, 16);
  EXPECT_EQ(decoded.image->height, 16);
  EXPECT_EQ(decoded.image->rgba, original.rgba);
}

TEST(ImageFile, LoadsAJpegAsOpaqueRgbaTopDown) {
  TemporaryFolder folder;
  const auto file = folder.path() / "photo.jpg";
  writeJpeg(file);
  const ImageLoadResult loaded = loadImageFile(file);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_EQ(loaded.image->width, 256);
  EXPECT_EQ(loaded.image->height, 128);
  EXPECT_TRUE(colourNear(loaded.image->pixel(10, 120), {220, 27, 27, 255}, 16));
  EXPECT_TRUE(colourNear(loaded.image->pixel(250, 120), {27, 27, 220, 255}, 16));
}

TEST(ImageFile, MissingTruncatedAndGarbageFilesGiveAnErrorNamingTheFile) {
  TemporaryFolder folder;
  const std::vector<std::uint8_t> png = encodePng(gradientWithAlpha());
  writeBytes(folder.path() / "half.png", std::span(png).first(png.size() / 2));
  writeJpeg(folder.path() / "whole.jpg");
  const std::vector<std::uint8_t> jpeg = readBytes(folder.path() / "whole.jpg");
  writeBytes(folder.path() / "half.jpg", std::span(jpeg).first(jpeg.size() / 2));
  const std::vector<std::uint8_t> garbage(300, 0x5A);
  writeBytes(folder.path() / "garbage.png", garbage);
  writeBytes(folder.path() / "empty.png", {});

  for (const char* name : {"absent.png", "half.png", "half.jpg", "garbage.png", "empty.png"}) {
    SCOPED_TRACE(name);
    const ImageLoadResult result = loadImageFile(folder.path() / name);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
  }
}

TEST(PngFile, SavesAtomicallyAndLeavesNoTemporaryFileBehind) {
  TemporaryFolder folder;
  const auto file = folder.path() / "photo.png";
  writeBytes(file, std::vector<std::uint8_t>{'o', 'l', 'd'});
  const FileWriteResult saved = savePngFile(gradientWithAlpha(), file);
  ASSERT_TRUE(saved.ok) << saved.error;
  const ImageLoadResult loaded = loadImageFile(file);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_EQ(loaded.image->rgba, gradientWithAlpha().rgba);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()), 1);
}

TEST(PngFile, ReportsWhatCannotBeWritten) {
  TemporaryFolder folder;
  const FileWriteResult intoNowhere = savePngFile(gradientWithAlpha(), folder.path() / "absent" / "photo.png");
  EXPECT_FALSE(intoNowhere.ok);
  EXPECT_NE(intoNowhere.error.find("photo.png"), std::string::npos) << intoNowhere.error;
  EXPECT_FALSE(savePngFile(Image{}, folder.path() / "empty.png").ok);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "empty.png"));
  EXPECT_TRUE(encodePng(Image{2, 2, {1, 2, 3}}).empty());
}

}  // namespace
}  // namespace engine
