/*
 * Draws metalwork: wires, chains, rings and the settings that hold stones. Shapes are traced as a
 * path first and then handed to strokeMetal, which builds the rounded look from several strokes
 * and leaves the path empty. The context is expected to have y pointing up; stone outlines have y
 * down, so they are traced in a flipped, turned frame that is left again before the metal is
 * stroked.
 */
#include "metal.hpp"

#include <cmath>

#include "angles.hpp"
#include "gem_drawing.hpp"

namespace assetgen {
namespace {

void tracePolyline(cairo_t* cr, const Polyline& line) {
  cairo_new_path(cr);
  for (const auto& p : line) {
    cairo_line_to(cr, p.x, p.y);
  }
}

// Moves to the local frame of a stone: origin at its centre, y down, turned
// clockwise by `rotation`, so that picture-space outlines can be traced.
void enterStoneFrame(cairo_t* cr, Point centre, double rotation) {
  cairo_translate(cr, centre.x, centre.y);
  cairo_scale(cr, 1.0, -1.0);
  cairo_rotate(cr, rotation * kPi / 180.0);
}

}  // namespace

void strokeMetal(cairo_t* cr, const MetalTone& tone, double width) {
  // Each stroke consumes the path, so a copy is kept and replayed for every pass.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const struct {
    Rgb colour;
    double width, dx, dy;
  } passes[] = {{tone.dark, 1.0, 0, 0},
                {tone.mid, 0.72, 0, 0},
                {mix(tone.mid, tone.light, 0.5), 0.42, -0.08, 0.08},
                {tone.light, 0.16, -0.14, 0.14}};
  // From wide and dark to narrow and light. At width 10 the strokes are 10, 7.2, 4.2 and 1.6 wide,
  // the last shifted by 1.4 left and up, which still keeps it inside the 7.2 band.
  for (const auto& pass : passes) {
    cairo_save(cr);
    cairo_translate(cr, pass.dx * width, pass.dy * width);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    setSource(cr, pass.colour);
    cairo_set_line_width(cr, pass.width * width);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_path_destroy(path);
  cairo_new_path(cr);
}

void drawWire(cairo_t* cr, const Polyline& line, const MetalTone& tone, double width) {
  tracePolyline(cr, line);
  strokeMetal(cr, tone, width);
}

void drawChain(cairo_t* cr, const Polyline& line, const MetalTone& tone, double link) {
  // Walk the line in steps of one link; alternate links lie flat (an oval
  // ring) and on edge (a short bar).
  double carried = 0.0;
  // Runs on across segments, so flat and edge-on links keep alternating round corners.
  int index = 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Point a = line[i], b = line[i + 1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Repeated points would divide by zero below; skipping them leaves `carried` as it was.
    if (length <= 0) continue;
    const double angle = std::atan2(b.y - a.y, b.x - a.x);
    for (double s = carried; s < length; s += link, ++index) {
      // Middle of the link as a fraction of the segment, capped at 1 below so that a link starting
      // near the end is not placed past b.
      const double t = (s + link / 2) / length;
      const Point c{a.x + (b.x - a.x) * std::min(t, 1.0), a.y + (b.y - a.y) * std::min(t, 1.0)};
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      cairo_rotate(cr, angle);
      if (index % 2 == 0) {
        cairo_scale(cr, 1.0, 0.62);
        cairo_arc(cr, 0, 0, link * 0.62, 0, 2 * kPi);
        // Restored before stroking, so the squash does not thin the metal and the light stays
        // upper left whatever way the chain runs.
        cairo_restore(cr);
        strokeMetal(cr, tone, link * 0.26);
      } else {
        cairo_move_to(cr, -link * 0.55, 0);
        cairo_line_to(cr, link * 0.55, 0);
        cairo_restore(cr);
        strokeMetal(cr, tone, link * 0.3);
      }
    }
    // Distance into the next segment at which the next link starts. With link 4 and length 10,
    // links start at 0, 4 and 8; fmod(-10, 4) = -2, plus 4 gives 2, matching 12 - 10.
    carried = std::fmod(carried - length, link);
    if (carried < 0) carried += link;
  }
}

void drawRing(cairo_t* cr, Point centre, double r, const MetalTone& tone, double width) {
  cairo_new_path(cr);
  cairo_arc(cr, centre.x, centre.y, r, 0, 2 * kPi);
  strokeMetal(cr, tone, width);
}

void cutSocket(cairo_t* cr, Cut cut, double size, Point centre, double rotation) {
  cairo_save(cr);
  enterStoneFrame(cr, centre, rotation);
  traceOutline(cr, cut, size, 1.0);
  // Erases to transparency instead of painting. The operator is part of the saved state, so the
  // restore brings normal drawing back.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawSetting(cairo_t* cr, Cut cut, double size, Point centre, double rotation, const MetalTone& tone) {
  const double rim = std::max(0.9, size * 0.11);
  // The empty cup: a faint shadow where the stone will sit.
  cairo_save(cr);
  enterStoneFrame(cr, centre, rotation);
  traceOutline(cr, cut, size, 1.0);
  cairo_restore(cr);
  setSource(cr, tone.dark, 0.18);
  cairo_fill(cr);
  cairo_save(cr);
  enterStoneFrame(cr, centre, rotation);
  // The outline grows by half a rim at each end of the longer side. At size 40 the rim is 4.4 and
  // its line lies 22.2 out, so the metal covers 20 to 24.4 and starts where the stone ends.
  traceOutline(cr, cut, size, 1.0 + rim / size);
  cairo_restore(cr);
  strokeMetal(cr, tone, rim);
  const Finish finish = cutShape(cut).finish;
  if (finish != Finish::Brilliant && finish != Finish::Step) {
    return;
  }
  // Claws on the corners of straight-sided cuts, evenly around round ones.
  const auto outline = cutOutline(cut, size * (1.0 + rim / size));
  const std::size_t n = outline.size();
  const bool cornered = cut == Cut::Princess || cut == Cut::Emerald || cut == Cut::Trillion;
  const std::size_t claws = cut == Cut::Trillion ? 3 : 4;
  // Cornered cuts start at point 0, taken to be a corner. Others start half a gap later: 48 points
  // and 4 claws give 6, 18, 30 and 42, which puts the claws on the diagonals if point 0 lies on an
  // axis.
  const std::size_t offset = cornered ? 0 : n / (2 * claws);
  for (std::size_t k = 0; k < claws; ++k) {
    const Point p = outline[(k * n / claws + offset) % n];
    cairo_save(cr);
    enterStoneFrame(cr, centre, rotation);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, rim * 0.6, 0, 2 * kPi);
    setSource(cr, tone.dark);
    cairo_fill(cr);
    cairo_arc(cr, p.x - rim * 0.15, p.y - rim * 0.15, rim * 0.38, 0, 2 * kPi);
    setSource(cr, tone.light);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

}  // namespace assetgen
