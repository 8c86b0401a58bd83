// The page every design lies on ("DM_Page.png"): a satin card in warm cream
// with a soft sheen, a vignette towards its edges and a thin gold rim, on a
// canvas of the design size, and its half-size copy for the browser's set.

#include "angles.hpp"
#include "generator.hpp"
#include "layout.hpp"
#include "metal.hpp"
#include "png_writer.hpp"
#include "web_set.hpp"

namespace assetgen {
namespace {

void roundedRectangle(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
  cairo_arc(cr, x1 - r, y1 - r, r, 0, kPi / 2);
  cairo_arc(cr, x0 + r, y1 - r, r, kPi / 2, kPi);
  cairo_arc(cr, x0 + r, y0 + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void drawPage(const Output& output) {
  Canvas canvas(layout::kCanvasWidth, layout::kCanvasHeight);
  cairo_t* cr = canvas.cr();
  const Point topLeft = layout::toCanvas({layout::kPageLeft, layout::kPageTop});
  const Point bottomRight = layout::toCanvas({layout::kPageRight, layout::kPageBottom});
  const double radius = 60.0;
  roundedRectangle(cr, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, radius);
  cairo_pattern_t* satin = cairo_pattern_create_linear(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  const double stops[][2] = {{0.0, 0.0}, {0.22, 0.35}, {0.4, 0.05}, {0.62, 0.3}, {0.8, 0.0}, {1.0, 0.2}};
  for (const auto& stop : stops) {
    addStop(satin, stop[0], mix(hexColour(0xEBDCC6), hexColour(0xFBF4E8), stop[1]));
  }
  cairo_set_source(cr, satin);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(satin);
  // Vignette: the edges a little darker, the middle untouched.
  const double cx = (topLeft.x + bottomRight.x) / 2, cy = (topLeft.y + bottomRight.y) / 2;
  cairo_pattern_t* vignette = cairo_pattern_create_radial(cx, cy, 600, cx, cy, 1500);
  addStop(vignette, 0.0, hexColour(0x6A4030), 0.0);
  addStop(vignette, 1.0, hexColour(0x6A4030), 0.22);
  cairo_set_source(cr, vignette);
  cairo_fill(cr);
  cairo_pattern_destroy(vignette);
  const double inset = 26.0;
  roundedRectangle(cr, topLeft.x + inset, topLeft.y + inset, bottomRight.x - inset, bottomRight.y - inset,
                   radius - inset / 2);
  cairo_set_source_rgba(cr, 0.88, 0.71, 0.29, 0.55);
  cairo_set_line_width(cr, 5.0);
  cairo_stroke(cr);
  roundedRectangle(cr, topLeft.x + inset + 14, topLeft.y + inset + 14, bottomRight.x - inset - 14,
                   bottomRight.y - inset - 14, radius - inset);
  cairo_set_source_rgba(cr, 0.88, 0.71, 0.29, 0.3);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  writePng(output, "DM_Page.png", canvas);
  writePng(output, webSetName("DM_Page.png"), canvas.reduced(kWebReduction));
}

}  // namespace

ASSETGEN_STEP("page", 10, drawPage);

}  // namespace assetgen
