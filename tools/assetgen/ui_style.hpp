#pragma once
// The look shared by every user-interface picture: the palette (plum and teal
// velvet, yellow gold, cream satin, jewel colours), rounded gold-rimmed
// panels, gem-like round and pill buttons, soft shadows and glows, velvet
// backgrounds and four-point sparkles.
//
// All functions take cairo coordinates (origin top left, y down).

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "ui_canvas.hpp"

namespace assetgen::ui {

struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

constexpr Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
inline Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
void setColor(cairo_t* cr, Rgb color, double alpha = 1.0);

// Gradients as the current source, given by their stops.
struct Stop {
  double offset;
  Rgb color;
  double alpha = 1.0;
};
void setLinearSource(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
void setRadialSource(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                     std::initializer_list<Stop> stops);
// A stone lit from the upper left: light, `color`, dark, over a circle.
void setJewelSource(cairo_t* cr, double cx, double cy, double radius, Rgb color);

namespace palette {
inline constexpr Rgb kWhite = rgb(255, 255, 255);
inline constexpr Rgb kLabelOutline = rgb(139, 78, 35);
inline constexpr Rgb kGoldLight = rgb(0xFF, 0xF1, 0xB8);
inline constexpr Rgb kGoldMid = rgb(0xE0, 0xB5, 0x4A);
inline constexpr Rgb kGoldDark = rgb(0x8A, 0x5A, 0x12);
inline constexpr Rgb kCream = rgb(0xFF, 0xF7, 0xE6);
inline constexpr Rgb kCreamDeep = rgb(0xF0, 0xDB, 0xB0);
inline constexpr Rgb kPlum = rgb(0x5A, 0x1E, 0x4E);
inline constexpr Rgb kPlumDark = rgb(0x24, 0x08, 0x20);
inline constexpr Rgb kTeal = rgb(0x12, 0x5A, 0x60);
inline constexpr Rgb kTealDark = rgb(0x05, 0x22, 0x28);
inline constexpr Rgb kMidnight = rgb(0x23, 0x2E, 0x6E);
inline constexpr Rgb kMidnightDark = rgb(0x0A, 0x0E, 0x2A);
inline constexpr Rgb kRuby = rgb(0xC8, 0x1E, 0x4A);
inline constexpr Rgb kEmerald = rgb(0x1E, 0xA0, 0x64);
inline constexpr Rgb kSapphire = rgb(0x2A, 0x5C, 0xD0);
inline constexpr Rgb kAmethyst = rgb(0x8E, 0x3C, 0xC8);
inline constexpr Rgb kTopaz = rgb(0xF0, 0x98, 0x1E);
inline constexpr Rgb kRose = rgb(0xE8, 0x6A, 0x9A);
inline constexpr Rgb kSlate = rgb(0x7A, 0x6A, 0x78);
}  // namespace palette

using PathBuilder = std::function<void(cairo_t*)>;

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// A gold gradient from (x0, y0) (light) to (x1, y1) (shadow) as the source.
void setGoldSource(cairo_t* cr, double x0, double y0, double x1, double y1);

// Paints `shape` blurred by `radius` pixels, offset by (dx, dy), in `color`:
// a drop shadow (dark, offset) or a glow (bright, no offset).
void softShape(Canvas& canvas, const PathBuilder& shape, double dx, double dy, double radius, Rgb color, double alpha);

// A piece of polished gold: soft shadow, gold from the box's upper left
// (x0, y0) to its lower right (x1, y1), a dark rim of `rimWidth`.
void drawGoldPiece(Canvas& canvas, const PathBuilder& shape, double x0, double y0, double x1, double y1,
                   double rimWidth);

// A cream satin panel with a gold rim and a soft shadow.
void drawPanel(Canvas& canvas, double x, double y, double w, double h, double radius);

// A button as a cut gem of `color` in a gold setting: round, or a pill.
void drawGemDisc(Canvas& canvas, double cx, double cy, double radius, Rgb color);
void drawGemPill(Canvas& canvas, double x, double y, double w, double h, Rgb color);

// Fills the path built by `shape` in white over a brown outline of
// `outlineWidth`: the style of every icon.
void drawIcon(cairo_t* cr, const PathBuilder& shape, double outlineWidth);

// A four-point star (sparkle) centred on (cx, cy), `size` from tip to tip.
void starPath(cairo_t* cr, double cx, double cy, double size, double waist = 0.18);
void drawSparkle(cairo_t* cr, double cx, double cy, double size, double alpha);

// A full-canvas velvet: radial light from `light` to `dark`, fine fibres and
// a vignette; `seed` varies the fibres.
void paintVelvet(Canvas& canvas, Rgb dark, Rgb light, std::uint32_t seed);

// Small deterministic random source (xorshift) for textures and sparkles.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  std::uint32_t next();
  double uniform() { return next() / 4294967296.0; }  // [0, 1)
  double range(double low, double high) { return low + (high - low) * uniform(); }

 private:
  std::uint32_t state_;
};

}  // namespace assetgen::ui
