// The tutorial hand indicator's pictures: a pointing hand (its fingertip 60 %
// across the top edge, where the scene anchors it), a glowing ring and an
// arrow that rises from its anchor at the bottom centre.
#include <cmath>
#include <numbers>

#include "shell/resource_names.hpp"
#include "ui_canvas.hpp"
#include "ui_style.hpp"

namespace assetgen::ui {
namespace {

namespace names = gem::resources;
constexpr double pi = std::numbers::pi;
constexpr Rgb kSkin = rgb(0xFF, 0xE2, 0xC6);

void pointingHand(const Output& output) {
  constexpr int width = 200;
  constexpr int height = 260;
  Canvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  const double tip = width * 0.6;  // fingertip x, at the very top
  const auto hand = [&](cairo_t* c) {
    // Index finger up, the other fingers curled into the palm, thumb left.
    cairo_move_to(c, tip - 19, 22);
    cairo_arc(c, tip, 22, 19, pi, 0);
    cairo_line_to(c, tip + 19, 110);
    cairo_curve_to(c, tip + 30, 100, tip + 52, 104, tip + 54, 122);
    cairo_curve_to(c, tip + 66, 118, tip + 78, 126, tip + 76, 146);
    cairo_curve_to(c, tip + 76, 200, tip + 60, 238, tip + 20, 252);
    cairo_line_to(c, tip - 60, 252);
    cairo_curve_to(c, tip - 80, 230, tip - 100, 190, tip - 104, 150);
    cairo_curve_to(c, tip - 106, 128, tip - 84, 124, tip - 74, 142);
    cairo_line_to(c, tip - 58, 168);
    cairo_line_to(c, tip - 52, 122);
    cairo_curve_to(c, tip - 50, 106, tip - 28, 102, tip - 19, 114);
    cairo_close_path(c);
  };
  softShape(canvas, hand, 5, 7, 7, palette::plumDark, 0.5);
  hand(cr);
  cairo_pattern_t* skin = cairo_pattern_create_linear(tip - 100, 0, tip + 80, 0);
  addStop(skin, 0.0, darker(kSkin, 0.12));
  addStop(skin, 0.5, kSkin);
  addStop(skin, 1.0, darker(kSkin, 0.18));
  cairo_set_source(cr, skin);
  cairo_pattern_destroy(skin);
  cairo_fill_preserve(cr);
  setColor(cr, palette::labelOutline);
  cairo_set_line_width(cr, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // Knuckle lines of the curled fingers and a nail on the index.
  for (const double x : {tip + 19, tip + 54}) {
    cairo_move_to(cr, x, x == tip + 19 ? 112 : 124);
    cairo_line_to(cr, x + 2, 150);
  }
  cairo_move_to(cr, tip - 12, 30);
  cairo_curve_to(cr, tip - 12, 10, tip + 12, 10, tip + 12, 30);
  setColor(cr, palette::labelOutline, 0.8);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  // A gold cuff at the wrist.
  cairo_rectangle(cr, tip - 64, 226, 88, 26);
  setGoldSource(cr, tip - 64, 226, tip + 24, 252);
  cairo_fill_preserve(cr);
  setColor(cr, palette::goldDark);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  canvas.savePng(output, names::Hand_indication);
}

void glowRing(const Output& output) {
  constexpr int size = 160;
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  const double c = size / 2.0;
  cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, size * 0.25, c, c, size * 0.5);
  addStop(halo, 0.0, palette::goldLight, 0.0);
  addStop(halo, 0.6, palette::goldLight, 0.55);
  addStop(halo, 1.0, palette::goldLight, 0.0);
  cairo_set_source(cr, halo);
  cairo_pattern_destroy(halo);
  cairo_paint(cr);
  cairo_arc(cr, c, c, size * 0.36, 0, 2 * pi);
  setGoldSource(cr, 0, 0, size, size);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    const double a = pi / 4 + i * pi / 2;
    drawSparkle(cr, c + size * 0.36 * std::cos(a), c + size * 0.36 * std::sin(a), 26, 1.0);
  }
  canvas.savePng(output, names::Round_Indication);
}

void risingArrow(const Output& output) {
  constexpr int width = 100;
  constexpr int height = 160;
  Canvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  const auto arrow = [](cairo_t* c) {
    cairo_move_to(c, 50, 6);
    cairo_line_to(c, 94, 66);
    cairo_line_to(c, 66, 66);
    cairo_line_to(c, 66, 154);
    cairo_line_to(c, 34, 154);
    cairo_line_to(c, 34, 66);
    cairo_line_to(c, 6, 66);
    cairo_close_path(c);
  };
  softShape(canvas, arrow, 2, 3, 4, palette::plumDark, 0.5);
  arrow(cr);
  setGoldSource(cr, 6, 6, 94, 154);
  cairo_fill_preserve(cr);
  setColor(cr, palette::goldDark);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  canvas.savePng(output, names::Arrow_Indication);
}

void indicators(const Output& output) {
  pointingHand(output);
  glowRing(output);
  risingArrow(output);
}

ASSETGEN_STEP("ui_indicators", 0, indicators);

}  // namespace
}  // namespace assetgen::ui
