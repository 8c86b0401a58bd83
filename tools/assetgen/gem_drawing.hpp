#pragma once
// Drawing of one gem: facets as flat polygons of the base hue at different
// lightness (table lightest), a sharp white highlight upper left, a faint
// glow of its colour and a soft drop shadow down right. Pearls get an orient
// ring and one highlight, cabochons a smooth dome, metal beads a gold sheen.

#include "canvas.hpp"
#include "colour.hpp"
#include "gem_cuts.hpp"

namespace assetgen {

enum class Material { Clear, Opaque, Metal, Nacre };

struct GemStyle {
  Cut cut = Cut::Round;
  Rgb colour;
  Material material = Material::Clear;
  bool sparkle = false;  // crystals: extra silvery glints
};

// Room around the gem for the glow and the shadow, relative to its longer side.
constexpr double kGemMargin = 0.1;

struct GemPictureSize {
  int width = 0, height = 0;
};
// The picture of a gem whose longer side is `size`: the gem plus its margin.
GemPictureSize gemPictureSize(Cut cut, int size);

// A picture of the gem whose longer side is `size` pixels, centred in the
// picture, on a transparent background.
Canvas drawGemPicture(const GemStyle& style, int size);

// The gem alone (no shadow or glow) centred on the current origin of `cr`.
void drawGem(cairo_t* cr, const GemStyle& style, double size);

// Traces the outline of `cut` (longer side `size`) as the current path.
void traceOutline(cairo_t* cr, Cut cut, double size, double grow = 1.0);

// A four-point star glint of radius `r` at (x, y).
void drawGlint(cairo_t* cr, double x, double y, double r, double alpha);

}  // namespace assetgen
