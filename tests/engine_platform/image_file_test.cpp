// Loading PNG and JPEG pictures, writing PNG files, the errors for files
// that are missing or broken, and pictures refused for the size their
// header claims.
#include "engine/image/image_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/image/png_writer.hpp"
#include "engine/services/byte_budget.hpp"
#include "tests/engine_platform/drawing_helpers.hpp"
#include "tests/support/oversized_pngs.hpp"

namespace engine {
namespace {

using gem::testing::deflateBomb;
using gem::testing::pngClaiming;
using gem::testing::pngWithTextClaiming;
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

// A folder at a picture's name (the player's own, or one left by a tool)
// is refused like a broken file; read whole, it crashed the decoding.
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
  std::filesystem::create_directory(folder.path() / "folder.png");

  for (const char* name : {"absent.png", "half.png", "half.jpg", "garbage.png", "empty.png", "folder.png"}) {
    SCOPED_TRACE(name);
    const ImageLoadResult result = loadImageFile(folder.path() / name);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
    const TrimmedLoadResult trimmed = loadTrimmedImageFile(folder.path() / name);
    EXPECT_FALSE(trimmed.ok());
    EXPECT_NE(trimmed.error.find(name), std::string::npos) << trimmed.error;
  }
}

// SDL_image's JPEG of `writeJpeg` with the size in its frame header
// replaced.
std::vector<std::uint8_t> jpegClaiming(std::uint16_t width, std::uint16_t height) {
  TemporaryFolder folder;
  writeJpeg(folder.path() / "real.jpg");
  std::vector<std::uint8_t> jpeg = readBytes(folder.path() / "real.jpg");
  for (std::size_t at = 2; at + 9 <= jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
      jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[at + 6] = static_cast<std::uint8_t>(height);
      jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[at + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return jpeg;
}

struct ClaimedSize {
  const char* name;
  std::vector<std::uint8_t> bytes;
  int width, height;
  bool refused;
};

std::vector<ClaimedSize> claimedSizes() {
  return {
      {"header of 32000 x 33000.png", pngClaiming(32000, 33000), 32000, 33000, true},
      {"deflate bomb.png", deflateBomb(4100, 4100), 4100, 4100, true},
      {"one column too wide.png", deflateBomb(kLargestPictureSide + 1, 1), kLargestPictureSide + 1, 1, true},
      {"one row too tall.png", deflateBomb(1, kLargestPictureSide + 1), 1, kLargestPictureSide + 1, true},
      {"frame of 5000 x 5000.jpg", jpegClaiming(5000, 5000), 5000, 5000, true},
      {"widest.png", deflateBomb(kLargestPictureSide, 1), kLargestPictureSide, 1, false},
      {"tallest.png", deflateBomb(1, kLargestPictureSide), 1, kLargestPictureSide, false},
  };
}

// Refused from the header alone, before the pixels are allocated: whole
// and trimmed, a clear message naming the file and the size claimed.
TEST(ImageFile, APictureWiderOrTallerThanTheLargestSideIsRefusedForTheSizeItClaims) {
  for (const ClaimedSize& c : claimedSizes()) {
    SCOPED_TRACE(c.name);
    const std::string claimed = std::to_string(c.width) + " x " + std::to_string(c.height) + " pixels is larger";
    const ImageLoadResult whole = decodeImage(c.bytes, c.name);
    const TrimmedLoadResult trimmed = decodeTrimmedImage(c.bytes, c.name);
    EXPECT_EQ(whole.ok(), !c.refused) << whole.error;
    EXPECT_EQ(trimmed.ok(), !c.refused) << trimmed.error;
    if (c.refused) {
      for (const std::string& error : {whole.error, trimmed.error}) {
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_NE(error.find(claimed), std::string::npos) << error;
      }
    } else {
      EXPECT_EQ(whole.image->width, c.width);
      EXPECT_EQ(whole.image->height, c.height);
      EXPECT_EQ(trimmed.width, c.width);
    }
  }
}

// A decoding given a budget holds the picture's RGBA bytes from it while it
// runs and gives them back; a refused picture claims nothing.
TEST(ImageFile, ADecodingClaimsThePicturesBytesFromItsBudgetWhileItRuns) {
  for (const ClaimedSize& c : claimedSizes()) {
    SCOPED_TRACE(c.name);
    ByteBudget budget(1);  // less than any picture: each is decoded alone
    decodeImage(c.bytes, c.name, &budget);
    EXPECT_EQ(budget.peak(), c.refused ? 0u : 4u * static_cast<unsigned>(c.width * c.height));
    decodeTrimmedImage(c.bytes, c.name, &budget);
    EXPECT_EQ(budget.held(), 0u);
  }
}

// libpng would allocate the 1.2 GB a text chunk claims before finding
// that the file ends after a few of them, or right after the chunk's type.
TEST(ImageFile, AChunkClaimingMoreThanTheFileHoldsIsRefusedBeforeLibpngSeesIt) {
  const std::vector<std::uint8_t> withSome = pngWithTextClaiming(1'229'209'940);
  const std::vector<std::uint8_t> withNone(withSome.begin(), withSome.begin() + 8 + 25 + 8);
  for (const std::vector<std::uint8_t>& png : {withSome, withNone}) {
    SCOPED_TRACE(png.size());
    for (const std::string& error : {decodeImage(png, "long text.png").error,
                                     decodeTrimmedImage(png, "long text.png").error}) {
      EXPECT_NE(error.find("long text.png: a chunk runs past the end of the file"), std::string::npos) << error;
    }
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
