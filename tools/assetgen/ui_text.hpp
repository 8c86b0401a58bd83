#pragma once
// Words on the pictures, in the game's font (loaded straight from its file
// through FreeType, no font lookup, no hinting, so the output never depends
// on the machine's font configuration).

#include <cairo.h>

#include <string_view>

#include "ui_style.hpp"

namespace assetgen::ui {

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Selects the font at `size` pixels with fixed rendering options.
  void use(cairo_t* cr, double size) const;

 private:
  struct Impl;
  Impl* impl_;
};

// Adds the outline of `text`, centred on (cx, cy) (cairo coordinates), to the
// current path.
void textPath(cairo_t* cr, const Font& font, std::string_view text, double cx, double cy, double size);

// White words with the game's brown outline (the look of every label).
void drawLabel(cairo_t* cr, const Font& font, std::string_view text, double cx, double cy, double size,
               Rgb fill = palette::kWhite, Rgb outline = palette::kLabelOutline);

// Gold words with a dark rim and a soft glow, for titles and popup headings.
void drawGoldHeading(Canvas& canvas, const Font& font, std::string_view text, double cx, double cy, double size);

}  // namespace assetgen::ui
