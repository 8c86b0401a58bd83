// Pixel tests of the shared SDL renderer, drawn headless by SDL's software
// renderer (and, for how pictures are uploaded, by its OpenGL renderer in a
// window on a virtual display) and read back through the Renderer seam.
#include "engine/render/sdl_renderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>

#include "engine/platform/headless_platform.hpp"
#include "tests/engine_platform/drawing_helpers.hpp"

namespace engine {
namespace {

using testing::colourNear;
using testing::rectQuad;
using testing::solidImage;
using testing::submitQuad;

constexpr Color4B kOpaqueBlack{0, 0, 0, 255};

// Textures are owned in one place; copies would destroy the SDL texture twice.
static_assert(!std::is_copy_constructible_v<Texture> && !std::is_copy_assignable_v<Texture>);

class SdlRendererTest : public ::testing::Test {
 protected:
  // The order of these members matters: the renderer belongs to the platform, and `white`,
  // declared last, is destroyed first, while its renderer still exists.
  HeadlessPlatform platform{64, 64};
  Renderer& renderer = platform.renderer();
  std::unique_ptr<Texture> white = renderer.createTexture(solidImage(4, 4, {255, 255, 255, 255}));

  // Submissions may still be waiting in a batch; reading the pixels draws them first, so the tests
  // need no flush of their own.
  Image drawn() { return renderer.readPixels(); }
};

TEST_F(SdlRendererTest, RotatedTintedHalfTransparentQuadBlendsOverTheScreen) {
  const auto texture = renderer.createTexture(solidImage(8, 8, {200, 100, 50, 255}));
  renderer.clear(kOpaqueBlack);
  // A 32 x 32 square around (32, 32) turned by 45 degrees: a diamond with
  // its tips on the axes, starting from the left one.
  std::array<Vec2, 4> corners;
  for (int i = 0; i < 4; ++i) {
    // The angles run from 180 degrees in quarter turns. With y pointing down, the corners are
    // left, top, right and bottom, each 16 * sqrt(2), about 22.6 pixels, from the centre.
    const double angle = std::numbers::pi / 2 * i + std::numbers::pi;
    corners[static_cast<std::size_t>(i)] = {32.0f + static_cast<float>(16 * std::sqrt(2.0) * std::cos(angle)),
                                            32.0f + static_cast<float>(16 * std::sqrt(2.0) * std::sin(angle))};
  }
  submitQuad(renderer, texture.get(), BlendMode::Alpha, testing::quad(corners, {255, 128, 255, 128}));
  const Image image = drawn();

  // The tint multiplies first: (200, 100, 50) by (255, 128, 255) gives (200, 50, 50). Alpha 128
  // over black then halves that to (100, 25, 25), and the opaque screen stays opaque.
  const Color4B tintedHalf{100, 25, 25, 255};
  EXPECT_TRUE(colourNear(image.pixel(32, 32), tintedHalf));
  EXPECT_TRUE(colourNear(image.pixel(32, 12), tintedHalf)) << "the diamond's tip, outside the unturned square";
  // The point is 14 pixels from the centre both ways. That sum of 28 is beyond the diamond's 22.6,
  // yet the point is inside the unturned square, which spans 16 to 48, so a lost rotation would
  // show.
  EXPECT_EQ(image.pixel(18, 18), kOpaqueBlack) << "a corner of the unturned square";
}

TEST_F(SdlRendererTest, TextureCoordinatesMapTheTopLeftTexelToTheTopLeftCorner) {
  // Four different colours tell a flip in either direction, or a swap of the axes, from the right
  // mapping. Each texel fills a 32 pixel quarter, and the points read lie well inside them.
  Image quarters = solidImage(2, 2, {255, 0, 0, 255});
  testing::setPixel(quarters, 1, 0, {0, 255, 0, 255});
  testing::setPixel(quarters, 0, 1, {0, 0, 255, 255});
  testing::setPixel(quarters, 1, 1, {255, 255, 0, 255});
  const auto texture = renderer.createTexture(quarters);
  submitQuad(renderer, texture.get(), BlendMode::Alpha, rectQuad(0, 0, 64, 64, {255, 255, 255, 255}));
  const Image image = drawn();
  EXPECT_EQ(image.pixel(10, 10), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(image.pixel(50, 10), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(image.pixel(10, 50), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(image.pixel(50, 50), (Color4B{255, 255, 0, 255}));
}

TEST_F(SdlRendererTest, AdditiveBlendAddsSourceTimesAlphaAndSaturates) {
  renderer.clear({100, 50, 230, 255});
  submitQuad(renderer, white.get(), BlendMode::Additive, rectQuad(0, 0, 64, 64, {100, 100, 100, 128}));
  // Each channel gains 100 * 128 / 255, about 50: 100 becomes 150, 50 becomes 100, and 230 would
  // reach 280 but stops at 255.
  EXPECT_TRUE(colourNear(drawn().pixel(20, 20), {150, 100, 255, 255}));
}

TEST_F(SdlRendererTest, BlendNoneCopiesTransparencyInsteadOfBlending) {
  const auto clearTexture = renderer.createTexture(solidImage(4, 4, {0, 0, 0, 0}));
  renderer.clear({255, 0, 0, 255});
  // The same transparent texture is drawn on both halves. Blended, it leaves the red alone; with
  // None it replaces the red, alpha included.
  submitQuad(renderer, clearTexture.get(), BlendMode::Alpha, rectQuad(0, 0, 32, 64, {255, 255, 255, 255}));
  submitQuad(renderer, clearTexture.get(), BlendMode::None, rectQuad(32, 0, 32, 64, {255, 255, 255, 255}));
  const Image image = drawn();
  EXPECT_EQ(image.pixel(10, 10), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(image.pixel(50, 10), (Color4B{0, 0, 0, 0}));
}

TEST_F(SdlRendererTest, ClipLimitsDrawingUntilRemoved) {
  renderer.clear(kOpaqueBlack);
  // The clip covers x 10 to 29 and y 20 to 29. Each pixel read outside it leaves by one side only,
  // so a wrong edge can be told from the message.
  renderer.setClip(Rect(10, 20, 20, 10));
  submitQuad(renderer, white.get(), BlendMode::Alpha, rectQuad(0, 0, 64, 64, {255, 0, 0, 255}));
  Image image = drawn();
  EXPECT_EQ(image.pixel(15, 25), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(image.pixel(15, 15), kOpaqueBlack) << "above the clip";
  EXPECT_EQ(image.pixel(35, 25), kOpaqueBlack) << "right of the clip";
  EXPECT_EQ(image.pixel(15, 32), kOpaqueBlack) << "below the clip";

  renderer.setClip(std::nullopt);
  submitQuad(renderer, white.get(), BlendMode::Alpha, rectQuad(0, 0, 64, 64, {0, 255, 0, 255}));
  // The pixel (5, 5) was outside the old clip, so it turns green only if the clip is really gone.
  EXPECT_EQ(drawn().pixel(5, 5), (Color4B{0, 255, 0, 255}));
}

TEST_F(SdlRendererTest, TargetStartsTransparentAndReadsBackStraightAlpha) {
  const auto target = renderer.createTarget(16, 8);
  ASSERT_NE(target, nullptr);
  // One pixel is the smallest useful clip: were it carried over to the target, nearly all of the
  // drawing below would be missing.
  renderer.setClip(Rect(0, 0, 1, 1));
  renderer.setTarget(target.get());  // removes the screen's clip
  EXPECT_EQ(renderer.targetSize(), (Size{16, 8}));
  // There is no clear before this, so the layers mix properly only if the new target starts out
  // transparent.
  submitQuad(renderer, white.get(), BlendMode::Alpha, rectQuad(0, 0, 8, 8, {200, 100, 40, 128}));
  // Two half-transparent layers: alpha 1 - 0.5 * 0.5, colour the weighted mix.
  submitQuad(renderer, white.get(), BlendMode::Alpha, rectQuad(4, 0, 4, 8, {0, 0, 240, 128}));
  const Image image = drawn();
  ASSERT_EQ(image.width, 16);
  ASSERT_EQ(image.height, 8);
  EXPECT_TRUE(colourNear(image.pixel(2, 4), {200, 100, 40, 128}));
  // Alpha is 0.502 + 0.498 * 0.502 = 0.752, or 192. Of the lower red, 200 * 0.502 * 0.498 = 50
  // remains, and dividing by that alpha gives 67. The wider tolerance of 4 is for rounding to 8
  // bits before the division.
  EXPECT_TRUE(colourNear(image.pixel(6, 4), {67, 33, 173, 192}, 4));
  EXPECT_EQ(image.pixel(12, 4), (Color4B{0, 0, 0, 0}));

  renderer.setTarget(nullptr);
  EXPECT_EQ(renderer.targetSize(), (Size{64, 64}));
}

TEST(Unpremultiply, RestoresStraightColourAndZeroesInvisiblePixels) {
  // Three pixels, four bytes each. The first has alpha 100, so 50 becomes 50 * 255 / 100 = 127.5,
  // rounded to 128. The second has alpha 0, which cannot be divided by, and is zeroed; the opaque
  // third stays as it is.
  Image image{3, 1, {50, 25, 100, 100, 9, 9, 9, 0, 10, 20, 30, 255}};
  unpremultiply(image);
  EXPECT_EQ(image.pixel(0, 0), (Color4B{128, 64, 255, 100}));
  EXPECT_EQ(image.pixel(1, 0), (Color4B{0, 0, 0, 0}));
  EXPECT_EQ(image.pixel(2, 0), (Color4B{10, 20, 30, 255}));
}

struct BatchCase {
  const char* name;
  int quads;
  bool alternateTextures;
  bool alternateBlend;
  int expectedDrawCalls;
  // GoogleTest prints the parameter of a failing test through this; without it the message would
  // show the struct's raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const BatchCase& c) { return out << c.name; }
};

class Batching : public SdlRendererTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batching, MergesConsecutiveSubmissionsOfOneTextureAndBlendMode) {
  const BatchCase& c = GetParam();
  const auto other = renderer.createTexture(solidImage(4, 4, {0, 255, 0, 255}));
  // Counting starts from here, so the totals below belong to this loop alone.
  renderer.resetFrameStats();
  for (int i = 0; i < c.quads; ++i) {
    // Odd quads take the other texture. Neighbours then never match, and ten quads need ten draw
    // calls although only two textures are in use.
    const Texture* texture = c.alternateTextures && i % 2 == 1 ? other.get() : white.get();
    const BlendMode blend = c.alternateBlend && i % 2 == 1 ? BlendMode::Additive : BlendMode::Alpha;
    submitQuad(renderer, texture, blend, rectQuad(static_cast<float>(i), 0, 4, 4, {255, 255, 255, 255}));
  }
  // The last batch has nothing after it to close it, so presenting must draw it. The counts can
  // still be read afterwards.
  renderer.present();
  EXPECT_EQ(renderer.frameStats().drawCalls, c.expectedDrawCalls);
  // Merging saves draw calls, not triangles: each quad counts two however it was batched.
  EXPECT_EQ(renderer.frameStats().triangles, 2 * c.quads);
}

INSTANTIATE_TEST_SUITE_P(SdlRenderer, Batching,
                         ::testing::Values(BatchCase{"OneTexture", 10, false, false, 1},
                                           BatchCase{"AlternatingTextures", 10, true, false, 10},
                                           BatchCase{"AlternatingBlendModes", 10, false, true, 10}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SdlRendererTest, ClipAndTargetChangesCloseTheBatch) {
  submitQuad(renderer, white.get(), BlendMode::Alpha, rectQuad(0, 0, 4, 4, {255, 255, 255, 255}));
  // Both quads share texture and blend mode and would merge into one call. The clip between them
  // applies only to the second, so the first must be drawn before it changes.
  renderer.setClip(Rect(0, 0, 8, 8));
  submitQuad(renderer, white.get(), BlendMode::Alpha, rectQuad(0, 0, 4, 4, {255, 255, 255, 255}));
  renderer.flush();
  EXPECT_EQ(renderer.frameStats().drawCalls, 2);
}

TEST_F(SdlRendererTest, UntexturedTrianglesUseTheVertexColour) {
  renderer.clear(kOpaqueBlack);
  submitQuad(renderer, nullptr, BlendMode::Alpha, rectQuad(0, 0, 64, 64, {10, 200, 30, 255}));
  EXPECT_EQ(drawn().pixel(30, 30), (Color4B{10, 200, 30, 255}));
}

TEST_F(SdlRendererTest, DropsSubmissionsWithIndicesOutsideTheVertices) {
  renderer.clear(kOpaqueBlack);
  const auto q = rectQuad(0, 0, 64, 64, {255, 255, 255, 255});
  // The quad has vertices 0 to 3, so index 4 is one past the end.
  const std::array<int, 3> outOfRange{0, 1, 4};
  // Both indices are valid here, but two of them do not make up a whole triangle.
  const std::array<int, 2> notATriangle{0, 1};
  renderer.submit(white.get(), BlendMode::Alpha, q.vertices, outOfRange);
  renderer.submit(white.get(), BlendMode::Alpha, q.vertices, notATriangle);
  EXPECT_EQ(drawn().pixel(30, 30), kOpaqueBlack);
  // The black pixel alone would not tell a dropped submission from one drawn invisibly; the count
  // shows nothing reached SDL.
  EXPECT_EQ(renderer.frameStats().drawCalls, 0);
}

// A screen drawn by the renderer named by the parameter: "software"
// (headless) or "opengl", whose pictures go up in their own byte order.
class PictureUploadTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    testing::useDisplayFor(GetParam(), display_);
    // A skip inside the helper returns only from the helper, so it has to be checked for here
    // before a platform is made without its display.
    if (IsSkipped()) return;
    platform_ = std::make_unique<HeadlessPlatform>(32, 32, GetParam() == "software" ? "" : GetParam());
  }
  // Textures made in a test are locals of its body, so they are gone before the platform and its
  // renderer go here.
  void TearDown() override { platform_.reset(); }

  Renderer& renderer() { return platform_->renderer(); }

 private:
  std::optional<gem::testing::ScopedDisplayUse> display_;  // before the platform, gone after it
  std::unique_ptr<HeadlessPlatform> platform_;
};

INSTANTIATE_TEST_SUITE_P(Renderers, PictureUploadTest, testing::kRenderDrivers, testing::renderDriverName);

// Each channel lands in its place, and only a picture opaque everywhere is
// copied instead of blended: one opaque pixel does not make it so.
TEST_P(PictureUploadTest, APictureAtItsOwnSizeShowsItsColoursBlendedOverTheScreen) {
  constexpr Color4B kScreen{40, 60, 80, 255};
  struct Case {
    const char* what;
    Color4B colour;        // of the picture, but for its top left pixel
    Color4B corner;        // its top left pixel
    Color4B shownMiddle;   // over kScreen
  };
  const Case cases[] = {
      {"opaque", {250, 120, 10, 255}, {0, 0, 255, 255}, {250, 120, 10, 255}},
      {"translucent with an opaque corner", {10, 200, 240, 128}, {255, 0, 0, 255}, {25, 130, 160, 255}},
      {"transparent with an opaque corner", {255, 0, 0, 0}, {0, 255, 0, 255}, kScreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image picture = solidImage(16, 16, c.colour);
    testing::setPixel(picture, 0, 0, c.corner);
    const auto texture = renderer().createTexture(picture);
    ASSERT_NE(texture, nullptr);
    renderer().clear(kScreen);
    // The quad has the picture's own size, so texels and pixels match one to one: (8, 8) shows the
    // corner texel, (16, 16) one of the rest, and (4, 4) lies outside.
    submitQuad(renderer(), texture.get(), BlendMode::Alpha, rectQuad(8, 8, 16, 16, {255, 255, 255, 255}));
    const Image image = renderer().readPixels();
    renderer().present();
    EXPECT_TRUE(colourNear(image.pixel(16, 16), c.shownMiddle));
    EXPECT_EQ(image.pixel(8, 8), c.corner);
    EXPECT_EQ(image.pixel(4, 4), kScreen);
  }
}

// A picture made to wait is refused at once when it is larger than the
// renderer's textures can be, as one made at once is, so that the texture
// cache shows its checker instead of a picture that would never draw.
TEST_P(PictureUploadTest, APictureTooLargeForTheRendererIsRefusedAtOnceEitherWay) {
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(static_cast<SdlRenderer&>(renderer()).sdlRenderer(), &info), 0);
  if (info.max_texture_width <= 0) GTEST_SKIP() << "the renderer sets no limit to its textures";
  const int widest = info.max_texture_width;
  // This gives back a function that makes the row, as the deferred call wants; the immediate call
  // runs it on the spot. One pixel of height keeps even the widest picture small.
  const auto whiteRow = [](int width) { return [width] { return solidImage(width, 1, {255, 255, 255, 255}); }; };
  EXPECT_EQ(renderer().createTexture(whiteRow(widest + 1)()), nullptr);
  EXPECT_EQ(renderer().createTextureWhenDrawn(widest + 1, 1, whiteRow(widest + 1)), nullptr);
  // The limit itself is still allowed, so the refusal starts exactly one pixel beyond it.
  EXPECT_NE(renderer().createTextureWhenDrawn(widest, 1, whiteRow(widest)), nullptr);
}

TEST_F(SdlRendererTest, RefusesEmptyTexturesAndTargets) {
  EXPECT_EQ(renderer.createTexture(Image{}), nullptr);
  // A 2 x 2 picture needs 16 bytes and this one has 3; uploading it would read past the end of its
  // pixels.
  EXPECT_EQ(renderer.createTexture(Image{2, 2, {1, 2, 3}}), nullptr);
  EXPECT_EQ(renderer.createTarget(0, 10), nullptr);
}

}  // namespace
}  // namespace engine
