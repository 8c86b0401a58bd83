#pragma once
// Draws text into a picture: what a text label shows.
//
// The picture is straight-alpha RGBA, top row first. With an outline, every
// glyph is first drawn grown by the outline width in the outline colour, then
// the plain glyph in the text colour on top, centred on it; the picture is
// 2 x outline wider and taller than the plain text. Lines are
// TTF line-skip apart and aligned against the widest line.

#include <string>
#include <string_view>

#include "engine/core/geometry.hpp"
#include "engine/image/image.hpp"
#include "engine/widgets/font_cache.hpp"

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
  std::string fontPath;
  int pointSize = 24;
  Color4B colour;  // of the glyphs; its alpha scales them
  Color4B outlineColour{0, 0, 0, 255};
  int outlineWidth = 0;  // pixels; 0: no outline, negative: an error
  TextAlignment alignment = TextAlignment::Center;
  int wrapWidth = 0;  // pixels of plain text; 0: lines break only at '\n'
};

struct RasterizedText {
  Image image;        // empty for text without any visible line, or on error
  std::string error;  // set when the font is unusable or the text cannot be drawn
};

// `text` is UTF-8; invalid sequences draw as the font's replacement glyph.
RasterizedText rasterizeText(FontCache& fonts, const TextStyle& style, std::string_view text);

}  // namespace engine
