// The full-screen pictures: velvet backgrounds of the loading screen, main
// menu, level screen and decoration scene, the decoration scene's light over
// the page, and the dark shade behind popups.
//
// A background is centred on the design centre and must reach every edge of
// the window, which shows more than the 640 x 1136 design area wherever the
// screen's proportions differ: up to 640 x 1493 on a 9:21 phone and
// 852 x 1136 on a 4:3 tablet. The backgrounds are drawn 864 x 1512, with the
// design area in their middle, so that every phone and tablet between those
// shows them at their own size (wider windows enlarge them evenly). Their
// motifs (rays, spotlights, lattice, sparkles) are placed in design
// coordinates and run on beyond the design area; nothing is tied to its
// edges, as those fall anywhere on the screen.
#include <cmath>
#include <cstdint>

#include "angles.hpp"
#include "shell/resource_names.hpp"
#include "ui_canvas.hpp"
#include "ui_style.hpp"

namespace assetgen::ui {
namespace {

namespace names = gem::resources;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 1136;
constexpr int kBackdropWidth = 864;
constexpr int kBackdropHeight = 1512;

// A velvet canvas of the backdrop size whose user space is then the design
// area: (0, 0) is the design area's top left corner, and the margins lie at
// negative coordinates and beyond 640 x 1136.
class Backdrop {
 public:
  Backdrop(Rgb dark, Rgb light, std::uint32_t seed) {
    paintVelvet(canvas, dark, light, seed);
    cairo_translate(canvas.cr(), kMarginX, kMarginY);
  }
  cairo_t* cr() const { return canvas.cr(); }
  // Scatters sparkles over the whole picture, as densely as `perDesignArea`
  // sparkles over the design area.
  void scatterSparkles(int perDesignArea, std::uint32_t seed, double maxSize) const;

  static constexpr double kMarginX = (kBackdropWidth - kScreenWidth) / 2.0;
  static constexpr double kMarginY = (kBackdropHeight - kScreenHeight) / 2.0;
  Canvas canvas{kBackdropWidth, kBackdropHeight};
};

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

void Backdrop::scatterSparkles(int perDesignArea, std::uint32_t seed, double maxSize) const {
  constexpr double areaRatio =
      static_cast<double>(kBackdropWidth) * kBackdropHeight / (static_cast<double>(kScreenWidth) * kScreenHeight);
  const int count = static_cast<int>(std::lround(perDesignArea * areaRatio));
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const double x = random.range(-kMarginX, kScreenWidth + kMarginX);
    const double y = random.range(-kMarginY, kScreenHeight + kMarginY);
    const double size = random.range(maxSize * 0.25, maxSize);
    drawSparkle(cr(), x, y, size, random.range(0.25, 0.75));
  }
}

// A lattice of thin gold lines, like quilted velvet, over the whole backdrop;
// its crossings keep their places in the design area.
void quiltLattice(cairo_t* cr, double step, double alpha) {
  const double x0 = -std::ceil(Backdrop::kMarginX / step) * step;
  const double y0 = -std::ceil(Backdrop::kMarginY / step) * step;
  const double w = kScreenWidth + Backdrop::kMarginX;
  const double h = kScreenHeight + Backdrop::kMarginY;
  const double tall = h - y0;
  for (double d = x0 - tall; d < w + tall; d += step) {
    cairo_move_to(cr, d, y0);
    cairo_line_to(cr, d + tall, h);
    cairo_move_to(cr, d, y0);
    cairo_line_to(cr, d - tall, h);
  }
  setColor(cr, palette::kGoldMid, alpha);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (double y = y0 + step / 2; y < h; y += step / 2) {
    for (double x = x0 + (std::fmod((y - y0) / (step / 2), 2.0) < 1 ? 0 : step / 2); x < w; x += step) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, 2.2, 0, 2 * kPi);
    }
  }
  setColor(cr, palette::kGoldLight, alpha * 2.2);
  cairo_fill(cr);
}

void loadingBackground(const Output& output) {
  const Backdrop backdrop(palette::kPlumDark, palette::kPlum, 11);
  lightRays(backdrop.cr(), 320, 520, 700, 18, 0.09);
  backdrop.scatterSparkles(40, 12, 26);
  backdrop.canvas.savePng(output, names::LD_BG);
}

void menuBackground(const Output& output) {
  const Backdrop backdrop(palette::kPlumDark, mix(palette::kPlum, palette::kRose, 0.25), 21);
  cairo_t* cr = backdrop.cr();
  // Spotlight where the title lands, and a warm glow under the display.
  lightRays(cr, 327, 326, 620, 24, 0.07);
  setRadialSource(cr, 320, 760, 20, 320, 760, 360, {{0.0, palette::kGoldLight, 0.22}, {1.0, palette::kGoldLight, 0.0}});
  cairo_paint(cr);
  backdrop.scatterSparkles(55, 22, 24);
  backdrop.canvas.savePng(output, names::MS_BG);
}

void levelScreenBackground(const Output& output) {
  const Backdrop backdrop(palette::kMidnightDark, palette::kMidnight, 31);
  quiltLattice(backdrop.cr(), 92, 0.12);
  backdrop.scatterSparkles(30, 32, 20);
  backdrop.canvas.savePng(output, names::LS_BG);
}

void decorationBackground(const Output& output) {
  const Backdrop backdrop(palette::kTealDark, palette::kTeal, 41);
  quiltLattice(backdrop.cr(), 120, 0.08);
  output.write(names::DM_BG, backdrop.canvas.jpeg(90));
}

// Lies over the backdrop inside the zoomable layer: a warm satin light behind
// the page. Its size is the layer's pan bounds, so it stays the design area;
// the light is an ellipse that has faded out by the picture's edges, which
// therefore never show on a window wider or taller than the design area.
void blankBackground(const Output& output) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  cairo_t* cr = canvas.cr();
  constexpr double rx = kScreenWidth / 2.0;
  constexpr double ry = kScreenHeight / 2.0;
  cairo_translate(cr, rx, ry);
  cairo_scale(cr, 1.0, ry / rx);
  setRadialSource(cr, 0, 0, 25, 0, 0, rx - 2,
                  {{0.0, palette::kGoldLight, 0.30}, {0.6, palette::kGoldLight, 0.10}, {1.0, palette::kGoldLight, 0.0}});
  cairo_paint(cr);
  canvas.savePng(output, names::DM_Blank_Bg);
}

// The shade behind popups and the tutorial: a very dark plum rather than pure
// black, drawn at opacity 200. At the scales the scenes give it (x 1, y 1.5
// and 2) it covers every phone and tablet; on a wider window the scenes
// stretch it further.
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
