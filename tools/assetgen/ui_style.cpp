// Sections: colours, paths, blur (shadows and glows), panels, gem buttons,
// icons, sparkles, velvet.
#include "ui_style.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "angles.hpp"

namespace assetgen::ui {

// --- Colours ---------------------------------------------------------------

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void setColor(cairo_t* cr, Rgb color, double alpha) { cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha); }

namespace {

// Takes over the caller's reference to the pattern. The context takes its own reference in
// cairo_set_source, so destroying ours here leaves the gradient alive until another source
// replaces it, and callers have nothing to free.
void setSourceWithStops(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<Stop> stops) {
  for (const Stop& stop : stops) {
    cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.color.r, stop.color.g, stop.color.b, stop.alpha);
  }
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

}  // namespace

void setLinearSource(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
  setSourceWithStops(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

void setRadialSource(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                     std::initializer_list<Stop> stops) {
  setSourceWithStops(cr, cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1), stops);
}

// The small start circle must lie inside the big one for the gradient to cover the whole disc.
// With radius 100 its centre is 53 from the middle and its own radius is 8, so it reaches 61, well
// within 100.
void setJewelSource(cairo_t* cr, double cx, double cy, double radius, Rgb color) {
  setRadialSource(cr, cx - radius * 0.35, cy - radius * 0.4, radius * 0.08, cx, cy, radius,
                  {{0.0, lighter(color, 0.6)}, {0.55, color}, {1.0, darker(color, 0.4)}});
}

// The three shifts run in this order on 32 bits, so a given seed yields the same sequence on every
// machine. State 1 becomes 8193, stays so after the right shift, and ends as 270369. A zero state
// would stay zero; the constructor's + 1 keeps seed 0 away from it.
std::uint32_t Random::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// --- Paths -----------------------------------------------------------------

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Limits the corners to half the shorter side so that opposite arcs cannot overlap. A 100 by 40
  // box asked for radius 30 gets 20, which turns its ends into half circles.
  const double r = std::min({radius, w / 2, h / 2});
  // Without a fresh sub-path, cairo_arc would draw a line from the current point to the first
  // corner. Anything already on the path is kept, and the four arcs are joined by straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// The lighter band at 0.55, between two equal mid tones, reads as a reflection on metal. Beyond
// the two end points cairo continues the end colours, so the line need not span the shape.
void setGoldSource(cairo_t* cr, double x0, double y0, double x1, double y1) {
  setLinearSource(cr, x0, y0, x1, y1,
                  {{0.0, palette::kGoldLight},
                   {0.35, palette::kGoldMid},
                   {0.55, lighter(palette::kGoldMid, 0.35)},
                   {0.8, palette::kGoldMid},
                   {1.0, palette::kGoldDark}});
}

// --- Blur --------------------------------------------------------------------

namespace {

// One box-blur pass along rows (step 1) or columns (step = stride).
void boxPass(std::vector<float>& data, int count, int length, int step, int lineStep, int radius) {
  // The results are written back in place, but the sliding sum still needs the old values behind
  // it, so each line is copied first.
  std::vector<float> line(static_cast<std::size_t>(length));
  for (int l = 0; l < count; ++l) {
    // Lines start lineStep apart and their cells lie step apart: 1 and the width for rows, the
    // width and 1 for columns.
    float* base = data.data() + static_cast<std::ptrdiff_t>(l) * lineStep;
    for (int i = 0; i < length; ++i) {
      line[static_cast<std::size_t>(i)] = base[static_cast<std::ptrdiff_t>(i) * step];
    }
    double sum = 0;
    const int window = 2 * radius + 1;
    // Starts before the line so that the sum is already filled when cell 0 is written. Each move
    // adds one cell and drops one, so the cost does not grow with the radius. With radius 1, a
    // lone 90 becomes 30, 30, 30. Cells outside the line count as zero while the divisor stays the
    // full window, which makes shapes fade at the canvas edge.
    for (int i = -radius - 1; i < length + radius; ++i) {
      const int in = i + radius;
      const int out = i - radius - 1;
      if (in >= 0 && in < length) sum += line[static_cast<std::size_t>(in)];
      if (out >= 0 && out < length) sum -= line[static_cast<std::size_t>(out)];
      if (i >= 0 && i < length) base[static_cast<std::ptrdiff_t>(i) * step] = static_cast<float>(sum / window);
    }
  }
}

}  // namespace

// Draws the shape into an alpha mask, blurs the mask and paints the colour through it. The builder
// runs on the mask's own context, so it must draw on the context it is given and not on the
// canvas's. The canvas keeps its path and its source.
void softShape(Canvas& canvas, const PathBuilder& shape, double dx, double dy, double radius, Rgb color, double alpha) {
  const int w = canvas.width();
  const int h = canvas.height();
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* mcr = cairo_create(mask);
  cairo_translate(mcr, dx, dy);
  shape(mcr);
  cairo_set_source_rgba(mcr, 0, 0, 0, 1);
  cairo_fill(mcr);
  cairo_destroy(mcr);
  // Cairo may still hold drawing back; the bytes can be read directly only after a flush.
  cairo_surface_flush(mask);

  unsigned char* bytes = cairo_image_surface_get_data(mask);
  // Mask rows may be padded, so bytes are addressed by stride, while the float copy is packed at
  // exactly w per row.
  const int stride = cairo_image_surface_get_stride(mask);
  const auto valueAt = [w](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
  };
  std::vector<float> values(valueAt(0, h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) values[valueAt(x, y)] = bytes[y * stride + x];
  }
  // Three box passes in each direction come close to a Gaussian. Radius 12 gives a box radius of
  // 7, a window of 15 and a spread of about 7.5 pixels. The minimum of 1 keeps some blur for tiny
  // radii.
  const int box = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(values, h, w, 1, w, box);
    boxPass(values, w, h, w, 1, box);
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Adding 0.5 after the clamp rounds to nearest; the largest value, 255.5, still truncates to
      // 255 and cannot wrap.
      bytes[y * stride + x] =
          static_cast<unsigned char>(std::clamp(values[valueAt(x, y)], 0.0f, 255.0f) + 0.5f);
    }
  }
  cairo_surface_mark_dirty(mask);
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  // The mask is measured in canvas pixels, so any transform on the canvas is set aside while it is
  // painted. The shape is likewise placed without that transform.
  cairo_identity_matrix(cr);
  setColor(cr, color, alpha);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

// --- Panels ------------------------------------------------------------------

void drawGoldPiece(Canvas& canvas, const PathBuilder& shape, double x0, double y0, double x1, double y1,
                   double rimWidth) {
  const double size = std::max(x1 - x0, y1 - y0);
  softShape(canvas, shape, size * 0.02, size * 0.035, size * 0.04, palette::kPlumDark, 0.6);
  cairo_t* cr = canvas.cr();
  // The builder runs a second time, now on the canvas. It adds to the current path, so callers
  // should arrive with an empty one.
  shape(cr);
  setGoldSource(cr, x0, y0, x1, y1);
  // Keeps the path for the rim, whose stroke is centred on the edge: half of rimWidth covers the
  // gold and half lies outside.
  cairo_fill_preserve(cr);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, rimWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void drawPanel(Canvas& canvas, double x, double y, double w, double h, double radius) {
  cairo_t* cr = canvas.cr();
  // The rim grows with the shorter side but stays at least 10: a side of 300 gives 10.5, a side of
  // 200 would give 7 and is raised to 10.
  const double rim = std::max(10.0, std::min(w, h) * 0.035);
  softShape(
      canvas, [&](cairo_t* c) { roundedRect(c, x, y, w, h, radius); }, 0, rim * 0.8, rim * 1.2, palette::kPlumDark,
      0.55);
  roundedRect(cr, x, y, w, h, radius);
  setGoldSource(cr, x, y, x + w * 0.3, y + h);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);

  const double ix = x + rim;
  const double iy = y + rim;
  const double iw = w - 2 * rim;
  const double ih = h - 2 * rim;
  // The corner radius shrinks along with the inset so that the gold band keeps a nearly even width
  // round the corners. Radius 40 with rim 10 gives 33 here, and 26 for the line further in.
  roundedRect(cr, ix, iy, iw, ih, radius - rim * 0.7);
  setLinearSource(
      cr, ix, iy, ix + iw * 0.25, iy + ih,
      {{0.0, palette::kCream}, {0.55, mix(palette::kCream, palette::kCreamDeep, 0.45)}, {1.0, palette::kCreamDeep}});
  cairo_fill_preserve(cr);
  setColor(cr, palette::kGoldDark, 0.8);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);

  // A thin gold line inside the satin, like the edge of a jewellery tray.
  const double inset = rim * 0.9;
  roundedRect(cr, ix + inset, iy + inset, iw - 2 * inset, ih - 2 * inset, radius - rim * 1.4);
  setColor(cr, palette::kGoldMid, 0.75);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// --- Gem buttons ---------------------------------------------------------------

namespace {

// Light from the upper left: a radial gradient over the current path.
void fillGemBody(cairo_t* cr, double cx, double cy, double extent, Rgb color) {
  // The end circle is slightly larger than the extent, so the edge stops just short of the darkest
  // tone. The path is left in place for the caller to stroke.
  setRadialSource(cr, cx - extent * 0.35, cy - extent * 0.4, extent * 0.05, cx, cy, extent * 1.05,
                  {{0.0, lighter(color, 0.55)}, {0.45, color}, {1.0, darker(color, 0.45)}});
  cairo_fill_preserve(cr);
}

void glossHighlight(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Path points are transformed as they are added, so this unit circle is stored as an ellipse.
  // Restoring before the fill lets the gradient use unscaled coordinates. Both radii must be
  // nonzero, or the scale is invalid.
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setLinearSource(cr, cx, cy - ry, cx, cy + ry, {{0.0, palette::kWhite, 0.6}, {1.0, palette::kWhite, 0.0}});
  cairo_fill(cr);
}

}  // namespace

void drawGemDisc(Canvas& canvas, double cx, double cy, double radius, Rgb color) {
  cairo_t* cr = canvas.cr();
  softShape(
      canvas, [&](cairo_t* c) { cairo_arc(c, cx, cy, radius, 0, 2 * kPi); }, radius * 0.06, radius * 0.1, radius * 0.12,
      palette::kPlumDark, 0.6);
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  setGoldSource(cr, cx - radius, cy - radius, cx + radius * 0.6, cy + radius);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, std::max(2.0, radius * 0.03));
  cairo_stroke(cr);

  // Leaves a gold ring of 16% of the radius: a disc of radius 100 holds a stone of radius 84.
  const double inner = radius * 0.84;
  cairo_arc(cr, cx, cy, inner, 0, 2 * kPi);
  fillGemBody(cr, cx, cy, inner, color);
  setColor(cr, darker(color, 0.6), 0.9);
  cairo_set_line_width(cr, std::max(1.5, radius * 0.025));
  cairo_stroke(cr);

  // Crown facets: a ring of kites between the girdle and the table.
  const int facets = 12;
  const double table = inner * 0.62;
  for (int i = 0; i < facets; ++i) {
    // Facets start at the top and span 30 degrees each, with two points near the girdle and the
    // third on the table halfway between. The first runs from -90 to -60 degrees with its tip at
    // -75.
    const double a0 = 2 * kPi * i / facets - kPi / 2;
    const double a1 = a0 + kPi / facets;
    const double a2 = a0 + 2 * kPi / facets;
    cairo_move_to(cr, cx + inner * 0.97 * std::cos(a0), cy + inner * 0.97 * std::sin(a0));
    cairo_line_to(cr, cx + inner * 0.97 * std::cos(a2), cy + inner * 0.97 * std::sin(a2));
    cairo_line_to(cr, cx + table * std::cos(a1), cy + table * std::sin(a1));
    cairo_close_path(cr);
    const double light = 0.5 + 0.5 * std::cos(a1 + kPi * 0.75);  // brightest towards the upper left
    // Facets facing the light get white and those facing away get plum, more strongly the further
    // they are from neutral. At -75 degrees the light is 0.75, giving white at 0.12; the extremes
    // reach 0.19.
    setColor(cr, light > 0.5 ? palette::kWhite : palette::kPlumDark, 0.05 + 0.14 * std::abs(light - 0.5) * 2);
    cairo_fill(cr);
  }
  glossHighlight(cr, cx - inner * 0.1, cy - inner * 0.5, inner * 0.62, inner * 0.36);
}

void drawGemPill(Canvas& canvas, double x, double y, double w, double h, Rgb color) {
  cairo_t* cr = canvas.cr();
  const double r = h / 2;
  softShape(
      canvas, [&](cairo_t* c) { roundedRect(c, x, y, w, h, r); }, h * 0.04, h * 0.08, h * 0.1, palette::kPlumDark, 0.6);
  roundedRect(cr, x, y, w, h, r);
  setGoldSource(cr, x, y, x + w * 0.25, y + h);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, std::max(2.0, h * 0.025));
  cairo_stroke(cr);

  // Every inset reduces the radius by the same amount, so the inner outlines keep fully round
  // ends. At height 100 the rim is 9, and the stone is 82 high with radius 41.
  const double rim = h * 0.09;
  roundedRect(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, r - rim);
  // The longer side sets the extent so that the gradient reaches the ends. A 400 by 100 pill gets
  // an outer circle of radius 231, past the stone's half length of 191.
  fillGemBody(cr, x + w / 2, y + h / 2, std::max(w, h) * 0.55, color);
  setColor(cr, darker(color, 0.6), 0.9);
  cairo_set_line_width(cr, std::max(1.5, h * 0.02));
  cairo_stroke(cr);
  // Step facets along the length, as on an emerald cut.
  roundedRect(cr, x + rim * 2.6, y + rim * 2.6, w - 5.2 * rim, h - 5.2 * rim, r - 2.6 * rim);
  setColor(cr, palette::kWhite, 0.12);
  cairo_set_line_width(cr, std::max(1.5, h * 0.02));
  cairo_stroke(cr);
  glossHighlight(cr, x + w / 2, y + rim + (h - 2 * rim) * 0.28, (w - 2 * rim) * 0.42, (h - 2 * rim) * 0.22);
}

// --- Icons and sparkles -----------------------------------------------------------

void drawIcon(cairo_t* cr, const PathBuilder& shape, double outlineWidth) {
  cairo_save(cr);
  // Saving the context does not save the path, so leftovers are dropped here before they could be
  // drawn as part of the icon.
  cairo_new_path(cr);
  shape(cr);
  // With this rule a contour inside another becomes a hole whichever way it is drawn.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, palette::kLabelOutline);
  // The white fill covers the inner half of the stroke, so double width leaves outlineWidth
  // visible outside the shape.
  cairo_set_line_width(cr, outlineWidth * 2);
  cairo_stroke_preserve(cr);
  setColor(cr, palette::kWhite);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A smaller waist pulls the control points towards the centre and thins the arms. Size 100 at
// waist 0.18 puts the notch between two arms about 10.6 from each axis, where a straight edge
// would be at 25.
void starPath(cairo_t* cr, double cx, double cy, double size, double waist) {
  const double r = size / 2;
  const double w = r * waist;
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + w * 0.3, cy - w, cx + w, cy - w * 0.3, cx + r, cy);
  cairo_curve_to(cr, cx + w, cy + w * 0.3, cx + w * 0.3, cy + w, cx, cy + r);
  cairo_curve_to(cr, cx - w * 0.3, cy + w, cx - w, cy + w * 0.3, cx - r, cy);
  cairo_curve_to(cr, cx - w, cy - w * 0.3, cx - w * 0.3, cy - w, cx, cy - r);
  cairo_close_path(cr);
}

void drawSparkle(cairo_t* cr, double cx, double cy, double size, double alpha) {
  // The halo reaches 0.45 of the size and is painted first, so the star's tips, at 0.5, poke out
  // beyond it.
  setRadialSource(cr, cx, cy, 0, cx, cy, size * 0.45,
                  {{0.0, palette::kGoldLight, 0.7 * alpha}, {1.0, palette::kGoldLight, 0.0}});
  cairo_arc(cr, cx, cy, size * 0.45, 0, 2 * kPi);
  cairo_fill(cr);
  starPath(cr, cx, cy, size);
  setColor(cr, palette::kWhite, alpha);
  cairo_fill(cr);
}

// --- Velvet --------------------------------------------------------------------

void paintVelvet(Canvas& canvas, Rgb dark, Rgb light, std::uint32_t seed) {
  cairo_t* cr = canvas.cr();
  const double w = canvas.width();
  const double h = canvas.height();
  setRadialSource(cr, w * 0.5, h * 0.42, 0, w * 0.5, h * 0.5, std::hypot(w, h) * 0.62,
                  {{0.0, light}, {0.55, mix(light, dark, 0.55)}, {1.0, darker(dark, 0.25)}});
  cairo_paint(cr);

  // Fibres: faint vertical streaks whose brightness drifts slowly, plus grain.
  cairo_surface_t* surface = canvas.surface();
  // The pixels are edited directly below, so cairo must finish the gradient first.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  Random random(seed);
  std::vector<double> streak(static_cast<std::size_t>(canvas.width()));
  double drift = 0;
  for (auto& value : streak) {
    // Each column keeps nine tenths of its neighbour's value, which makes brightness wander
    // instead of jump. The weights add up to 1, so drift stays within -1 and 1 and the factor
    // below between 0.865 and 1.135.
    drift = drift * 0.9 + random.range(-1, 1) * 0.1;
    value = drift;
  }
  for (int y = 0; y < canvas.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < canvas.width(); ++x) {
      // Drawn once per pixel in row order, after the streaks; changing the order or number of
      // draws changes the picture for a given seed.
      const double grain = random.range(-1, 1);
      const double factor = 1.0 + 0.10 * streak[static_cast<std::size_t>(x)] + 0.035 * grain;
      std::uint32_t pixel = row[x];
      std::uint32_t out = pixel & 0xff000000u;
      for (int shift = 0; shift <= 16; shift += 8) {
        const double channel = ((pixel >> shift) & 0xff) * factor;
        // Clamping before the shift keeps a bright channel from spilling into the next: 250 times
        // 1.135 is 283 and becomes 255.
        out |= static_cast<std::uint32_t>(std::clamp(channel, 0.0, 255.0)) << shift;
      }
      row[x] = out;
    }
  }
  // Cairo has to be told of the edited pixels before it paints the vignette over them.
  cairo_surface_mark_dirty(surface);

  // Inside the first circle the vignette is fully clear. On an 800 by 600 canvas it starts 270
  // from the centre and reaches an opacity of about 0.45 in the corners.
  setRadialSource(cr, w * 0.5, h * 0.5, std::min(w, h) * 0.45, w * 0.5, h * 0.5, std::hypot(w, h) * 0.55,
                  {{0.0, darker(dark, 0.6), 0.0}, {1.0, darker(dark, 0.6), 0.55}});
  cairo_paint(cr);
}

}  // namespace assetgen::ui
