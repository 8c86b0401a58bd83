/*
 * Paints a progress bar as two separate pictures from one layout: a gold-rimmed dark track, sized
 * outwards from the bar so that the bar fits inside it, and the glossy bar itself, which fills its
 * own picture.
 */
#include "ui_progress.hpp"

#include <cmath>

#include "ui_canvas.hpp"
#include "ui_style.hpp"

namespace assetgen::ui {
namespace {

void drawBack(const Output& output, const ProgressLayout& layout) {
  Canvas canvas(layout.backWidth, layout.backHeight);
  cairo_t* cr = canvas.cr();
  const double cx = layout.backWidth / 2.0 + layout.barOffsetX;
  // Subtracted because the layout's offset counts y upwards while cairo's y grows downwards.
  const double cy = layout.backHeight / 2.0 - layout.barOffsetY;
  // The rim is what the height leaves on the tighter side, and it is used at the ends too, so the
  // width must have room for it. For 350 x 54 with a 316 x 24 bar at (-5, 5), it is 15 - 5 = 10,
  // giving a 336 x 44 pill at (2, 0).
  const double rim = (layout.backHeight - layout.barHeight) / 2.0 - std::abs(layout.barOffsetY);
  const double w = layout.barWidth + 2 * rim;
  const double h = layout.barHeight + 2 * rim;
  const double x = cx - w / 2;
  const double y = cy - h / 2;
  softShape(
      canvas, [&](cairo_t* c) { roundedRect(c, x, y, w, h, h / 2); }, 2, 3, 3, palette::kPlumDark, 0.5);
  roundedRect(cr, x, y, w, h, h / 2);
  setGoldSource(cr, x, y, x + w * 0.2, y + h);
  cairo_fill(cr);
  // Under 1, so a dark margin of 0.45 rim stays visible around the bar.
  const double inset = rim * 0.55;
  roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, (h - 2 * inset) / 2);
  setLinearSource(cr, 0, y, 0, y + h, {{0.0, darker(palette::kPlumDark, 0.4)}, {1.0, palette::kPlum}});
  cairo_fill(cr);
  canvas.savePng(output, layout.backName);
}

void drawBar(const Output& output, const ProgressLayout& layout) {
  Canvas canvas(layout.barWidth, layout.barHeight);
  cairo_t* cr = canvas.cr();
  const double w = layout.barWidth;
  const double h = layout.barHeight;
  roundedRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2);
  setLinearSource(cr, 0, 0, w, 0, {{0.0, palette::kRose}, {0.5, palette::kTopaz}, {1.0, palette::kGoldLight}});
  // Keeps the path so that the gloss below covers exactly the same pill.
  cairo_fill_preserve(cr);
  setLinearSource(cr, 0, 0, 0, h,
                  {{0.0, palette::kWhite, 0.65}, {0.45, palette::kWhite, 0.1}, {1.0, palette::kPlumDark, 0.25}});
  cairo_fill(cr);
  canvas.savePng(output, layout.barName);
}

}  // namespace

void drawProgressPair(const Output& output, const ProgressLayout& layout) {
  drawBack(output, layout);
  drawBar(output, layout);
}

}  // namespace assetgen::ui
