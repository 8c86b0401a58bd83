// The texture cache: trimmed pictures keep their logical size, textures are
// shared and freed when unused, missing pictures draw as a checker,
// reduced-detail copies stand in at the full picture's size, and pictures
// the folder's table says are stored smaller show at their full size.
#include "engine/render/texture_cache.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/platform/headless_platform.hpp"
#include "engine/image/image_file.hpp"
#include "engine/image/image_trim.hpp"
#include "engine/image/png_writer.hpp"
#include "engine/render/sdl_texture.hpp"
#include "engine/services/log.hpp"
#include "tests/engine_platform/drawing_helpers.hpp"

namespace engine {
namespace {

using testing::setPixel;
using testing::solidImage;

constexpr Color4B kTransparent{0, 0, 0, 0};
constexpr Color4B kGold{230, 180, 40, 255};

// 10 x 8 and empty except for a 3 x 5 block at (2, 1) whose corner pixel is
// only faintly visible (alpha 1 still counts as visible).
Image pictureWithMargins() {
  Image image = solidImage(10, 8, kTransparent);
  for (int y = 1; y < 6; ++y) {
    for (int x = 2; x < 5; ++x) setPixel(image, x, y, kGold);
  }
  setPixel(image, 4, 5, {230, 180, 40, 1});
  return image;
}

TEST(TrimTransparentMargins, CutsOnlyFullyTransparentRowsAndColumns) {
  const TrimmedImage trimmed = trimTransparentMargins(pictureWithMargins());
  EXPECT_EQ(trimmed.left, 2);
  EXPECT_EQ(trimmed.top, 1);
  EXPECT_EQ(trimmed.visibleWidth, 3);
  EXPECT_EQ(trimmed.visibleHeight, 5);
  ASSERT_EQ(trimmed.image.width, 3);
  ASSERT_EQ(trimmed.image.height, 5);
  EXPECT_EQ(trimmed.image.pixel(0, 0), kGold);
  EXPECT_EQ(trimmed.image.pixel(2, 4).a, 1);
}

// Lone pixels on a 9 x 7 picture, each edge of the visible box set by a
// different one, in rows above, below or between the others; the copying
// and the moving trim agree.
TEST(TrimTransparentMargins, FindsEachEdgeFromItsOwnPixel) {
  struct Case {
    std::vector<std::pair<int, int>> pixels;
    int left, top, width, height;
  };
  const std::vector<Case> cases = {
      {{{4, 0}, {0, 3}, {8, 5}, {2, 6}}, 0, 0, 9, 7},
      {{{6, 2}, {1, 4}}, 1, 2, 6, 3},
      {{{3, 3}}, 3, 3, 1, 1},
      {{{7, 1}, {5, 1}, {2, 5}, {6, 3}}, 2, 1, 6, 5},
  };
  for (const Case& c : cases) {
    Image image = solidImage(9, 7, kTransparent);
    for (const auto& [x, y] : c.pixels) setPixel(image, x, y, kGold);
    const Image original = image;
    for (const TrimmedImage& trimmed : {trimTransparentMargins(original), trimTransparentMargins(std::move(image))}) {
      EXPECT_EQ(trimmed.left, c.left);
      EXPECT_EQ(trimmed.top, c.top);
      EXPECT_EQ(trimmed.visibleWidth, c.width);
      EXPECT_EQ(trimmed.visibleHeight, c.height);
      for (const auto& [x, y] : c.pixels) EXPECT_EQ(trimmed.image.pixel(x - c.left, y - c.top), kGold);
    }
  }
}

TEST(TrimTransparentMargins, KeepsAFullPictureAndShrinksAnInvisibleOne) {
  const TrimmedImage full = trimTransparentMargins(solidImage(4, 3, kGold));
  EXPECT_EQ(full.image.width, 4);
  EXPECT_EQ(full.visibleHeight, 3);
  const TrimmedImage invisible = trimTransparentMargins(solidImage(6, 6, kTransparent));
  EXPECT_EQ(invisible.visibleWidth, 0);
  EXPECT_EQ(invisible.visibleHeight, 0);
  EXPECT_EQ(invisible.image.width, 1);
  EXPECT_EQ(invisible.image.pixel(0, 0), kTransparent);
}

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"gem.png", "page.png", "border.png"}) {
      ASSERT_TRUE(savePngFile(pictureWithMargins(), folder.path() / name).ok);
    }
    std::ofstream(folder.path() / "broken.png") << "not a picture";
  }

  testing::TemporaryFolder folder;
  HeadlessPlatform platform{32, 32};
  std::vector<std::string> logLines;
  TextureCache cache{platform.renderer(), TextureCache::searchFolders({folder.path() / "absent", folder.path()}),
                     [this](const std::string& line) { logLines.push_back(line); }};
};

TEST_F(TextureCacheTest, TrimmedTextureKeepsLogicalSizeAndItsOffsetFromTheBottomLeft) {
  const TextureFrame frame = cache.get("gem.png");
  ASSERT_NE(frame.texture, nullptr);
  EXPECT_FALSE(frame.missing);
  EXPECT_EQ(frame.logicalSize, (Size{10, 8}));
  // Rows 1..5 from the top of 8 rows are rows 2..6 from the bottom.
  EXPECT_EQ(frame.frame, Rect(2, 2, 3, 5));
  EXPECT_EQ(frame.texture->pixelWidth(), 3);
  EXPECT_EQ(frame.texture->pixelHeight(), 5);
  EXPECT_EQ(cache.textureBytes(), 3u * 5u * 4u);
  EXPECT_EQ(cache.get("gem.png").texture, frame.texture) << "loaded once, then shared";
  EXPECT_TRUE(logLines.empty());
}

TEST_F(TextureCacheTest, RemoveUnusedFreesOnlyTexturesNobodyHolds) {
  const TextureFrame held = cache.get("gem.png");
  cache.get("page.png");
  cache.get("border.png");
  cache.get("absent.png");
  cache.removeUnused();
  EXPECT_TRUE(cache.contains("gem.png"));
  EXPECT_FALSE(cache.contains("page.png"));
  EXPECT_FALSE(cache.contains("border.png"));
  EXPECT_FALSE(cache.contains("absent.png"));
  EXPECT_EQ(cache.textureBytes(), 3u * 5u * 4u) << "the unheld checker went too";

  cache.removeAll();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.textureBytes(), 0u);
  EXPECT_EQ(held.texture->pixelWidth(), 3) << "a holder keeps its texture after the cache forgets it";
}

// The kept picture is the same texture, not one decoded again; a missing
// one is read again, as its file may have come since.
TEST_F(TextureCacheTest, KeepOnlyForgetsTheOtherPicturesAndTheMissingOnes) {
  const std::shared_ptr<const Texture> gem = cache.get("gem.png").texture;
  cache.get("page.png", Detail::Reduced);
  cache.get("absent.png");
  const std::vector<std::string> kept{"gem.png", "absent.png"};
  cache.keepOnly(kept);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.get("gem.png").texture, gem);
  EXPECT_FALSE(cache.contains("page.png", Detail::Reduced));
  EXPECT_FALSE(cache.contains("absent.png"));
}

TEST_F(TextureCacheTest, MissingOrBrokenPictureDrawsAMagentaCheckerAndLogsOnce) {
  for (const char* name : {"absent.png", "broken.png"}) {
    SCOPED_TRACE(name);
    logLines.clear();
    const TextureFrame frame = cache.get(name);
    cache.get(name);
    ASSERT_NE(frame.texture, nullptr);
    EXPECT_TRUE(frame.missing);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find(name), std::string::npos) << logLines[0];

    Renderer& renderer = platform.renderer();
    renderer.clear({0, 0, 0, 255});
    testing::submitQuad(renderer, frame.texture.get(), BlendMode::Alpha,
                        testing::rectQuad(0, 0, 32, 32, {255, 255, 255, 255}));
    const Image screen = renderer.readPixels();
    EXPECT_EQ(screen.pixel(2, 2), (Color4B{255, 0, 255, 255}));
    EXPECT_EQ(screen.pixel(10, 2), (Color4B{0, 0, 0, 255}));
  }
}

// Reduced detail: "reduced/<name>" beside the full picture, loaded in its
// place with the full picture's logical size and frame.
class ReducedDetailTest : public TextureCacheTest {
 protected:
  // A full picture of `fullWidth` x `fullHeight` (only its header is read)
  // and, as its reduced copy, the 10 x 8 picture with margins.
  void writePair(const std::string& name, int fullWidth, int fullHeight) {
    ASSERT_TRUE(savePngFile(solidImage(fullWidth, fullHeight, kGold), folder.path() / name).ok);
    ASSERT_TRUE(savePngFile(pictureWithMargins(), folder.path() / "reduced" / name).ok);
  }
};

TEST_F(ReducedDetailTest, AQuarterSizeCopyGivesTheFullLogicalSizeAndAScaledFrame) {
  std::filesystem::create_directories(folder.path() / "reduced");
  writePair("design.png", 40, 32);
  const TextureFrame reduced = cache.get("design.png", Detail::Reduced);
  EXPECT_FALSE(reduced.missing);
  EXPECT_EQ(reduced.name, "design.png");
  EXPECT_EQ(reduced.logicalSize, (Size{40, 32}));
  EXPECT_EQ(reduced.frame, Rect(8, 8, 12, 20)) << "the trimmed (2, 2, 3, 5) of the copy, four times";
  EXPECT_EQ(reduced.pixelScale, 4.0f);
  EXPECT_EQ(reduced.texture->pixelWidth(), 3);
  EXPECT_EQ(reduced.texture->pixelHeight(), 5);
  EXPECT_EQ(cache.textureBytes(), 3u * 5u * 4u) << "the full picture is not decoded";

  // The details are cached apart: the full picture is its own texture.
  EXPECT_FALSE(cache.contains("design.png"));
  const TextureFrame full = cache.get("design.png");
  EXPECT_NE(full.texture, reduced.texture);
  EXPECT_EQ(full.texture->pixelWidth(), 40);
  EXPECT_EQ(full.pixelScale, 1.0f);
  EXPECT_EQ(cache.get("design.png", Detail::Reduced).texture, reduced.texture);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_TRUE(logLines.empty());
}

TEST_F(ReducedDetailTest, WithoutACopyTheFullPictureIsSharedWithTheFullDetail) {
  {
    const TextureFrame reduced = cache.get("gem.png", Detail::Reduced);
    EXPECT_EQ(reduced.logicalSize, (Size{10, 8}));
    EXPECT_EQ(reduced.frame, Rect(2, 2, 3, 5));
    EXPECT_EQ(reduced.pixelScale, 1.0f);
    EXPECT_EQ(cache.get("gem.png").texture, reduced.texture);
    EXPECT_EQ(cache.textureBytes(), 3u * 5u * 4u) << "one texture, counted once";
    EXPECT_TRUE(logLines.empty());
    cache.removeUnused();
    EXPECT_TRUE(cache.contains("gem.png", Detail::Reduced)) << "still held here";
  }
  EXPECT_TRUE(cache.get("absent.png", Detail::Reduced).missing);
  EXPECT_EQ(logLines.size(), 1u);
  // Held by nobody but the cache's two entries: both go.
  cache.removeUnused();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.textureBytes(), 0u);
}

TEST_F(ReducedDetailTest, ACopyOfNoExactFractionIsLoggedAndTheFullPictureStandsIn) {
  std::filesystem::create_directories(folder.path() / "reduced");
  const struct {
    const char* name;
    int width, height;
  } cases[] = {{"thirds.png", 30, 32},    // 3 across, 4 up
               {"uneven.png", 41, 33},    // 4 and a bit
               {"smaller.png", 5, 4}};    // the copy is the larger
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logLines.clear();
    writePair(c.name, c.width, c.height);
    const TextureFrame frame = cache.get(c.name, Detail::Reduced);
    EXPECT_FALSE(frame.missing);
    EXPECT_EQ(frame.logicalSize, (Size{static_cast<float>(c.width), static_cast<float>(c.height)}));
    EXPECT_EQ(frame.texture->pixelWidth(), c.width);
    EXPECT_EQ(frame.pixelScale, 1.0f);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find(c.name), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find("no exact fraction"), std::string::npos) << logLines[0];
  }
}

// The 10 x 8 pictures with margins, with a table naming some of them
// stored smaller; loaded one by one and in a preload.
class StoredSmallerTest : public TextureCacheTest {
 protected:
  void writeTable(const std::string& text) { std::ofstream(folder.path() / "picture_scales.txt") << text; }
};

TEST_F(StoredSmallerTest, APictureTheTableNamesShowsAtItsFactorInBothWaysOfLoading) {
  writeTable("# stored smaller\n2 page.png\r\n3 border.png\n");
  struct Case {
    const char* name;
    float scale;
  };
  for (const bool preloaded : {false, true}) {
    cache.removeAll();
    if (preloaded) cache.preload(std::vector<std::string>{"gem.png", "page.png", "border.png"});
    for (const Case& c : {Case{"gem.png", 1.0f}, Case{"page.png", 2.0f}, Case{"border.png", 3.0f}}) {
      const TextureFrame frame = cache.get(c.name);
      EXPECT_EQ(frame.logicalSize, (Size{10 * c.scale, 8 * c.scale})) << c.name << (preloaded ? " preloaded" : "");
      EXPECT_EQ(frame.frame, Rect(2 * c.scale, 2 * c.scale, 3 * c.scale, 5 * c.scale)) << c.name;
      EXPECT_EQ(frame.pixelScale, c.scale) << c.name;
      EXPECT_EQ(frame.texture->pixelWidth(), 3) << c.name;
      EXPECT_EQ(cache.storedScale(c.name), static_cast<int>(c.scale));
    }
  }
  EXPECT_TRUE(logLines.empty());
}

TEST_F(StoredSmallerTest, ALineItCannotReadIsLoggedAndLeftOut) {
  writeTable("2 gem.png\n1 page.png\n17 border.png\ntwo broken.png\n2\n2page.png\n");
  EXPECT_EQ(cache.storedScale("gem.png"), 2);
  for (const char* name : {"page.png", "border.png", "broken.png"}) EXPECT_EQ(cache.storedScale(name), 1) << name;
  ASSERT_EQ(logLines.size(), 5u);
  EXPECT_EQ(logLines[0], "picture_scales.txt: line 2 left out: \"1 page.png\"");
}

TEST(ReadImageSize, ReadsThePngHeaderAndRejectsOtherFiles) {
  testing::TemporaryFolder folder;
  ASSERT_TRUE(savePngFile(solidImage(37, 21, kGold), folder.path() / "picture.png").ok);
  const ImageSizeResult size = readImageSize(folder.path() / "picture.png");
  ASSERT_TRUE(size.ok()) << size.error;
  EXPECT_EQ(size.width, 37);
  EXPECT_EQ(size.height, 21);

  std::ofstream(folder.path() / "short.png", std::ios::binary) << "\x89PNG\r\n";
  std::ofstream(folder.path() / "text.png", std::ios::binary) << "a text file that is long enough to have a header";
  for (const char* name : {"short.png", "text.png", "absent.png"}) {
    const ImageSizeResult broken = readImageSize(folder.path() / name);
    EXPECT_FALSE(broken.ok()) << name;
    EXPECT_NE(broken.error.find(name), std::string::npos) << broken.error;
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Preloading: decoded on worker threads, the same frames and pixels as
// loading one picture after the other.
class PreloadTest : public TextureCacheTest {
 protected:
  // Pictures that differ in colour, size and margins, so that a texture
  // ending up under another name shows.
  void writeDistinctPictures() {
    for (int i = 0; i < kPictures; ++i) {
      Image image = solidImage(12 + i, 9 + i % 3, kTransparent);
      for (int y = 1 + i % 2; y < image.height - 1; ++y) {
        for (int x = i % 4; x < image.width - 2; ++x) {
          setPixel(image, x, y, {static_cast<std::uint8_t>(20 * i), 200, static_cast<std::uint8_t>(255 - 9 * i), 255});
        }
      }
      ASSERT_TRUE(savePngFile(image, folder.path() / nameOf(i)).ok);
    }
  }
  static std::string nameOf(int i) { return "picture_" + std::to_string(i) + ".png"; }
  static std::uint64_t rgbaBytesOf(int i) { return std::uint64_t{4} * static_cast<std::uint64_t>((12 + i) * (9 + i % 3)); }

  // The texture's pixels, drawn 1:1 at the top left of a cleared screen.
  Image pixelsOf(const TextureFrame& frame) {
    Renderer& renderer = platform.renderer();
    renderer.clear(kTransparent);
    testing::submitQuad(renderer, frame.texture.get(), BlendMode::None,
                        testing::rectQuad(0, 0, static_cast<float>(frame.texture->pixelWidth()),
                                          static_cast<float>(frame.texture->pixelHeight()), {255, 255, 255, 255}));
    return renderer.readPixels();
  }

  static constexpr int kPictures = 12;
};

TEST_F(PreloadTest, GivesTheFramesAndPixelsThatLoadingOneByOneGives) {
  writeDistinctPictures();
  const TextureFrame cachedBefore = cache.get("gem.png");
  std::vector<std::string> names{"gem.png", "absent.png", "broken.png"};
  for (int i = 0; i < kPictures; ++i) names.push_back(nameOf(i));
  names.push_back(nameOf(3));
  cache.preload(names);
  EXPECT_EQ(cache.get("gem.png").texture, cachedBefore.texture) << "a cached picture is not loaded again";
  EXPECT_EQ(logLines.size(), 2u) << "one line each for the missing and the broken picture";

  std::vector<std::string> oneByOneLog;
  TextureCache oneByOne{platform.renderer(), TextureCache::searchFolders({folder.path()}),
                        [&](const std::string& line) { oneByOneLog.push_back(line); }};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(cache.contains(name));
    const TextureFrame preloaded = cache.get(name);
    const TextureFrame expected = oneByOne.get(name);
    EXPECT_EQ(preloaded.name, expected.name);
    EXPECT_EQ(preloaded.missing, expected.missing);
    EXPECT_EQ(preloaded.logicalSize, expected.logicalSize);
    EXPECT_EQ(preloaded.frame, expected.frame);
    EXPECT_TRUE(pixelsOf(preloaded).rgba == pixelsOf(expected).rgba) << "the texture's pixels differ";
  }
  EXPECT_EQ(cache.textureBytes(), oneByOne.textureBytes());
}

// A screen opening with hidden pictures gets the textures of the shown ones
// at once and those of the hidden ones the first time they are drawn, with
// the same pixels as loading them one by one.
TEST_F(PreloadTest, PicturesHiddenAtFirstGetTheirTexturesWhenFirstDrawn) {
  writeDistinctPictures();
  const std::vector<std::string> names{nameOf(0), nameOf(1), nameOf(2), nameOf(3)};
  const std::vector<std::string> hidden{nameOf(1), nameOf(3), "absent.png"};
  cache.preload(names, hidden);
  const auto made = [this](const std::string& name) {
    return static_cast<const SdlTexture&>(*cache.get(name).texture).made();
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const bool isHidden = name == nameOf(1) || name == nameOf(3);
    EXPECT_EQ(made(name), !isHidden);
  }
  TextureCache oneByOne{platform.renderer(), TextureCache::searchFolders({folder.path()})};
  for (const std::string& name : {nameOf(1), nameOf(3)}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(pixelsOf(cache.get(name)).rgba == pixelsOf(oneByOne.get(name)).rgba) << "the texture's pixels differ";
    EXPECT_TRUE(made(name));
  }
  for (const std::string& name : names) oneByOne.get(name);
  EXPECT_EQ(cache.textureBytes(), oneByOne.textureBytes()) << "a hidden picture counts from the start";
}

// A hidden picture reads its file again when first drawn; a file replaced
// meanwhile by a picture of another size must not be uploaded into the
// size the texture was made for: it draws nothing and says so.
TEST_F(PreloadTest, AHiddenPictureWhoseFileChangedSizeDrawsNothing) {
  writeDistinctPictures();
  const std::vector<std::string> names{nameOf(2)};
  cache.preload(names, names);
  ASSERT_TRUE(savePngFile(solidImage(40, 30, {255, 0, 0, 255}), folder.path() / nameOf(2)).ok);
  LogCapture log;
  const Image drawn = pixelsOf(cache.get(nameOf(2)));
  EXPECT_TRUE(log.contains("read again for its texture"));
  EXPECT_TRUE(std::all_of(drawn.rgba.begin(), drawn.rgba.end(), [](std::uint8_t byte) { return byte == 0; }))
      << "the screen stays as it was cleared";
}

// Each decoding claims its picture's bytes from the pool's budget first: a
// budget smaller than any picture lets four workers decode only one at a
// time, so at no time was more held than the largest picture.
TEST_F(PreloadTest, DecodingsSideBySideHoldNoMoreThanThePoolsMemoryBudget) {
  writeDistinctPictures();
  WorkerPool workers(4, 1);
  TextureCache preloading{platform.renderer(), TextureCache::searchFolders({folder.path()}), {}, workers};
  std::vector<std::string> names;
  std::uint64_t largest = 0;
  for (int i = 0; i < kPictures; ++i) {
    names.push_back(nameOf(i));
    largest = std::max(largest, rgbaBytesOf(i));
  }
  preloading.preload(names);
  EXPECT_EQ(preloading.size(), names.size());
  EXPECT_EQ(workers.memory().peak(), largest);
  EXPECT_EQ(workers.memory().held(), 0u);
}

}  // namespace
}  // namespace engine
