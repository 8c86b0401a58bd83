// Dropping submissions that cannot show: through the real software
// renderer, a quad drawn through the draw context leaves exactly the pixels
// it leaves when handed to the renderer directly, whether it is dropped or
// not; and the quads that cannot show (transparent, of no area, outside the
// target or the clip) never reach the renderer.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/draw_context.hpp"
#include "engine/core/draw_culling.hpp"
#include "engine/platform/headless_platform.hpp"
#include "tests/engine_platform/drawing_helpers.hpp"

namespace engine {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr Color4B kBackground{10, 20, 30, 255};

// One quad and whether the draw context should pass it on to the renderer. The blend mode belongs
// to the case because it decides whether a transparent colour still changes pixels.
struct QuadCase {
  const char* what;
  Rect rect;  // target pixels
  float degrees;
  Color4B colour;
  BlendMode blend;
  bool reachesRenderer;
};

// The cases sit close to the limits. From -9.5 a width of 10 still reaches 0.5 pixels into the
// target, while from -20 a width of 18 ends 2 pixels short of it. Alpha 0 is dropped for Alpha and
// Additive, which add nothing then, but not for None, which overwrites the pixels with the
// transparent colour.
const QuadCase kCases[] = {
    {"inside", {5, 5, 10, 8}, 0, {200, 90, 40, 255}, BlendMode::Alpha, true},
    {"faint", {5, 5, 10, 8}, 0, {200, 90, 40, 1}, BlendMode::Alpha, true},
    {"turned across the corner", {-6, -6, 12, 12}, 30, {200, 90, 40, 200}, BlendMode::Alpha, true},
    {"half a pixel over the left edge", {-9.5f, 3, 10, 4}, 0, {255, 255, 255, 255}, BlendMode::Alpha, true},
    {"over the right edge", {kWidth - 0.6f, 3, 5, 4}, 0, {255, 255, 255, 255}, BlendMode::Additive, true},
    {"under a pixel wide", {7.2f, 7.2f, 0.3f, 0.3f}, 0, {255, 255, 255, 255}, BlendMode::Alpha, true},
    {"transparent copy", {5, 5, 10, 8}, 0, {200, 90, 40, 0}, BlendMode::None, true},
    {"transparent blend", {5, 5, 10, 8}, 0, {200, 90, 40, 0}, BlendMode::Alpha, false},
    {"transparent glow", {5, 5, 10, 8}, 0, {200, 90, 40, 0}, BlendMode::Additive, false},
    {"no width", {5, 5, 0, 8}, 0, {200, 90, 40, 255}, BlendMode::Alpha, false},
    {"left of the target", {-20, 5, 18, 8}, 0, {200, 90, 40, 255}, BlendMode::Alpha, false},
    {"below the target", {5, kHeight + 1.5f, 10, 8}, 0, {200, 90, 40, 255}, BlendMode::Alpha, false},
};

// The quad's corners in target pixels, turned about its centre.
testing::Quad cornersOf(const QuadCase& quad) {
  // The transforms act from right to left: the centre moves to the origin, the quad turns there,
  // then it moves back. The corners follow the outline, which the shared indices rely on.
  const Rect& r = quad.rect;
  const AffineTransform turn = AffineTransform::translation({r.midX(), r.midY()}) *
                               AffineTransform::rotation(quad.degrees) *
                               AffineTransform::translation({-r.midX(), -r.midY()});
  return testing::quad({turn.apply(Vec2{r.minX(), r.minY()}), turn.apply(Vec2{r.maxX(), r.minY()}),
                        turn.apply(Vec2{r.maxX(), r.maxY()}), turn.apply(Vec2{r.minX(), r.maxY()})},
                       quad.colour);
}

class DrawCulling : public ::testing::Test {
 protected:
  // Draws one quad on a fresh background, by either path, and returns the pixels. The counters are
  // reset after the clear so that they cover the quad alone, and the flush comes before reading so
  // that batched drawing has reached the pixels.
  Image drawn(const testing::Quad& corners, BlendMode blend, bool throughContext) {
    Renderer& renderer = platform.renderer();
    renderer.setTarget(nullptr);
    renderer.clear(kBackground);
    renderer.resetFrameStats();
    if (throughContext) {
      // Identity transforms keep the vertices as target pixels, so both paths receive the same
      // positions.
      DrawContext context(renderer, AffineTransform::identity());
      context.drawTriangles(nullptr, blend, corners.vertices, corners.kIndices, AffineTransform::identity());
    } else {
      testing::submitQuad(renderer, nullptr, blend, corners);
    }
    renderer.flush();
    return renderer.readPixels();
  }

  HeadlessPlatform platform{kWidth, kHeight};
};

TEST_F(DrawCulling, ADroppedQuadWouldHaveLeftNoMarkAndADrawnOneIsDrawnAsBefore) {
  for (const QuadCase& quad : kCases) {
    SCOPED_TRACE(quad.what);
    const testing::Quad corners = cornersOf(quad);
    const Image direct = drawn(corners, quad.blend, false);
    // The culled drawing must come second: each call resets the counters, and the draw calls
    // checked next have to be those of the path through the context.
    const Image culled = drawn(corners, quad.blend, true);
    EXPECT_EQ(platform.renderer().frameStats().drawCalls, quad.reachesRenderer ? 1 : 0);
    EXPECT_TRUE(culled.rgba == direct.rgba) << "the pixels differ from an undropped drawing";
  }
}

TEST_F(DrawCulling, AQuadOutsideTheClipIsDroppedAndOneCrossingItIsDrawn) {
  Renderer& renderer = platform.renderer();
  renderer.resetFrameStats();
  DrawContext context(renderer, AffineTransform::identity());
  // Both quads lie inside the 40 x 30 target, so the clip alone decides. One starts at 20, beyond
  // the clip's edge at 10; the other spans 8 to 13 and shares 8 to 10 with it.
  context.pushClip(Rect(0, 0, 10, 10), AffineTransform::identity());
  const QuadCase outside{"", {20, 20, 5, 5}, 0, {255, 255, 255, 255}, BlendMode::Alpha, false};
  const QuadCase crossing{"", {8, 8, 5, 5}, 0, {255, 255, 255, 255}, BlendMode::Alpha, true};
  context.drawTriangles(nullptr, BlendMode::Alpha, cornersOf(outside).vertices, testing::Quad::kIndices,
                        AffineTransform::identity());
  // Flushing before each count matters, since a quad still waiting in a batch would not show up as
  // a draw call. The counters are not reset in between, so the final 1 belongs to the crossing
  // quad.
  renderer.flush();
  EXPECT_EQ(renderer.frameStats().drawCalls, 0);
  context.drawTriangles(nullptr, BlendMode::Alpha, cornersOf(crossing).vertices, testing::Quad::kIndices,
                        AffineTransform::identity());
  renderer.flush();
  EXPECT_EQ(renderer.frameStats().drawCalls, 1);
  context.popClip();
}

TEST(MayCoverPixels, NothingToDrawCoversNothingAndAnUnreadablePositionIsDrawn) {
  const Rect bounds(0, 0, 10, 10);
  EXPECT_FALSE(mayCoverPixels({}, BlendMode::Alpha, bounds));
  // Comparisons with NaN are false, so a bounds check cannot prove such a triangle to be outside.
  // The answer has to lean towards drawing. The vertices are opaque, so transparency does not
  // decide here.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Vertex> unreadable{{{nan, 0}, {}, {255, 255, 255, 255}},
                                       {{5, 5}, {}, {255, 255, 255, 255}},
                                       {{0, 5}, {}, {255, 255, 255, 255}}};
  EXPECT_TRUE(mayCoverPixels(unreadable, BlendMode::Alpha, bounds));
}

}  // namespace
}  // namespace engine
