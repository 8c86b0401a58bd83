// Stretched copies on SDL's software renderer and on its OpenGL renderer
// (in a window on a virtual display): a picture drawn at another size
// frame after frame shows a kept copy from its second frame on, and every
// frame leaves the pixels of the first, which SDL stretched itself: inside
// the screen and across its edges, at fractional places, tinted and faded,
// blended, glowing or copied, with or without empty parts left out. On the
// software renderer they are exactly those pixels; on OpenGL the copy
// rounds the filtered colour and alpha once more, so a blended pixel may
// differ by up to two steps of a channel, and an enlarged picture or a quad
// with an edge through pixel centres gets no copy at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/headless_platform.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "tests/engine_platform/drawing_helpers.hpp"
#include "tests/support/virtual_display.hpp"

namespace engine {
namespace {

constexpr int kScreenWidth = 160;
constexpr int kScreenHeight = 120;

// Noise around a transparent middle and a transparent stripe: most tiles
// of its copies hold nothing.
Image framedPicture(int width, int height) {
  Image image = testing::noisyPicture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool middle = x > width / 8 && x < width - width / 8 && y > height / 6 && y < height - height / 6;
      if (middle || (x > 20 && x < 30)) testing::setPixel(image, x, y, {0, 0, 0, 0});
    }
  }
  return image;
}

// The framed picture with every visible pixel opaque.
Image opaqueFramedPicture(int width, int height) {
  Image image = framedPicture(width, height);
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
    if (image.rgba[i] != 0) image.rgba[i] = 255;
  }
  return image;
}

enum class Picture { Noisy, Framed, OpaqueFramed };

struct StretchCase {
  const char* what;
  Rect rect;  // left, top, width, height in screen pixels
  Rect uv;
  Color4B colour;
  BlendMode blend;
  Picture picture = Picture::Noisy;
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
     BlendMode::Alpha, Picture::Framed},
    {"framed, tinted, across the left and top edges", {-41.5f, -17.75f, 170, 120}, {0, 0, 1, 1},
     {90, 200, 140, 230}, BlendMode::Alpha, Picture::Framed},
    {"framed, glowing across the right and bottom edges", {70.2f, 40.9f, 140, 100}, {0, 0, 1, 1},
     {255, 255, 255, 255}, BlendMode::Additive, Picture::Framed},
    {"opaque frame, untinted, across the left edge", {-20.3f, 8.6f, 150, 100}, {0, 0, 1, 1}, {255, 255, 255, 255},
     BlendMode::Alpha, Picture::OpaqueFramed},
    {"opaque frame, faded", {6.5f, 4.5f, 140, 105}, {0, 0, 1, 1}, {255, 255, 255, 200}, BlendMode::Alpha,
     Picture::OpaqueFramed},
    {"a small part enlarged", {5.5f, 6.25f, 150, 110}, {0.1f, 0.1f, 0.2f, 0.2f}, {255, 255, 255, 255},
     BlendMode::Alpha},
};

// Whether an accelerated renderer copies the case: not when it shows its
// picture larger than the picture's part, nor when an edge runs through
// pixel centres.
bool copiedWhenAccelerated(const StretchCase& stretch, const Texture& picture) {
  const float shown = stretch.uv.size.width * static_cast<float>(picture.pixelWidth()) * stretch.uv.size.height *
                      static_cast<float>(picture.pixelHeight());
  const Rect& r = stretch.rect;
  const auto onCentre = [](float edge) { return edge - std::floor(edge) == 0.5f; };
  const bool tieOnAnEdge = onCentre(r.minX()) || onCentre(r.maxX()) || onCentre(r.minY()) || onCentre(r.maxY());
  return r.size.width * r.size.height <= shown && !tieOnAnEdge;
}

// A screen and its pictures, drawn by SDL's software renderer on a surface
// or by the named render driver in a window.
struct StretchStage {
  explicit StretchStage(const std::string& renderDriver = {})
      : platform(kScreenWidth, kScreenHeight, renderDriver), software(renderDriver.empty()) {}

  Image frameWith(const StretchCase& stretch) {
    renderer.setTarget(nullptr);
    renderer.clear({40, 60, 80, 255});
    testing::Quad quad = testing::rectQuad(stretch.rect.minX(), stretch.rect.minY(), stretch.rect.size.width,
                                           stretch.rect.size.height, stretch.colour);
    const Rect& uv = stretch.uv;
    const Vec2 corners[] = {{uv.minX(), uv.minY()}, {uv.maxX(), uv.minY()}, {uv.maxX(), uv.maxY()},
                            {uv.minX(), uv.maxY()}};
    for (std::size_t i = 0; i < 4; ++i) quad.vertices[i].uv = corners[i];
    testing::submitQuad(renderer, pictureOf(stretch.picture), stretch.blend, quad);
    Image pixels = renderer.readPixels();
    renderer.present();
    return pixels;
  }

  const Texture* pictureOf(Picture which) const {
    switch (which) {
      case Picture::Noisy: return picture.get();
      case Picture::Framed: return framed.get();
      case Picture::OpaqueFramed: return opaqueFramed.get();
    }
    return nullptr;
  }

  HeadlessPlatform platform;
  bool software;
  SdlRenderer& renderer = static_cast<SdlRenderer&>(platform.renderer());
  std::unique_ptr<Texture> picture = renderer.createTexture(testing::noisyPicture(300, 200));
  std::unique_ptr<Texture> framed = renderer.createTexture(framedPicture(320, 240));
  std::unique_ptr<Texture> opaqueFramed = renderer.createTexture(opaqueFramedPicture(320, 240));
};

// The stage of the renderer named by the parameter: "software" or "opengl".
class StretchCacheTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "opengl") {
      if (const auto why = gem::testing::openGlUnavailable()) GTEST_SKIP() << *why;
      display_.emplace(gem::testing::sharedVirtualDisplay());
    }
    stage_ = std::make_unique<StretchStage>(GetParam() == "software" ? "" : GetParam());
  }
  void TearDown() override { stage_.reset(); }

  StretchStage& stage() { return *stage_; }

 private:
  std::optional<gem::testing::ScopedDisplayUse> display_;
  std::unique_ptr<StretchStage> stage_;
};

INSTANTIATE_TEST_SUITE_P(Renderers, StretchCacheTest, ::testing::Values("software", "opengl"),
                         [](const ::testing::TestParamInfo<std::string>& testCase) { return testCase.param; });

TEST_P(StretchCacheTest, FromTheSecondFrameOnACopyGivesThePixelsSdlStretchedItself) {
  StretchStage& s = stage();
  const int tolerance = s.software ? 0 : 2;
  for (const StretchCase& stretch : kCases) {
    SCOPED_TRACE(stretch.what);
    const bool copied = s.software || copiedWhenAccelerated(stretch, *s.pictureOf(stretch.picture));
    const Image stretchedBySdl = s.frameWith(stretch);
    EXPECT_EQ(s.renderer.stretchedCopies(), 0u) << "a size seen once is not copied";
    for (int frame = 2; frame <= 3; ++frame) {
      const Image fromCopy = s.frameWith(stretch);
      EXPECT_EQ(s.renderer.stretchedCopies(), copied ? 1u : 0u) << "frame " << frame;
      EXPECT_TRUE(testing::sameWithin(fromCopy, stretchedBySdl, tolerance)) << "frame " << frame;
    }
    s.renderer.present();  // a frame without the picture drops its copy
    EXPECT_EQ(s.renderer.stretchedCopies(), 0u);
  }
}

// An opaque picture blended untinted is copied: the pixels of a blend
// (SDL's software renderer).
TEST(StretchCacheSoftwareTest, AnOpaquePictureAtItsOwnSizeLeavesThePixelsOfABlend) {
  StretchStage stage;
  SdlRenderer& renderer = stage.renderer;
  const Image opaque = testing::opaqueNoisyPicture(60, 40);
  // The same picture beside a transparent column it never shows: blended
  // (the right edge a quarter texel into the column, so SDL shows 60).
  Image wider = testing::solidImage(61, 40, {0, 0, 0, 0});
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) testing::setPixel(wider, x, y, opaque.pixel(x, y));
  }
  const auto plain = renderer.createTexture(opaque);
  const auto blended = renderer.createTexture(wider);
  const auto drawnWith = [&](const Texture* texture, float uRight) {
    renderer.clear({40, 60, 80, 255});
    testing::Quad quad = testing::rectQuad(7, 9, 60, 40, {255, 255, 255, 255});
    quad.vertices[1].uv.x = uRight;
    quad.vertices[2].uv.x = uRight;
    testing::submitQuad(renderer, texture, BlendMode::Alpha, quad);
    return renderer.readPixels();
  };
  EXPECT_TRUE(drawnWith(plain.get(), 1.0f).rgba == drawnWith(blended.get(), 60.25f / 61.0f).rgba);
}

TEST_P(StretchCacheTest, UnderAClipOrAtItsOwnSizeAPictureIsNeverCopied) {
  SdlRenderer& renderer = stage().renderer;
  const Texture* picture = stage().picture.get();
  const StretchCase clipped{"", {10, 10, 90, 70}, {0, 0, 1, 1}, {255, 255, 255, 255}, BlendMode::Alpha};
  for (int frame = 0; frame < 3; ++frame) {
    renderer.clear({0, 0, 0, 255});
    renderer.setClip(Rect(0, 0, 50, 50));
    testing::submitQuad(renderer, picture, BlendMode::Alpha, testing::rectQuad(10, 10, 90, 70, clipped.colour));
    renderer.setClip(std::nullopt);
    testing::submitQuad(renderer, picture, BlendMode::Alpha, testing::rectQuad(-20, -20, 300, 200, clipped.colour));
    renderer.present();
  }
  EXPECT_EQ(renderer.stretchedCopies(), 0u);
}

}  // namespace
}  // namespace engine
