// The full-screen pictures (640 x 1136): velvet backgrounds of the loading
// screen, main menu, level screen and decoration scene, the decoration
// scene's light over the page, and the dark shade behind popups.
#include <cmath>

#include "angles.hpp"
#include "shell/resource_names.hpp"
#include "ui_canvas.hpp"
#include "ui_style.hpp"

namespace assetgen::ui {
namespace {

namespace names = gem::resources;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 1136;

// Soft rays of light fanning out from (cx, cy).
void lightRays(cairo_t* cr, double cx, double cy, double length, int count, double alpha) {
  for (int i = 0; i < count; ++i) {
    const double a = 2 * kPi * i / count;
    const double spread = kPi / count * 0.45;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + length * std::cos(a - spread), cy + length * std::sin(a - spread));
    cairo_line_to(cr, cx + length * std::cos(a + spread), cy + length * std::sin(a + spread));
    cairo_close_path(cr);
  }
  setRadialSource(cr, cx, cy, 0, cx, cy, length, {{0.0, palette::kGoldLight, alpha}, {1.0, palette::kGoldLight, 0.0}});
  cairo_fill(cr);
}

void scatterSparkles(cairo_t* cr, int count, double w, double h, std::uint32_t seed, double maxSize) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const double x = random.range(0, w);
    const double y = random.range(0, h);
    const double size = random.range(maxSize * 0.25, maxSize);
    drawSparkle(cr, x, y, size, random.range(0.25, 0.75));
  }
}

// A lattice of thin gold lines, like quilted velvet.
void quiltLattice(cairo_t* cr, double w, double h, double step, double alpha) {
  for (double d = -h; d < w + h; d += step) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + h, h);
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d - h, h);
  }
  setColor(cr, palette::kGoldMid, alpha);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (double y = step / 2; y < h; y += step / 2) {
    for (double x = std::fmod(y / (step / 2), 2.0) < 1 ? 0 : step / 2; x < w; x += step) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, 2.2, 0, 2 * kPi);
    }
  }
  setColor(cr, palette::kGoldLight, alpha * 2.2);
  cairo_fill(cr);
}

// A gold scroll in one corner, mirrored by the caller into the others.
void cornerFiligree(cairo_t* cr, double size) {
  cairo_move_to(cr, 0, size);
  cairo_curve_to(cr, size * 0.05, size * 0.45, size * 0.45, size * 0.05, size, 0);
  cairo_move_to(cr, size * 0.12, size * 0.75);
  cairo_curve_to(cr, size * 0.2, size * 0.4, size * 0.5, size * 0.35, size * 0.42, size * 0.55);
  cairo_curve_to(cr, size * 0.36, size * 0.68, size * 0.22, size * 0.6, size * 0.3, size * 0.5);
  cairo_move_to(cr, size * 0.75, size * 0.12);
  cairo_curve_to(cr, size * 0.4, size * 0.2, size * 0.35, size * 0.5, size * 0.55, size * 0.42);
  cairo_curve_to(cr, size * 0.68, size * 0.36, size * 0.6, size * 0.22, size * 0.5, size * 0.3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, palette::kGoldDark, 0.8);
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  setGoldSource(cr, 0, 0, size, size);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
}

void fourCorners(cairo_t* cr, double w, double h, double size) {
  const double flips[4][4] = {{1, 1, 0, 0}, {-1, 1, w, 0}, {1, -1, 0, h}, {-1, -1, w, h}};
  for (const auto& f : flips) {
    cairo_save(cr);
    cairo_translate(cr, f[2], f[3]);
    cairo_scale(cr, f[0], f[1]);
    cornerFiligree(cr, size);
    cairo_restore(cr);
  }
}

void loadingBackground(const Output& output) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  paintVelvet(canvas, palette::kPlumDark, palette::kPlum, 11);
  lightRays(canvas.cr(), 320, 520, 700, 18, 0.09);
  scatterSparkles(canvas.cr(), 40, kScreenWidth, kScreenHeight, 12, 26);
  fourCorners(canvas.cr(), kScreenWidth, kScreenHeight, 150);
  canvas.savePng(output, names::LD_BG);
}

void menuBackground(const Output& output) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  paintVelvet(canvas, palette::kPlumDark, mix(palette::kPlum, palette::kRose, 0.25), 21);
  cairo_t* cr = canvas.cr();
  // Spotlight where the title lands, and a warm glow under the display.
  lightRays(cr, 327, 326, 620, 24, 0.07);
  setRadialSource(cr, 320, 760, 20, 320, 760, 360, {{0.0, palette::kGoldLight, 0.22}, {1.0, palette::kGoldLight, 0.0}});
  cairo_paint(cr);
  scatterSparkles(cr, 55, kScreenWidth, kScreenHeight, 22, 24);
  fourCorners(cr, kScreenWidth, kScreenHeight, 170);
  canvas.savePng(output, names::MS_BG);
}

void levelScreenBackground(const Output& output) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  paintVelvet(canvas, palette::kMidnightDark, palette::kMidnight, 31);
  quiltLattice(canvas.cr(), kScreenWidth, kScreenHeight, 92, 0.12);
  scatterSparkles(canvas.cr(), 30, kScreenWidth, kScreenHeight, 32, 20);
  canvas.savePng(output, names::LS_BG);
}

void decorationBackground(const Output& output) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  paintVelvet(canvas, palette::kTealDark, palette::kTeal, 41);
  quiltLattice(canvas.cr(), kScreenWidth, kScreenHeight, 120, 0.08);
  output.write(names::DM_BG, canvas.jpeg(90));
}

// Lies over the backdrop inside the zoomable layer: transparent at the edges,
// a warm satin light behind the page.
void blankBackground(const Output& output) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  cairo_t* cr = canvas.cr();
  setRadialSource(cr, 320, 560, 40, 320, 568, 560,
                  {{0.0, palette::kGoldLight, 0.30}, {0.6, palette::kGoldLight, 0.10}, {1.0, palette::kGoldLight, 0.0}});
  cairo_paint(cr);
  canvas.savePng(output, names::DM_Blank_Bg);
}

// The shade behind popups and the tutorial: a very dark plum rather than pure
// black, drawn at opacity 200. Large enough to cover the widest screen fit at
// the scales the scenes give it (x 1, y 1.5 and 2).
void popupShade(const Output& output) {
  Canvas canvas(960, 1400);
  setColor(canvas.cr(), darker(palette::kPlumDark, 0.5));
  cairo_paint(canvas.cr());
  canvas.savePng(output, names::Black_Screen);
}

void backgrounds(const Output& output) {
  loadingBackground(output);
  menuBackground(output);
  levelScreenBackground(output);
  decorationBackground(output);
  blankBackground(output);
  popupShade(output);
}

ASSETGEN_STEP("ui_backgrounds", 0, backgrounds);

}  // namespace
}  // namespace assetgen::ui
