// Stretched copies on SDL's software renderer: a picture drawn at another
// size frame after frame shows a kept copy from its second frame on, and
// every frame leaves exactly the pixels of the first, which SDL stretched
// itself: inside the screen and across its edges, at fractional places,
// tinted and faded, blended, glowing or copied, with or without empty
// parts left out.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/headless_platform.hpp"
#include "engine/platform/sdl_renderer.hpp"
#include "tests/engine_platform/drawing_helpers.hpp"

namespace engine {
namespace {

constexpr int kScreenWidth = 160;
constexpr int kScreenHeight = 120;

// Every pixel different, alpha included, so that any change of filtering
// or of the part shown shows up.
Image noisyPicture(int width, int height) {
  Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : image.rgba) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return image;
}

// Noise around a transparent middle and a transparent stripe: most tiles
// of its copies hold nothing.
Image framedPicture(int width, int height) {
  Image image = noisyPicture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool middle = x > width / 8 && x < width - width / 8 && y > height / 6 && y < height - height / 6;
      if (middle || (x > 20 && x < 30)) testing::setPixel(image, x, y, {0, 0, 0, 0});
    }
  }
  return image;
}

struct StretchCase {
  const char* what;
  Rect rect;  // left, top, width, height in screen pixels
  Rect uv;
  Color4B colour;
  BlendMode blend;
  bool framed = false;
};

const StretchCase kCases[] = {
    {"shrunk inside", {10.4f, 7.7f, 93.3f, 71.6f}, {0, 0, 1, 1}, {255, 255, 255, 255}, BlendMode::Alpha},
    {"grown, tinted and faded", {3, 5, 150.5f, 101.25f}, {0, 0, 1, 1}, {200, 120, 60, 170}, BlendMode::Alpha},
    {"across the left and top edges", {-30.6f, -12.2f, 120, 90}, {0, 0, 1, 1}, {255, 255, 255, 255},
     BlendMode::Alpha},
    {"across the right and bottom edges", {90.5f, 70.25f, 100, 80}, {0, 0, 1, 1}, {255, 255, 255, 255},
     BlendMode::Additive},
    {"part of the picture, copied", {20, 20, 110, 80}, {0.25f, 0.125f, 0.5f, 0.75f}, {255, 255, 255, 255},
     BlendMode::None},
    {"framed, shrunk at a fractional place", {12.6f, 9.3f, 131.7f, 97.4f}, {0, 0, 1, 1}, {255, 255, 255, 255},
     BlendMode::Alpha, true},
    {"framed, tinted, across the left and top edges", {-41.5f, -17.75f, 170, 120}, {0, 0, 1, 1},
     {90, 200, 140, 230}, BlendMode::Alpha, true},
    {"framed, glowing across the right and bottom edges", {70.2f, 40.9f, 140, 100}, {0, 0, 1, 1},
     {255, 255, 255, 255}, BlendMode::Additive, true},
};

class StretchCacheTest : public ::testing::Test {
 protected:
  Image frameWith(const StretchCase& stretch) {
    renderer.setTarget(nullptr);
    renderer.clear({40, 60, 80, 255});
    testing::Quad quad = testing::rectQuad(stretch.rect.minX(), stretch.rect.minY(), stretch.rect.size.width,
                                           stretch.rect.size.height, stretch.colour);
    const Rect& uv = stretch.uv;
    const Vec2 corners[] = {{uv.minX(), uv.minY()}, {uv.maxX(), uv.minY()}, {uv.maxX(), uv.maxY()},
                            {uv.minX(), uv.maxY()}};
    for (std::size_t i = 0; i < 4; ++i) quad.vertices[i].uv = corners[i];
    testing::submitQuad(renderer, stretch.framed ? framed.get() : picture.get(), stretch.blend, quad);
    Image pixels = renderer.readPixels();
    renderer.present();
    return pixels;
  }

  HeadlessPlatform platform{kScreenWidth, kScreenHeight};
  SdlRenderer& renderer = static_cast<SdlRenderer&>(platform.renderer());
  std::unique_ptr<Texture> picture = renderer.createTexture(noisyPicture(300, 200));
  std::unique_ptr<Texture> framed = renderer.createTexture(framedPicture(320, 240));
};

TEST_F(StretchCacheTest, FromTheSecondFrameOnACopyGivesThePixelsSdlStretchedItself) {
  for (const StretchCase& stretch : kCases) {
    SCOPED_TRACE(stretch.what);
    const Image stretchedBySdl = frameWith(stretch);
    EXPECT_EQ(renderer.stretchedCopies(), 0u) << "a size seen once is not copied";
    for (int frame = 2; frame <= 3; ++frame) {
      const Image fromCopy = frameWith(stretch);
      EXPECT_EQ(renderer.stretchedCopies(), 1u) << "frame " << frame;
      EXPECT_TRUE(fromCopy.rgba == stretchedBySdl.rgba) << "frame " << frame << " differs";
    }
    renderer.present();  // a frame without the picture drops its copy
    EXPECT_EQ(renderer.stretchedCopies(), 0u);
  }
}

TEST_F(StretchCacheTest, UnderAClipOrAtItsOwnSizeAPictureIsNeverCopied) {
  const StretchCase clipped{"", {10, 10, 90, 70}, {0, 0, 1, 1}, {255, 255, 255, 255}, BlendMode::Alpha};
  for (int frame = 0; frame < 3; ++frame) {
    renderer.clear({0, 0, 0, 255});
    renderer.setClip(Rect(0, 0, 50, 50));
    testing::submitQuad(renderer, picture.get(), BlendMode::Alpha,
                        testing::rectQuad(10, 10, 90, 70, clipped.colour));
    renderer.setClip(std::nullopt);
    testing::submitQuad(renderer, picture.get(), BlendMode::Alpha,
                        testing::rectQuad(-20, -20, 300, 200, clipped.colour));
    renderer.present();
  }
  EXPECT_EQ(renderer.stretchedCopies(), 0u);
}

}  // namespace
}  // namespace engine
