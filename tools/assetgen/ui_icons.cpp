/*
 * Builds icon outlines as cairo paths. Nothing here sets a colour, fills or strokes, so the caller
 * paints whatever path has been collected. Most icons take a centre and a nominal overall size,
 * with y growing downwards. Holes, such as those in the gear and the shield, are outlines inside
 * outlines and need the even-odd fill rule; for the same reason, parts meant to be solid must not
 * overlap. Each part starts its own sub-path so that no line joins it to the one before.
 */
#include "ui_icons.hpp"

#include <array>
#include <cmath>

#include "angles.hpp"
#include "ui_style.hpp"

namespace assetgen::ui::icons {
namespace {

// Without the new sub-path, cairo_arc would draw a line from the current point to the start of the
// circle.
void circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

// A rectangle of `length` x `thickness` centred on (cx, cy), turned by `angle`.
void bar(cairo_t* cr, double cx, double cy, double length, double thickness, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double hx = length / 2;
  const double hy = thickness / 2;
  const double corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  cairo_new_sub_path(cr);
  for (const auto& corner : corners) {
    cairo_line_to(cr, cx + corner[0] * c - corner[1] * s, cy + corner[0] * s + corner[1] * c);
  }
  cairo_close_path(cr);
}

}  // namespace

// The points are offsets from the centre in units of `scale`, so passing half the icon size makes
// -1 to 1 span the full size. After cairo_new_sub_path there is no current point, and the first
// cairo_line_to acts as a move.
void polygon(cairo_t* cr, double cx, double cy, double scale, std::initializer_list<std::array<double, 2>> points) {
  cairo_new_sub_path(cr);
  for (const auto& point : points) cairo_line_to(cr, cx + point[0] * scale, cy + point[1] * scale);
  cairo_close_path(cr);
}

// Here (x, y) is the top left corner of the arrow's box, not its centre. `head` is the share of
// the height taken by the arrow head.
void blockArrow(cairo_t* cr, double x, double y, double width, double height, double head, bool down) {
  const double flip = down ? -1 : 1;
  const double cy = y + height / 2;
  // Maps u and v from 0 to 1 onto the box, with the tip at v = 0. For `down`, v is mirrored about
  // the middle: with y = 100 and height 50 the tip lies at 100 pointing up and at 150 pointing
  // down.
  const auto p = [&](double u, double v) {
    return std::array<double, 2>{x + u * width, cy + flip * (v - 0.5) * height};
  };
  cairo_new_sub_path(cr);
  for (const auto& point : {p(0.5, 0), p(1, head), p(0.7, head), p(0.7, 1), p(0.3, 1), p(0.3, head), p(0, head)}) {
    cairo_line_to(cr, point[0], point[1]);
  }
  cairo_close_path(cr);
}

void gear(cairo_t* cr, double cx, double cy, double size) {
  const int teeth = 8;
  const double outer = size * 0.5;
  const double root = size * 0.38;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth; ++i) {
    const double a = 2 * kPi * i / teeth;
    const double half = kPi / teeth;
    // Each tooth has a 45 degree sector. Its tip covers 11.25 degrees to either side of `a` and
    // its foot about 21.4, so a short line along the root joins it to the next tooth.
    const double points[4][2] = {
        {root, a - half * 0.95}, {outer, a - half * 0.5}, {outer, a + half * 0.5}, {root, a + half * 0.95}};
    for (const auto& p : points) cairo_line_to(cr, cx + p[0] * std::cos(p[1]), cy + p[0] * std::sin(p[1]));
  }
  cairo_close_path(cr);
  circle(cr, cx, cy, size * 0.16);
}

void leftArrow(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  polygon(cr, cx, cy, s,
          {{-1, 0}, {-0.05, -0.8}, {-0.05, -0.32}, {0.9, -0.32}, {0.9, 0.32}, {-0.05, 0.32}, {-0.05, 0.8}});
}

void house(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  polygon(cr, cx, cy, s,
          {{0, -0.95},
           {0.95, -0.08},
           {0.68, -0.08},
           {0.68, 0.85},
           {0.2, 0.85},
           {0.2, 0.3},
           {-0.2, 0.3},
           {-0.2, 0.85},
           {-0.68, 0.85},
           {-0.68, -0.08},
           {-0.95, -0.08}});
}

void playTriangle(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  polygon(cr, cx, cy, s, {{-0.6, -0.85}, {0.9, 0}, {-0.6, 0.85}});
}

void cross(cairo_t* cr, double cx, double cy, double size) {
  // One outline of both strokes (a plus turned by 45 degrees).
  const double a = size * 0.5;
  // Half the stroke's thickness. Two crossing bars would leave a hole in the middle under the
  // even-odd rule, hence the single outline.
  const double t = size * 0.13;
  const double points[12][2] = {{t, -a}, {t, -t}, {a, -t}, {a, t},   {t, t},   {t, a},
                                {-t, a}, {-t, t}, {-a, t}, {-a, -t}, {-t, -t}, {-t, -a}};
  const double c = std::cos(kPi / 4);
  cairo_new_sub_path(cr);
  // Turns each point by 45 degrees, using that sine and cosine are equal there. At size 100 the
  // corner (13, -50) lands at about (44.5, -26.2).
  for (const auto& p : points) cairo_line_to(cr, cx + (p[0] - p[1]) * c, cy + (p[0] + p[1]) * c);
  cairo_close_path(cr);
}

// A check mark as one outline: a short stroke down to the right, a long one
// up to the upper right, meeting at a right angle.
void tick(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  polygon(cr, cx, cy, s,
          {{-0.81, 0.11}, {-0.25, 0.68}, {0.81, -0.39}, {0.59, -0.61}, {-0.25, 0.22}, {-0.59, -0.11}});
}

void magnifier(cairo_t* cr, double cx, double cy, double size) {
  const double r = size * 0.3;
  const double lx = cx - size * 0.08;
  const double ly = cy - size * 0.08;
  circle(cr, lx, ly, r);
  circle(cr, lx, ly, r * 0.68);
  const double a = kPi / 4;
  // Starts the handle just outside the lens ring, so that the two do not overlap. At size 100 the
  // ring ends at 30 and the handle runs from 30.6 to 62 along the diagonal.
  const double start = r * 1.02;
  const double end = size * 0.62;
  bar(cr, lx + std::cos(a) * (start + end) / 2, ly + std::sin(a) * (start + end) / 2, end - start, size * 0.16, a);
  starPath(cr, lx - r * 0.12, ly - r * 0.12, r * 0.9);
}

void wand(cairo_t* cr, double cx, double cy, double size) {
  // With y pointing down, a negative angle makes the stick rise to the upper right, towards the
  // largest star.
  const double a = -kPi / 4;
  bar(cr, cx - size * 0.12, cy + size * 0.12, size * 0.68, size * 0.13, a);
  starPath(cr, cx + size * 0.26, cy - size * 0.26, size * 0.46, 0.3);
  starPath(cr, cx - size * 0.2, cy - size * 0.3, size * 0.2, 0.3);
  starPath(cr, cx + size * 0.32, cy + size * 0.18, size * 0.16, 0.3);
}

void circularArrow(cairo_t* cr, double cx, double cy, double size) {
  const double outer = size * 0.44;
  const double inner = size * 0.27;
  const double from = -kPi * 0.35;
  const double to = kPi * 1.2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, outer, from, to);
  // Runs back along the inner radius, which closes the band. It covers 279 degrees and leaves a
  // gap of 81 for the arrow head.
  cairo_arc_negative(cr, cx, cy, inner, to, from);
  cairo_close_path(cr);
  // Arrow head at the open end (angle `from`), pointing back along the turn.
  const double mid = (outer + inner) / 2;
  const double ux = std::cos(from);
  const double uy = std::sin(from);
  const double hx = cx + mid * ux;
  const double hy = cy + mid * uy;
  const double width = (outer - inner) * 1.2;
  const double length = size * 0.24;
  cairo_move_to(cr, hx + width * ux, hy + width * uy);
  cairo_line_to(cr, hx - width * ux, hy - width * uy);
  // (uy, -ux) is the direction of decreasing angle, so the tip points into the gap and the head
  // meets the band only along its base.
  cairo_line_to(cr, hx + length * uy, hy - length * ux);
  cairo_close_path(cr);
}

void shield(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  cairo_move_to(cr, cx, cy - s);
  cairo_curve_to(cr, cx + s * 0.4, cy - s * 0.72, cx + s * 0.7, cy - s * 0.7, cx + s * 0.85, cy - s * 0.72);
  cairo_curve_to(cr, cx + s * 0.9, cy + s * 0.1, cx + s * 0.55, cy + s * 0.65, cx, cy + s);
  cairo_curve_to(cr, cx - s * 0.55, cy + s * 0.65, cx - s * 0.9, cy + s * 0.1, cx - s * 0.85, cy - s * 0.72);
  cairo_curve_to(cr, cx - s * 0.7, cy - s * 0.7, cx - s * 0.4, cy - s * 0.72, cx, cy - s);
  cairo_close_path(cr);
  // Keyhole: a round head and a flared foot, as one outline.
  const double headY = cy - s * 0.12;
  cairo_new_sub_path(cr);
  // Going from 60 to 120 degrees in the negative direction takes the long way over the top, 300
  // degrees, and leaves the head open at the bottom for the foot. cairo_arc would draw just the
  // short piece below.
  cairo_arc_negative(cr, cx, headY, s * 0.2, kPi / 3, 2 * kPi / 3);
  cairo_line_to(cr, cx - s * 0.16, cy + s * 0.45);
  cairo_line_to(cr, cx + s * 0.16, cy + s * 0.45);
  cairo_close_path(cr);
}

void speaker(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  polygon(cr, cx, cy, s, {{-0.9, -0.3}, {-0.45, -0.3}, {0.1, -0.8}, {0.1, 0.8}, {-0.45, 0.3}, {-0.9, 0.3}});
  // Two sound waves as thin crescents.
  for (const double r : {s * 0.45, s * 0.8}) {
    cairo_new_sub_path(cr);
    // Each wave is 0.11 s thick: the bands cover 0.45 to 0.56 s and 0.8 to 0.91 s, so they stay
    // apart.
    cairo_arc(cr, cx + s * 0.1, cy, r + s * 0.11, -kPi / 4, kPi / 4);
    cairo_arc_negative(cr, cx + s * 0.1, cy, r, kPi / 4, -kPi / 4);
    cairo_close_path(cr);
  }
}

void note(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  // Two stems joined by a beam, and a note head beside each stem (the parts
  // touch but do not overlap, so the even-odd fill leaves no hole).
  const double stemL = cx - s * 0.3;
  const double stemR = cx + s * 0.7;
  const double stem = s * 0.14;
  cairo_move_to(cr, stemL, cy + s * 0.55);
  cairo_line_to(cr, stemL, cy - s * 0.55);
  cairo_line_to(cr, stemR, cy - s * 0.85);
  cairo_line_to(cr, stemR, cy + s * 0.38);
  cairo_line_to(cr, stemR - stem, cy + s * 0.38);
  cairo_line_to(cr, stemR - stem, cy - s * 0.45);
  cairo_line_to(cr, stemL + stem, cy - s * 0.2);
  cairo_line_to(cr, stemL + stem, cy + s * 0.55);
  cairo_close_path(cr);
  const double heads[2][2] = {{stemL - s * 0.3, cy + s * 0.55}, {stemR - stem - s * 0.3, cy + s * 0.38}};
  for (const auto& head : heads) {
    cairo_save(cr);
    cairo_translate(cr, head[0], head[1]);
    cairo_rotate(cr, -0.35);
    // Turns the unit circle below into an ellipse with half axes 0.3 s and 0.22 s. The path keeps
    // its shape after cairo_restore, while later drawing is free of the uneven scale.
    cairo_scale(cr, s * 0.3, s * 0.22);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
  }
}

void star5(cairo_t* cr, double cx, double cy, double size) {
  const double outer = size / 2;
  const double inner = outer * 0.45;
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Starts at the top and steps by 36 degrees, so even corners are the five tips and odd ones
    // the notches. At size 100 the radii are 50 and 22.5.
    const double a = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

}  // namespace assetgen::ui::icons
