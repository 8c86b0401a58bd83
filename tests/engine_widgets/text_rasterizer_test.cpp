/*
 * Draws short strings with a real font and judges the pictures by size, alpha and colour, or by
 * comparing them with another drawing, so no stored images are needed. The draws within one
 * fixture test share a font cache, and each test starts with a new one. The last two tests ask the
 * cache directly; failures come back as an error text beside a null font or an empty picture.
 */
#include "engine/widgets/text_rasterizer.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/widgets/font_cache.hpp"

namespace engine {
namespace {

// The font has to be installed at exactly this path. Nothing skips the tests that need it when it
// is absent.
constexpr const char* kFont = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf";
const Color4B kWhite{255, 255, 255, 255};
const Color4B kBrown{139, 78, 35, 255};

TextStyle style(int pointSize, int outlineWidth = 0, TextAlignment alignment = TextAlignment::Center) {
  TextStyle s;
  s.fontPath = kFont;
  s.pointSize = pointSize;
  s.colour = kWhite;
  s.outlineColour = kBrown;
  s.outlineWidth = outlineWidth;
  s.alignment = alignment;
  return s;
}

class TextRasterizer : public ::testing::Test {
 protected:
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value, so after an
  // error the test goes on with whatever picture came back. The explicit move is needed since a
  // member of a local is not moved on return by itself.
  Image draw(const TextStyle& s, std::string_view text) {
    RasterizedText result = rasterizeText(fonts_, s, text);
    EXPECT_EQ(result.error, "");
    return std::move(result.image);
  }

  FontCache fonts_;
};

// Leftmost and rightmost columns with any ink in rows [top, bottom).
std::pair<int, int> inkColumns(const Image& image, int top, int bottom) {
  // With no ink in the rows these start values remain, and left comes out greater than right.
  int left = image.width, right = -1;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y).a > 0) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return {left, right};
}

TEST_F(TextRasterizer, PictureSizeFollowsTheTextItsLinesAndTheOutline) {
  const Image word = draw(style(30), "Hello");
  EXPECT_GT(word.width, 30);
  EXPECT_GE(word.height, 30);
  EXPECT_LT(word.height, 60);
  EXPECT_EQ(word.rgba.size(), static_cast<std::size_t>(word.width * word.height * 4));

  const Image outlined = draw(style(30, 2), "Hello");
  // An outline of 2 adds 2 pixels on each side, so 4 in both directions.
  EXPECT_EQ(outlined.width, word.width + 4);
  EXPECT_EQ(outlined.height, word.height + 4);

  const Image twice = draw(style(30), "HelloHello");
  EXPECT_NEAR(twice.width, 2 * word.width, 3);

  const Image twoLines = draw(style(30), "Hello\nHello");
  EXPECT_EQ(twoLines.width, word.width);
  EXPECT_GT(twoLines.height, word.height * 3 / 2);
  EXPECT_LT(twoLines.height, word.height * 5 / 2);
  // The carriage return must leave no glyph or extra width behind: the pixels match those of a
  // plain line feed.
  EXPECT_EQ(draw(style(30), "Hello\r\nHello").rgba, twoLines.rgba);
}

TEST_F(TextRasterizer, TheOutlineSurroundsTheGlyphsInItsOwnColour) {
  // A row through the middle of an "I" crosses outline, fill and outline again, so its first and
  // last opaque pixels must be brown with white between them.
  const Image image = draw(style(40, 3), "I");
  const int middle = image.height / 2;
  int firstOpaque = -1, lastOpaque = -1;
  int whitePixels = 0;
  for (int x = 0; x < image.width; ++x) {
    const Color4B p = image.pixel(x, middle);
    if (p.a == 255) {
      firstOpaque = firstOpaque < 0 ? x : firstOpaque;
      lastOpaque = x;
    }
    whitePixels += p == kWhite ? 1 : 0;
  }
  // Stops here if nothing opaque was found, before -1 is used as a pixel column.
  ASSERT_GE(firstOpaque, 0);
  EXPECT_EQ(image.pixel(firstOpaque, middle), kBrown);
  EXPECT_EQ(image.pixel(lastOpaque, middle), kBrown);
  EXPECT_GT(whitePixels, 3);
  EXPECT_EQ(image.pixel(0, 0).a, 0);
}

TEST_F(TextRasterizer, PlainTextHasStraightAlphaEdges) {
  const Image image = draw(style(24), "Gem 42%");
  int partial = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Color4B p = image.pixel(x, y);
      if (p.a > 0) {
        // Even a partly covered pixel keeps the full text colour, and only alpha carries the
        // coverage. Premultiplied output would fail: half covered white would be about (128, 128,
        // 128).
        ASSERT_EQ((Color4B{p.r, p.g, p.b, 255}), kWhite) << "at " << x << ", " << y;
      }
      partial += p.a > 0 && p.a < 255 ? 1 : 0;
    }
  }
  // Makes sure there were soft edge pixels for the loop to check.
  EXPECT_GT(partial, 10);
}

TEST_F(TextRasterizer, ChangedTextGivesADifferentPictureAndTheSameTextTheSame) {
  const Image twelve = draw(style(35, 1), "12");
  // The second draw finds its font already in the cache, which must not change a single pixel.
  EXPECT_EQ(draw(style(35, 1), "12").rgba, twelve.rgba);
  EXPECT_NE(draw(style(35, 1), "13").rgba, twelve.rgba);
}

TEST_F(TextRasterizer, LinesAlignAgainstTheWidestLine) {
  struct Case {
    TextAlignment alignment;
    int expectedCentreEighths;  // where the short line's ink sits, in eighths of the width
  };
  // The short line takes one seventh of the width, so its centre is at 1/14, or 0.6 eighths, on
  // the left, at 4 in the middle and at 7.4 on the right. The tolerance of 1 covers this and the
  // integer division.
  const Case cases[] = {{TextAlignment::Left, 1}, {TextAlignment::Center, 4}, {TextAlignment::Right, 7}};
  for (const Case& c : cases) {
    const Image image = draw(style(30, 0, c.alignment), "W\nWWWWWWW");
    // The top third of a two-line picture lies within the first line, so the long line adds no
    // ink.
    const auto [left, right] = inkColumns(image, 0, image.height / 3);
    // The centre is (left + right) / 2, and times 8 for eighths that makes 4. Ink from 240 to 279
    // in a width of 280 gives 519 * 4 / 280 = 7.
    const int centreEighths = (left + right) * 4 / image.width;
    EXPECT_NEAR(centreEighths, c.expectedCentreEighths, 1) << static_cast<int>(c.alignment);
  }
}

TEST_F(TextRasterizer, AWrapWidthBreaksBeforeTheWordThatWouldOverflow) {
  const int firstTwoWords = draw(style(30), "one two").width;
  TextStyle wrapped = style(30);
  // Exactly as wide as the first two words, so this also checks that a line that just fits is not
  // broken.
  wrapped.wrapWidth = firstTwoWords;
  EXPECT_EQ(draw(wrapped, "one two three").rgba, draw(style(30), "one two\nthree").rgba);
  // No word fits into one pixel, yet each gets a line of its own and is neither dropped nor split.
  wrapped.wrapWidth = 1;
  EXPECT_EQ(draw(wrapped, "one two three").rgba, draw(style(30), "one\ntwo\nthree").rgba);
}

TEST_F(TextRasterizer, TextWithoutVisibleLinesGivesAnEmptyPicture) {
  // Having nothing to draw is not an error: draw also expects the error text to be empty.
  EXPECT_TRUE(draw(style(30), "").empty());
  EXPECT_TRUE(draw(style(30, 2), "\n\n").empty());
}

TEST_F(TextRasterizer, TextTooLargeForAPictureIsAnError) {
  // Even at 50 pixels per letter this line would be a million pixels wide.
  const RasterizedText result = rasterizeText(fonts_, style(100), std::string(20000, 'W'));
  EXPECT_NE(result.error.find("too large"), std::string::npos) << result.error;
  EXPECT_TRUE(result.image.empty());
}

TEST(FontCache, HandsOutOneFontPerFileSizeAndOutline) {
  FontCache fonts;
  const FontLookup plain = fonts.find(kFont, 30);
  ASSERT_NE(plain.font, nullptr) << plain.error;
  // Leaving out the outline means 0, so both calls must give the same font object, not just an
  // equal one.
  EXPECT_EQ(fonts.find(kFont, 30, 0).font, plain.font);
  const FontLookup outlined = fonts.find(kFont, 30, 1);
  EXPECT_NE(outlined.font, plain.font);
  EXPECT_EQ(fonts.find(kFont, 30, 1).font, outlined.font);
  EXPECT_NE(fonts.find(kFont, 31).font, plain.font);
}

TEST(FontCache, UnusableFontsAreClearErrors) {
  const std::string notAFont = ::testing::TempDir() + "not_a_font.ttf";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // cache opens the file.
  std::ofstream(notAFont) << "these bytes are no font";
  struct Case {
    std::string path;
    int pointSize;
    int outlineWidth;
    std::string mentioned;
  };
  // Each row breaks one thing, and the error has to name it: the path, the point size or the
  // outline.
  const Case cases[] = {
      {"/no/such/dir/IMPACT.TTF", 35, 1, "/no/such/dir/IMPACT.TTF"},
      {notAFont, 35, 0, "not_a_font.ttf"},
      {kFont, 0, 0, "point size"},
      {kFont, 5000, 0, "point size"},
      {kFont, 35, -1, "outline"},
  };
  FontCache fonts;
  for (const Case& c : cases) {
    const FontLookup lookup = fonts.find(c.path, c.pointSize, c.outlineWidth);
    EXPECT_EQ(lookup.font, nullptr) << c.path;
    EXPECT_NE(lookup.error.find(c.mentioned), std::string::npos) << lookup.error;

    TextStyle s = style(c.pointSize, c.outlineWidth);
    s.fontPath = c.path;
    // The same request goes to the same cache again, so a failed lookup must not be remembered as
    // a usable font. The rasterizer has to pass the error on with an empty picture.
    const RasterizedText text = rasterizeText(fonts, s, "AD");
    EXPECT_FALSE(text.error.empty()) << c.path;
    EXPECT_TRUE(text.image.empty());
  }
}

}  // namespace
}  // namespace engine
