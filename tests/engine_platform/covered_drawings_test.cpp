// Drawings that a later plain copy overwrites whole are dropped, and only
// those: not one that reaches a pixel past the copy (edges at fractions
// count only their whole pixels; pixels past the screen's edges or outside
// the drawing's own clip do not count), not under a copy that blends, is
// clipped or turned, not a clear, and not one that spans two quads of a
// copy; a drawing of several quads goes when each lies inside one. The
// rows that plain copies overwrite from edge to edge are whole rows,
// merged. On
// the headless renderer a dropped drawing is neither drawn nor counted.
#include "engine/render/covered_drawings.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/headless_platform.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "tests/engine_platform/drawing_helpers.hpp"

namespace engine {
namespace {

// Builds small lists of drawings in drawing order and checks which ones survive
// dropCoveredDrawings and which rows rowsOverwrittenWhole reports. The helpers make one-quad
// drawings and vary them by clip, shape or a second quad, and two tables run them through the
// functions without a renderer. The last test draws on the headless renderer instead, and compares
// the pixels and statistics of a frame with and without a hidden picture.
SdlDrawing rectangle(float left, float top, float right, float bottom, BlendMode blend) {
  SdlDrawing drawing;
  drawing.blend = blend;
  drawing.vertices = {{{left, top}, {255, 255, 255, 255}, {0, 0}},
                      {{right, top}, {255, 255, 255, 255}, {1, 0}},
                      {{right, bottom}, {255, 255, 255, 255}, {1, 1}},
                      {{left, bottom}, {255, 255, 255, 255}, {0, 1}}};
  // Two triangles that share the diagonal from top left to bottom right; joined() repeats this
  // pattern for its second quad.
  drawing.indices = {0, 1, 2, 0, 2, 3};
  return drawing;
}

SdlDrawing clearing() {
  SdlDrawing drawing;
  drawing.clears = true;
  return drawing;
}

SdlDrawing clipped(SdlDrawing drawing) {
  drawing.clip = SDL_Rect{0, 0, 50, 50};
  return drawing;
}

SdlDrawing turned(SdlDrawing drawing) {
  // Vertex 1 is the top right corner. Lowering it alone slopes the top edge, so the quad is no
  // longer an upright rectangle.
  drawing.vertices[1].position.y += 3;
  return drawing;
}

// `upper` and `lower` in one drawing, quad after quad.
SdlDrawing joined(SdlDrawing upper, const SdlDrawing& lower) {
  // Both arguments must hold a single quad: the added indices are 0, 1, 2, 0, 2, 3 shifted by the
  // four vertices of `upper`. Blend and clip of the result are those of `upper`.
  upper.vertices.insert(upper.vertices.end(), lower.vertices.begin(), lower.vertices.end());
  upper.indices.insert(upper.indices.end(), {4, 5, 6, 4, 6, 7});
  return upper;
}

// Two quads, one above the other, in one drawing.
SdlDrawing twoBands() {
  // The bands meet at row 16 without a gap, so a picture over rows 4 to 28 is covered by both
  // together but by neither alone.
  return joined(rectangle(0, 0, 100, 16, BlendMode::None), rectangle(0, 16, 100, 32, BlendMode::None));
}

const SDL_Rect kPhoneScreen{0, 0, 640, 1136};

struct CoverCase {
  const char* what;
  std::vector<SdlDrawing> drawings;
  std::vector<std::size_t> kept;  // indices of the drawings left, in order
};

TEST(CoveredDrawings, OnlyWhatALaterPlainCopyOverwritesWholeIsDropped) {
  const SdlDrawing cover = rectangle(10, 20, 110, 80, BlendMode::None);
  const SdlDrawing inside = rectangle(10, 20, 110, 80, BlendMode::Alpha);
  // A picture's edges count outwards and a copy's inwards. A picture ending at 110.2 touches
  // column 110, which a copy ending at 110 leaves free; a picture from 10.6 starts in column 10,
  // while a copy from 10.5 is whole only from column 11. The screen and the picture's own clip are
  // applied first: rows 928 to 1144 shrink to 1136, so a copy down to 1136 hides them and one down
  // to 1135 does not. Likewise an 80 x 80 picture clipped to 50 x 50 needs a copy 50 wide, not 49.
  const CoverCase cases[] = {
      {"a picture inside a later plain copy", {clearing(), inside, cover}, {0, 2}},
      {"a picture a pixel past it", {clearing(), rectangle(10, 20, 110.2f, 80, BlendMode::Alpha), cover}, {0, 1, 2}},
      {"under a copy that blends", {inside, rectangle(10, 20, 110, 80, BlendMode::Alpha)}, {0, 1}},
      {"under a clipped copy", {inside, clipped(cover)}, {0, 1}},
      {"under a turned copy", {inside, turned(cover)}, {0, 1}},
      {"a copy whose edges lie at fractions covers only its whole pixels",
       {rectangle(10.6f, 20, 50, 40, BlendMode::Alpha), rectangle(10.5f, 19.5f, 110.5f, 80.5f, BlendMode::None)},
       {0, 1}},
      {"a clear under a copy of the whole screen", {clearing(), rectangle(0, 0, 640, 1136, BlendMode::None)}, {0, 1}},
      {"a picture within one quad of a copy", {rectangle(5, 2, 90, 14, BlendMode::Alpha), twoBands()}, {1}},
      {"a picture across two quads of a copy", {rectangle(5, 4, 90, 28, BlendMode::Alpha), twoBands()}, {0, 1}},
      {"two bands, each within one quad of a copy",
       {joined(rectangle(5, 2, 90, 14, BlendMode::Alpha), rectangle(5, 16, 90, 30, BlendMode::Alpha)), twoBands()},
       {1}},
      {"two bands, one of them past a copy",
       {joined(rectangle(5, 2, 90, 14, BlendMode::Alpha), rectangle(5, 16, 90, 33, BlendMode::Alpha)), twoBands()},
       {0, 1}},
      {"a picture under a copy drawn before it", {cover, inside}, {0, 1}},
      {"a picture past the screen's edges under a copy up to them",
       {rectangle(-1, 928, 641, 1144, BlendMode::Alpha), rectangle(-704, 928, 1344, 1136, BlendMode::None)},
       {1}},
      {"a picture past the screen's bottom under a copy a row short of it",
       {rectangle(-1, 928, 641, 1144, BlendMode::Alpha), rectangle(-704, 928, 1344, 1135, BlendMode::None)},
       {0, 1}},
      {"a picture whose clip keeps it inside a copy",
       {clipped(rectangle(0, 0, 80, 80, BlendMode::Alpha)), rectangle(0, 0, 50, 50, BlendMode::None)},
       {1}},
      {"a picture whose clip reaches a column past a copy",
       {clipped(rectangle(0, 0, 80, 80, BlendMode::Alpha)), rectangle(0, 0, 49, 50, BlendMode::None)},
       {0, 1}},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Works on a copy, because the call rearranges the list in place and c.drawings is still
    // needed to look up the expected survivors.
    std::vector<SdlDrawing> drawings = c.drawings;
    const std::size_t left = dropCoveredDrawings(drawings, drawings.size(), kPhoneScreen);
    EXPECT_EQ(left, c.kept.size());
    // A wrong count skips only this case, and keeps the loop below from indexing past the end of
    // c.kept.
    if (left != c.kept.size()) continue;
    for (std::size_t i = 0; i < left; ++i) {
      const SdlDrawing& expected = c.drawings[c.kept[i]];
      // Survivors are told apart by these fields: a clear has no indices, one quad has 6, two have
      // 12, and blend separates a copy from a picture of the same shape.
      EXPECT_EQ(drawings[i].clears, expected.clears) << "drawing " << i;
      EXPECT_EQ(drawings[i].blend, expected.blend) << "drawing " << i;
      EXPECT_EQ(drawings[i].indices, expected.indices) << "drawing " << i;
    }
  }
}

// A span includes its top row and excludes its bottom one: {11, 30} is rows 11 to 29.
struct RowsCase {
  const char* what;
  std::vector<SdlDrawing> drawings;
  std::vector<RowSpan> rows;
};

TEST(CoveredDrawings, RowsOverwrittenWholeAreThoseOfPlainCopiesFromEdgeToEdge) {
  // From 10.5 to 30.5, rows 10 and 30 are only half overwritten, which leaves {11, 30}. In the
  // last case 10-20 and 20-30 touch and become 10-30, 50-60 and 55-70 overlap and become 50-70,
  // and the result is sorted by top although 50 came first.
  const RowsCase cases[] = {
      {"a copy past both edges", {rectangle(-704, 928, 1344, 1144, BlendMode::None)}, {{928, 1144}}},
      {"a copy a pixel short of the right edge", {rectangle(0, 928, 639, 1136, BlendMode::None)}, {}},
      {"a copy that blends", {rectangle(0, 928, 640, 1136, BlendMode::Alpha)}, {}},
      {"edges at fractions give only whole rows", {rectangle(0, 10.5f, 640, 30.5f, BlendMode::None)}, {{11, 30}}},
      {"touching and overlapping copies merge, in order",
       {rectangle(0, 50, 640, 60, BlendMode::None), rectangle(0, 10, 640, 20, BlendMode::None),
        rectangle(0, 20, 640, 30, BlendMode::None), rectangle(0, 55, 640, 70, BlendMode::None)},
       {{10, 30}, {50, 70}}},
  };
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the width is passed, so spans are not cut at the screen's bottom: the first case keeps
    // 1144.
    const std::vector<RowSpan> rows = rowsOverwrittenWhole(c.drawings, 640);
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].top, c.rows[i].top) << "span " << i;
      EXPECT_EQ(rows[i].bottom, c.rows[i].bottom) << "span " << i;
    }
  }
}

TEST(CoveredDrawings, TheRendererNeitherDrawsNorCountsADroppedDrawing) {
  HeadlessPlatform platform(80, 60);
  Renderer& renderer = platform.renderer();
  const auto opaque = renderer.createTexture(testing::opaqueNoisyPicture(40, 30));
  const auto stone = renderer.createTexture(testing::noisyPicture(10, 10));
  const Color4B untinted{255, 255, 255, 255};
  const auto frame = [&](bool withStone) {
    renderer.resetFrameStats();
    renderer.clear({0, 0, 0, 255});
    if (withStone) {
      testing::submitQuad(renderer, stone.get(), BlendMode::Alpha, testing::rectQuad(12, 8, 10, 10, untinted));
    }
    // Submitted with Alpha, yet the picture is opaque and untinted, so it has to count as a plain
    // copy for the stone, at 12..22 x 8..18 inside 10..50 x 5..35, to be dropped.
    testing::submitQuad(renderer, opaque.get(), BlendMode::Alpha, testing::rectQuad(10, 5, 40, 30, untinted));
    Image pixels = renderer.readPixels();
    renderer.present();
    return pixels;
  };
  const Image withoutStone = frame(false);
  // This has to be the last frame drawn, since the statistics checked below are those of the frame
  // with the stone.
  EXPECT_TRUE(frame(true).rgba == withoutStone.rgba);
  EXPECT_EQ(renderer.frameStats().drawCalls, 1) << "the stone went to the backend";
  // The clear counts 4800 pixels and the opaque picture 1200; a drawn stone would add 100 to these
  // 6000. The clear adds pixels but no draw call.
  EXPECT_DOUBLE_EQ(renderer.frameStats().pixelsDrawn, 80.0 * 60.0 + 40.0 * 30.0);
}

}  // namespace
}  // namespace engine
