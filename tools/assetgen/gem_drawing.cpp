// Sections: outline paths, faceted cuts (brilliant and step), smooth cuts
// (cabochon, pearl, flower, bead), highlights, the finished picture.
#include "gem_drawing.hpp"

#include <cmath>

#include "angles.hpp"

namespace assetgen {
namespace {

// Replaces the current path. After cairo_new_path the first cairo_line_to has no current point and
// acts as a move; without the reset the polygon would be joined to whatever path was left.
void tracePolygon(cairo_t* cr, const std::vector<Point>& points) {
  cairo_new_path(cr);
  for (const auto& p : points) {
    cairo_line_to(cr, p.x, p.y);
  }
  cairo_close_path(cr);
}

// Scales about the origin, then shifts. Order and count of the points stay the same, which
// facetRing relies on when it pairs two outlines by index.
std::vector<Point> scaled(const std::vector<Point>& points, double factor, double dx = 0, double dy = 0) {
  std::vector<Point> out;
  out.reserve(points.size());
  for (const auto& p : points) {
    out.push_back({p.x * factor + dx, p.y * factor + dy});
  }
  return out;
}

// How much a facet facing `angle` (radians, picture space) catches the light
// that comes from the upper left: -1..1.
double lightOn(double angle) { return std::cos(angle - (-3.0 * kPi / 4.0)); }

// Direction from the origin to the middle of edge a-b, so the outline has to lie around (0, 0).
// Edge (1, 0)-(0, 1) has its middle at (0.5, 0.5), angle pi/4, down right; lightOn turns that into
// cos(pi) = -1, the darkest.
double facing(Point a, Point b) { return std::atan2((a.y + b.y) / 2, (a.x + b.x) / 2); }

// The stroke takes the line width already set on `cr`; drawGem sets size * 0.008 before it picks
// the finish.
void fillQuad(cairo_t* cr, Point a, Point b, Point c, Point d, Rgb colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_line_to(cr, c.x, c.y);
  cairo_line_to(cr, d.x, d.y);
  cairo_close_path(cr);
  setSource(cr, colour);
  cairo_fill_preserve(cr);
  setSource(cr, shade(colour, 0.55), 0.35);
  cairo_stroke(cr);
}

// A ring of facets between two similar outlines, each facet lit by the
// direction it faces; `alternate` adds the sparkle of neighbouring facets.
void facetRing(cairo_t* cr, const std::vector<Point>& outer, const std::vector<Point>& inner, Rgb base,
               double contrast, double alternate) {
  for (std::size_t i = 0; i < outer.size(); ++i) {
    // Wraps round so that the last facet ends at the first corner. `inner` is read with the same
    // indices and needs at least as many points as `outer`.
    const std::size_t j = (i + 1) % outer.size();
    // With contrast 0.42 and alternate 0.1, a facet facing the light gets 0.32 at an even index
    // and 0.52 at an odd one. A negative contrast lights the far side instead; a negative
    // alternate swaps even and odd.
    const double light = lightOn(facing(outer[i], outer[j])) * contrast + (i % 2 ? alternate : -alternate);
    fillQuad(cr, outer[i], outer[j], inner[j], inner[i], shade(base, light));
  }
}

void tableFill(cairo_t* cr, const std::vector<Point>& table, Rgb base, double size) {
  tracePolygon(cr, table);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(-size / 3, -size / 3, size / 3, size / 3);
  addStop(gradient, 0.0, shade(base, 0.45));
  addStop(gradient, 0.55, shade(base, 0.12));
  addStop(gradient, 1.0, shade(base, -0.25));
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
  setSource(cr, shade(base, 0.6), 0.4);
  cairo_stroke(cr);
}

// Works from the rim inwards. The inner outline of one ring is the outer outline of the next, and
// the table fills what the second ring leaves open.
void brilliant(cairo_t* cr, const std::vector<Point>& outline, Rgb base, double size) {
  const auto middle = scaled(outline, 0.8);
  const auto table = scaled(outline, 0.52);
  facetRing(cr, outline, middle, base, 0.42, 0.1);
  facetRing(cr, middle, table, base, -0.3, 0.14);  // the star facets mirror the light
  tableFill(cr, table, base, size);
  // Reflections of the pavilion through the table: dark kites from the centre.
  cairo_save(cr);
  tracePolygon(cr, table);
  cairo_clip(cr);
  // Takes every second edge and adds a sliver from the centre to corner a and to a point 0.6 of
  // the way to the edge's middle. The slivers share one path and are filled once, so the
  // transparent colour does not build up where they meet. cairo_clip has already emptied the path,
  // so the table itself is not in it.
  for (std::size_t i = 0; i < table.size(); i += 2) {
    const Point a = table[i], b = table[(i + 1) % table.size()];
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, a.x, a.y);
    cairo_line_to(cr, (a.x + b.x) / 2 * 0.6, (a.y + b.y) / 2 * 0.6);
    cairo_close_path(cr);
  }
  setSource(cr, shade(base, -0.45), 0.28);
  cairo_fill(cr);
  cairo_restore(cr);
}

void stepCut(cairo_t* cr, const std::vector<Point>& outline, Rgb base, double size) {
  const double steps[] = {1.0, 0.84, 0.68, 0.52};
  // Three bands between four scales. Contrast falls from 0.45 to 0.35 to 0.25 towards the table,
  // and the alternate term changes sign from band to band, so a bright facet does not continue
  // straight into the next band.
  for (int k = 0; k + 1 < 4; ++k) {
    facetRing(cr, scaled(outline, steps[k]), scaled(outline, steps[k + 1]), base, 0.45 - 0.1 * k, k % 2 ? 0.06 : -0.06);
  }
  tableFill(cr, scaled(outline, 0.52), base, size);
}

void smoothDome(cairo_t* cr, Cut cut, Rgb base, double size) {
  traceOutline(cr, cut, size);
  // The bright spot sits up and to the left of the centre. Beyond the outer circle cairo repeats
  // the last stop, so corners farther out than 0.55 * size stay dark.
  cairo_pattern_t* dome = cairo_pattern_create_radial(-size * 0.18, -size * 0.22, size * 0.02, 0, 0, size * 0.55);
  addStop(dome, 0.0, shade(base, 0.55));
  addStop(dome, 0.45, base);
  addStop(dome, 1.0, shade(base, -0.5));
  cairo_set_source(cr, dome);
  cairo_fill(cr);
  cairo_pattern_destroy(dome);
}

void pearly(cairo_t* cr, Cut cut, Rgb base, double size) {
  smoothDome(cr, cut, base, size);
  // The orient: a faint pink and green shimmer near the rim.
  traceOutline(cr, cut, size, 0.86);
  // Where the edge is size / 2 from the centre, the traced line lies at 0.43 * size and the band
  // covers 0.395 to 0.465, just inside the rim.
  cairo_set_line_width(cr, size * 0.07);
  cairo_pattern_t* orient = cairo_pattern_create_linear(-size / 2, size / 2, size / 2, -size / 2);
  addStop(orient, 0.0, hexColour(0xF7B5C8), 0.35);
  addStop(orient, 0.5, hexColour(0xFFFFFF), 0.0);
  addStop(orient, 1.0, hexColour(0xB8E8C8), 0.3);
  cairo_set_source(cr, orient);
  cairo_stroke(cr);
  cairo_pattern_destroy(orient);
}

void flower(cairo_t* cr, Rgb base, double size) {
  const int petals = 5;
  for (int i = 0; i < petals; ++i) {
    // Petal 0 points up and the others follow clockwise, 72 degrees apart. Each ellipse is centred
    // size * 0.25 out with the same half-length, so it runs from the centre to size / 2.
    const double angle = 2 * kPi * i / petals - kPi / 2;
    cairo_save(cr);
    cairo_rotate(cr, angle);
    cairo_translate(cr, size * 0.25, 0);
    cairo_scale(cr, 1.0, 0.62);
    cairo_arc(cr, 0, 0, size * 0.25, 0, 2 * kPi);
    // The path survives the restore in its turned and squashed form, while the gradient and the
    // stroke below use the gem's own frame. Stroking inside the squash would give an outline of
    // uneven width.
    cairo_restore(cr);
    cairo_pattern_t* petal = cairo_pattern_create_radial(0, 0, size * 0.05, 0, 0, size * 0.5);
    addStop(petal, 0.0, shade(base, 0.5));
    // The edge shade runs from -0.4 on the side away from the light to -0.1 facing it; the top
    // petal gets about -0.14.
    addStop(petal, 1.0, shade(base, -0.25 + 0.3 * lightOn(angle) * 0.5));
    cairo_set_source(cr, petal);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(petal);
    setSource(cr, shade(base, -0.5), 0.8);
    cairo_set_line_width(cr, size * 0.015);
    cairo_stroke(cr);
  }
  cairo_arc(cr, 0, 0, size * 0.13, 0, 2 * kPi);
  cairo_pattern_t* heart = cairo_pattern_create_radial(-size * 0.04, -size * 0.04, 0, 0, 0, size * 0.13);
  addStop(heart, 0.0, hexColour(0xFFF4C0));
  addStop(heart, 1.0, hexColour(0xC08A20));
  cairo_set_source(cr, heart);
  cairo_fill(cr);
  cairo_pattern_destroy(heart);
}

void bead(cairo_t* cr, const std::vector<Point>& outline, Rgb base, double size) {
  smoothDome(cr, Cut::FacetedBead, base, size);
  // Facet stripes across the rondelle, lit from the left.
  cairo_save(cr);
  tracePolygon(cr, outline);
  cairo_clip(cr);
  const int stripes = 7;
  for (int i = 0; i < stripes; ++i) {
    const double x0 = -size / 2 + size * i / stripes, x1 = x0 + size / stripes;
    // The cosine peaks about 0.3 of the way across: stripe 2 is brightest at about 0.44, stripe 6
    // darkest at about -0.32.
    const double light = std::cos(kPi * (i + 0.5) / stripes - kPi * 0.3) * 0.55 - 0.1;
    cairo_rectangle(cr, x0, -size, x1 - x0, 2 * size);
    setSource(cr, shade(base, light), 0.6);
    cairo_fill(cr);
    cairo_move_to(cr, x0, -size);
    cairo_line_to(cr, x0, size);
    setSource(cr, shade(base, -0.55), 0.5);
    cairo_set_line_width(cr, size * 0.012);
    cairo_stroke(cr);
  }
  // The band round the middle where the facets of the two halves meet.
  cairo_move_to(cr, -size, 0);
  cairo_line_to(cr, size, 0);
  setSource(cr, shade(base, 0.5), 0.6);
  cairo_set_line_width(cr, size * 0.02);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void highlight(cairo_t* cr, const GemStyle& style, double size) {
  const CutShape shape = cutShape(style.cut);
  // Offsets follow the cut's box, not just `size`, so the highlight moves closer to the centre on
  // a narrow stone.
  const double hx = -shape.width * size * 0.2, hy = -shape.height * size * 0.22;
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  cairo_scale(cr, 1.0, 0.7);
  cairo_arc(cr, 0, 0, size * 0.09, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_pattern_t* soft = cairo_pattern_create_radial(hx, hy, 0, hx, hy, size * 0.09);
  addStop(soft, 0.0, hexColour(0xFFFFFF), 0.85);
  addStop(soft, 1.0, hexColour(0xFFFFFF), 0.0);
  cairo_set_source(cr, soft);
  cairo_fill(cr);
  cairo_pattern_destroy(soft);
  drawGlint(cr, hx, hy, size * 0.13, 0.95);
  if (style.sparkle) {
    drawGlint(cr, shape.width * size * 0.22, shape.height * size * 0.12, size * 0.09, 0.8);
    drawGlint(cr, -shape.width * size * 0.05, shape.height * size * 0.28, size * 0.06, 0.7);
  }
}

}  // namespace

// Only sets the path; the caller fills or strokes it. `grow` scales about the centre, so 1.04 at
// size 100 gives a longer side of 104.
void traceOutline(cairo_t* cr, Cut cut, double size, double grow) {
  tracePolygon(cr, scaled(cutOutline(cut, size), grow));
}

void drawGlint(cairo_t* cr, double x, double y, double r, double alpha) {
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    const double angle = kPi * i / 4 - kPi / 2;
    // Points lie 45 degrees apart, starting at the top. Even ones reach the full radius, odd ones
    // 0.18 of it, which pinches the shape into four thin rays.
    const double reach = i % 2 ? r * 0.18 : r;
    cairo_line_to(cr, x + reach * std::cos(angle), y + reach * std::sin(angle));
  }
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_fill(cr);
}

void drawGem(cairo_t* cr, const GemStyle& style, double size) {
  const auto outline = cutOutline(style.cut, size);
  const Rgb base = style.colour;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Width of the facet and table edges; finishes that need another width set their own. Neither
  // this nor the line join is restored on return.
  cairo_set_line_width(cr, size * 0.008);
  switch (cutShape(style.cut).finish) {
    case Finish::Brilliant: brilliant(cr, outline, base, size); break;
    case Finish::Step: stepCut(cr, outline, base, size); break;
    case Finish::Smooth: smoothDome(cr, style.cut, base, size); break;
    case Finish::Pearly: pearly(cr, style.cut, base, size); break;
    case Finish::Flower: flower(cr, base, size); break;
    case Finish::Bead: bead(cr, outline, base, size); break;
  }
  if (style.material == Material::Opaque) {
    // Polished opaque stones (jade, onyx, turquoise): facets seen through a
    // milky body.
    traceOutline(cr, style.cut, size);
    setSource(cr, base, 0.4);
    cairo_fill(cr);
  }
  if (style.material == Material::Metal && cutShape(style.cut).finish != Finish::Bead) {
    traceOutline(cr, style.cut, size);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, -size / 2, 0, size / 2);
    addStop(sheen, 0.0, hexColour(0xFFF1B8), 0.45);
    addStop(sheen, 1.0, hexColour(0x8A5A12), 0.35);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
  }
  // The flower has already outlined each petal. Other finishes get their dark rim here, after the
  // material layers, so that those do not tint it.
  if (cutShape(style.cut).finish != Finish::Flower) {
    tracePolygon(cr, outline);
    setSource(cr, shade(base, -0.6));
    cairo_set_line_width(cr, size * 0.018);
    cairo_stroke(cr);
  }
  // Comes last so that the opaque veil and the metal sheen do not dim the white.
  highlight(cr, style, size);
}

GemPictureSize gemPictureSize(Cut cut, int size) {
  const CutShape shape = cutShape(cut);
  // Rounds up separately from the sides: size 64 gives a margin of 7, so a side of relative length
  // 1.0 becomes 64 + 14 = 78 pixels.
  const int margin = static_cast<int>(std::ceil(size * kGemMargin));
  return {static_cast<int>(std::ceil(shape.width * size)) + 2 * margin,
          static_cast<int>(std::ceil(shape.height * size)) + 2 * margin};
}

Canvas drawGemPicture(const GemStyle& style, int size) {
  const auto [w, h] = gemPictureSize(style.cut, size);
  Canvas picture(w, h);
  // Glow and shadow first, blurred, then the gem on top.
  Canvas soft(w, h);
  cairo_t* sc = soft.cr();
  cairo_translate(sc, w / 2.0, h / 2.0);
  // Along the longer side the glow reaches 0.52 * size from the centre and the shadow below 0.49 +
  // 0.045 = 0.535. The picture extends to at least 0.6, which leaves room for the blur.
  traceOutline(sc, style.cut, size, 1.04);
  setSource(sc, shade(style.colour, 0.2), 0.45);
  cairo_fill(sc);
  // Adds to the centring above, so the shadow is offset from the gem's centre.
  cairo_translate(sc, size * 0.035, size * 0.045);
  traceOutline(sc, style.cut, size, 0.98);
  cairo_set_source_rgba(sc, 0.08, 0.04, 0.06, 0.5);
  cairo_fill(sc);
  // Small gems would truncate to 0: size 30 gives 0.66, raised to 1, while size 200 gives 4.
  soft.blur(std::max(1, static_cast<int>(size * 0.022)));
  // Painted while the picture's origin is still its top left corner; the translate below then
  // moves it to the centre, where drawGem expects it.
  paintAt(picture.cr(), soft, 0, 0);
  cairo_t* cr = picture.cr();
  cairo_translate(cr, w / 2.0, h / 2.0);
  drawGem(cr, style, size);
  return picture;
}

}  // namespace assetgen
