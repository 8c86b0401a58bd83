/*
 * Turns styled text into one RGBA picture. rasterizeText looks up the faces, breaks the text into
 * lines, checks the size, renders each line to alpha coverage and composes the coverages in
 * colour. Coverage carries no colour, so the style's colours enter only while blending. A step
 * that fails fills the error string and ends the work with no picture. The size check has to come
 * before rendering, and its line count must be at least one, which breakIntoLines provides.
 */
#include "engine/widgets/text_rasterizer.hpp"

// Sections: glyph coverage from the TrueType library, straight-alpha
// compositing, line layout, the rasterizer.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/widgets/font_face.hpp"
#include "engine/widgets/text_lines.hpp"

namespace engine {
namespace {

// Larger pictures are refused: no texture could hold them.
constexpr long long kLargestPictureSide = 8192;

// ---- Glyph coverage ---------------------------------------------------------------

// Index of pixel (x, y) in a row-major grid `width` pixels wide.
std::size_t cellIndex(int width, int x, int y) {
  // Both factors are widened before multiplying, so the product is not limited to the range of
  // int.
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// How much of each pixel the glyphs of one line cover, 0..255.
struct Coverage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;

  // Unchecked: x and y must lie inside width and height.
  std::uint8_t at(int x, int y) const { return alpha[cellIndex(width, x, y)]; }
};

// Expects 32-bit ARGB8888 pixels, where alpha is the top byte: 0x80FFFFFF >> 24 gives 128. Rows
// are found through pitch, since a surface may pad them beyond width * 4 bytes.
Coverage coverageOf(SDL_Surface& surface) {
  Coverage coverage{surface.w, surface.h, {}};
  coverage.alpha.reserve(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h));
  const auto* bytes = static_cast<const std::uint8_t*>(surface.pixels);
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      coverage.alpha.push_back(static_cast<std::uint8_t>(row[x] >> 24));
    }
  }
  return coverage;
}

// Renders white glyphs anti-aliased and keeps their alpha.
std::optional<Coverage> renderCoverage(const Font& font, const std::string& line, std::string& error) {
  SurfacePointer rendered(TTF_RenderUTF8_Blended(font.handle(), line.c_str(), SDL_Color{255, 255, 255, 255}),
                          &SDL_FreeSurface);
  // coverageOf reads ARGB8888 only, so other formats are converted. The conversion runs before
  // reset frees the old surface, and a failed one leaves null, which the check below reports like
  // a failed rendering.
  if (rendered && rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    rendered.reset(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  }
  if (!rendered) {
    error = std::string("cannot draw \"") + line + "\": " + TTF_GetError();
    return std::nullopt;
  }
  return coverageOf(*rendered);
}

// ---- Straight-alpha compositing -----------------------------------------------------

std::uint8_t toByte(float unit) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

// `colour` at `coverage` over the pixel at `target`, all straight alpha.
void blendOver(std::uint8_t* target, Color4B colour, std::uint8_t coverage) {
  // The share of the new colour and what it leaves of the old pixel. Opaque white under black with
  // alpha 128 at full coverage: source is 0.502, below 0.498, so the channels become 127 and alpha
  // stays 255.
  const float source = static_cast<float>(coverage) / 255.0f * static_cast<float>(colour.a) / 255.0f;
  const float below = static_cast<float>(target[3]) / 255.0f * (1.0f - source);
  const float alpha = source + below;
  // Both shares are zero here, and the mix below would divide by zero.
  if (alpha <= 0.0f) {
    return;
  }
  const std::uint8_t channels[] = {colour.r, colour.g, colour.b};
  for (int i = 0; i < 3; ++i) {
    // Dividing by the resulting alpha keeps the channels straight: over a transparent pixel, below
    // is 0 and the colour comes through undimmed, with only alpha carrying the coverage.
    const float mixed = (static_cast<float>(channels[i]) * source + static_cast<float>(target[i]) * below) / alpha;
    target[i] = toByte(mixed / 255.0f);
  }
  target[3] = toByte(alpha);
}

// Places the coverage with its top-left corner at (left, top); whatever falls outside the image is
// skipped, so the write below stays inside the buffer.
void drawCoverage(Image& image, const Coverage& coverage, int left, int top, Color4B colour) {
  for (int y = 0; y < coverage.height; ++y) {
    const int row = top + y;
    for (int x = 0; x < coverage.width && row >= 0 && row < image.height; ++x) {
      const int column = left + x;
      if (column < 0 || column >= image.width || coverage.at(x, y) == 0) {
        continue;
      }
      blendOver(&image.rgba[cellIndex(image.width, column, row) * 4], colour, coverage.at(x, y));
    }
  }
}

// ---- Line layout --------------------------------------------------------------------

struct RenderedLine {
  int top = 0;
  Coverage fill;
  Coverage outline;  // empty without an outline
};

// Borrowed pointers to fonts found through the FontCache; nothing here frees them.
struct Faces {
  const Font* fill = nullptr;
  const Font* outline = nullptr;  // nullptr without an outline
};

int alignedOffset(TextAlignment alignment, int lineWidth, int widest) {
  switch (alignment) {
    case TextAlignment::Left:
      break;
    case TextAlignment::Center:
      return (widest - lineWidth) / 2;
    case TextAlignment::Right:
      return widest - lineWidth;
  }
  return 0;
}

// Renders the same text once per face. A failure of either face fails the line, so an outlined
// text is not drawn with its outline missing.
std::optional<RenderedLine> renderLine(const Faces& faces, const std::string& line, int top, std::string& error) {
  RenderedLine rendered{top, {}, {}};
  auto fill = renderCoverage(*faces.fill, line, error);
  if (!fill) {
    return std::nullopt;
  }
  rendered.fill = std::move(*fill);
  if (faces.outline != nullptr) {
    auto outline = renderCoverage(*faces.outline, line, error);
    if (!outline) {
      return std::nullopt;
    }
    rendered.outline = std::move(*outline);
  }
  return rendered;
}

// The plain face is needed even with an outline, because it also supplies the measurements used
// for wrapping and line spacing.
std::optional<Faces> findFaces(FontCache& fonts, const TextStyle& style, std::string& error) {
  const FontLookup fill = fonts.find(style.fontPath, style.pointSize);
  if (fill.font == nullptr) {
    error = fill.error;
    return std::nullopt;
  }
  if (style.outlineWidth == 0) {
    return Faces{fill.font, nullptr};
  }
  const FontLookup outline = fonts.find(style.fontPath, style.pointSize, style.outlineWidth);
  if (outline.font == nullptr) {
    error = outline.error;
    return std::nullopt;
  }
  return Faces{fill.font, outline.font};
}

// The view is copied into a string because SDL_ttf needs a terminating zero, which a view does not
// guarantee.
int lineWidth(const Font& font, std::string_view line) {
  int width = 0;
  TTF_SizeUTF8(font.handle(), std::string(line).c_str(), &width, nullptr);
  return width;
}

// Pixel height of `lineCount` lines stacked line-skip apart, outline included.
int stackedHeight(const Faces& faces, std::size_t lineCount, int outline) {
  TTF_Font* font = faces.fill->handle();
  // The last line counts with its full height instead of a skip: 3 lines with skip 20, height 18
  // and outline 2 give 40 + 18 + 4 = 62. lineCount must not be 0, as the unsigned subtraction
  // would wrap.
  return static_cast<int>(lineCount - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font) + 2 * outline;
}

// Checked before drawing, so that a huge text never allocates its picture.
bool fitsInPicture(const Faces& faces, const std::vector<std::string>& lines, int outline) {
  if (static_cast<long long>(stackedHeight(faces, lines.size(), outline)) > kLargestPictureSide) {
    return false;
  }
  return std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return static_cast<long long>(lineWidth(*faces.fill, line)) + 2 * outline <= kLargestPictureSide;
  });
}

// The non-empty lines, each at its top; nullopt (and `error`) when one fails.
std::optional<std::vector<RenderedLine>> renderLines(const Faces& faces, const std::vector<std::string>& lines,
                                                     std::string& error) {
  const int lineSkip = TTF_FontLineSkip(faces.fill->handle());
  std::vector<RenderedLine> rendered;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An empty line has nothing to render but keeps its place, since tops come from the index:
    // with skip 20, "a", "" and "b" put the two rendered lines at 0 and 40.
    if (lines[i].empty()) {
      continue;
    }
    auto line = renderLine(faces, lines[i], static_cast<int>(i) * lineSkip, error);
    if (!line) {
      return std::nullopt;
    }
    rendered.push_back(std::move(*line));
  }
  return rendered;
}

// Grows the picture to hold what was really rendered, as surfaces may exceed the computed height.
// minimumHeight keeps the room of empty lines at the end, which are absent from `lines`. All
// pixels start transparent.
Image blankPicture(const std::vector<RenderedLine>& lines, int minimumHeight, int outline) {
  Image image;
  image.height = minimumHeight;
  for (const RenderedLine& line : lines) {
    image.width = std::max({image.width, line.fill.width + 2 * outline, line.outline.width});
    image.height = std::max({image.height, line.top + line.fill.height + 2 * outline, line.top + line.outline.height});
  }
  image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
  return image;
}

// Alignment compares fill widths, leaving the outline margin out on both sides of the comparison.
Image compose(const std::vector<RenderedLine>& lines, int minimumHeight, const TextStyle& style, int outline) {
  Image image = blankPicture(lines, minimumHeight, outline);
  int widest = 0;
  for (const RenderedLine& line : lines) {
    widest = std::max(widest, line.fill.width);
  }
  for (const RenderedLine& line : lines) {
    const int left = alignedOffset(style.alignment, line.fill.width, widest);
    // The outline goes first so that the fill covers its inner part. The fill moves in by the
    // outline width to sit centred in it. Without an outline the coverage is 0 by 0 and this call
    // draws nothing.
    drawCoverage(image, line.outline, left, line.top, style.outlineColour);
    drawCoverage(image, line.fill, left + outline, line.top + outline, style.colour);
  }
  return image;
}

}  // namespace

// ---- The rasterizer -----------------------------------------------------------------

RasterizedText rasterizeText(FontCache& fonts, const TextStyle& style, std::string_view text) {
  RasterizedText result;
  const auto faces = findFaces(fonts, style, result.error);
  if (!faces) {
    return result;
  }
  const int outline = faces->outline != nullptr ? style.outlineWidth : 0;
  // The lambda holds the font by reference, which is enough because breakIntoLines uses it only
  // during this call.
  const auto lines = breakIntoLines(text, style.wrapWidth,
                                    [&fill = *faces->fill](std::string_view line) { return lineWidth(fill, line); });
  if (!fitsInPicture(*faces, lines, outline)) {
    result.error = "text of " + std::to_string(text.size()) + " bytes is too large to draw";
    return result;
  }
  const auto rendered = renderLines(*faces, lines, result.error);
  // Text made only of empty lines ends here with a default image and no error, so a caller must
  // look at the error to tell it from a failure.
  if (rendered && !rendered->empty()) {
    result.image = compose(*rendered, stackedHeight(*faces, lines.size(), outline), style, outline);
  }
  return result;
}

}  // namespace engine
