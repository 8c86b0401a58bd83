// The texture cache: trimmed pictures keep their logical size, textures are
// shared and freed when unused, and missing pictures draw as a checker.
#include "engine/platform/texture_cache.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/headless_platform.hpp"
#include "engine/platform/image_trim.hpp"
#include "engine/platform/png_writer.hpp"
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

}  // namespace
}  // namespace engine
