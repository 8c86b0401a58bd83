// The tutorial hand indicator's pictures: a pointing hand (its fingertip 60 %
// across the top edge, where the scene anchors it), a glowing ring and an
// arrow that rises from its anchor at the bottom centre.
#include <cmath>

#include "angles.hpp"
#include "shell/resource_names.hpp"
#include "ui_canvas.hpp"
#include "ui_icons.hpp"
#include "ui_style.hpp"

namespace assetgen::ui {
namespace {

namespace names = gem::resources;
constexpr Rgb kSkin = rgb(0xFF, 0xE2, 0xC6);

// One part of the hand: skin with a brown outline, back to front.
void skinPart(cairo_t* cr, const PathBuilder& shape, double left, double right) {
  shape(cr);
  setLinearSource(cr, left, 0, right, 0, {{0.0, darker(kSkin, 0.1)}, {0.5, kSkin}, {1.0, darker(kSkin, 0.16)}});
  cairo_fill_preserve(cr);
  setColor(cr, palette::kLabelOutline);
  cairo_set_line_width(cr, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void pointingHand(const Output& output) {
  constexpr int width = 200;
  constexpr int height = 260;
  Canvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  const double tip = width * 0.6;  // fingertip x, at the very top
  const double fingerR = 20;
  // A left hand seen from the back: the pointing finger at the right edge of
  // the fist, the curled fingers to its left, the thumb tucked across.
  const auto palm = [&](cairo_t* c) { roundedRect(c, tip - 96, 112, 134, 126, 38); };
  const auto index = [&](cairo_t* c) { roundedRect(c, tip - fingerR, 4, 2 * fingerR, 150, fingerR); };
  const auto thumb = [&](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, tip + 4, 178);
    cairo_rotate(c, 1.05);
    roundedRect(c, -20, -50, 40, 92, 20);
    cairo_restore(c);
  };
  const auto everything = [&](cairo_t* c) {
    palm(c);
    index(c);
    thumb(c);
  };
  softShape(canvas, everything, 5, 7, 7, palette::kPlumDark, 0.5);
  for (int i = 2; i >= 0; --i) {
    const double x = tip - 52 - i * 26;
    skinPart(
        cr, [&](cairo_t* c) { roundedRect(c, x, 100 + i * 10, 36, 70, 18); }, x, x + 36);
  }
  skinPart(cr, palm, tip - 96, tip + 38);
  skinPart(cr, index, tip - fingerR, tip + fingerR);
  skinPart(cr, thumb, tip - 60, tip + 40);
  // The nail of the pointing finger.
  roundedRect(cr, tip - 11, 12, 22, 26, 10);
  setColor(cr, palette::kWhite, 0.55);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kLabelOutline, 0.7);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // A gold cuff at the wrist.
  cairo_rectangle(cr, tip - 90, 226, 122, 28);
  setGoldSource(cr, tip - 90, 226, tip + 32, 254);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  canvas.savePng(output, names::Hand_indication);
}

void glowRing(const Output& output) {
  constexpr int size = 160;
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  const double c = size / 2.0;
  setRadialSource(cr, c, c, size * 0.25, c, c, size * 0.5,
                  {{0.0, palette::kGoldLight, 0.0}, {0.6, palette::kGoldLight, 0.55}, {1.0, palette::kGoldLight, 0.0}});
  cairo_paint(cr);
  cairo_arc(cr, c, c, size * 0.36, 0, 2 * kPi);
  setGoldSource(cr, 0, 0, size, size);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    const double a = kPi / 4 + i * kPi / 2;
    drawSparkle(cr, c + size * 0.36 * std::cos(a), c + size * 0.36 * std::sin(a), 26, 1.0);
  }
  canvas.savePng(output, names::Round_Indication);
}

void risingArrow(const Output& output) {
  constexpr int width = 100;
  constexpr int height = 160;
  Canvas canvas(width, height);
  const auto arrow = [](cairo_t* c) { icons::blockArrow(c, 6, 6, 88, 148, 0.4, false); };
  drawGoldPiece(canvas, arrow, 6, 6, 94, 154, 4);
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
