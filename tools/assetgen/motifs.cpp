/*
 * Places stones and chains on a Design by geometry, with y up and angles in degrees. Curves are
 * walked by arc length, circles by angle and areas in staggered rows, and positions go to
 * Design::put with a rotation. The necklace builders lay the chain first and return the half curve
 * without its neck extension, so that stones strung later stay on the visible arc.
 */
#include "motifs.hpp"

#include <cmath>

#include "angles.hpp"

namespace assetgen {
namespace {

// Rotation of a stone on a curve whose direction is `direction` degrees,
// or round a centre that lies in direction `outwardDeg` reversed.
double turnFor(Orient orient, double direction, double outwardDeg) {
  switch (orient) {
    case Orient::Upright: return 0.0;
    case Orient::Along: return facing(direction);
    case Orient::Outward: return facing(outwardDeg);
    case Orient::Inward: return facing(outwardDeg + 180.0);
  }
  return 0.0;
}

// Direction minus 90 is the right-hand side of travel, which on a necklace half (bottom centre up
// to the right) faces away from its centre. `spacing` must be positive or the loop does not end.
// The count is of positions visited, whatever put does with them.
int placeAlong(Design& d, const Curve& curve, StoneSpec stone, double spacing, double offset, double endMargin,
               bool onAxis) {
  int used = 0;
  // The 1e-6 lets a stone land on the very end despite rounding: length 100 with spacing 25 gives
  // 0, 25, 50, 75 and 100.
  for (double s = offset; s <= curve.length() - endMargin + 1e-6; s += spacing, ++used) {
    const double direction = curve.directionAt(s);
    d.put(stone.kind, curve.at(s), stone.size, turnFor(stone.orient, direction, direction - 90.0), onAxis);
  }
  return used;
}

}  // namespace

Point polar(Point centre, double radius, double clockwiseFromTopDeg) {
  // Sine goes to x and cosine to y because the angle starts at the top: 90 degrees lies straight
  // to the right.
  const double a = clockwiseFromTopDeg * kDegree;
  return {centre.x + radius * std::sin(a), centre.y + radius * std::cos(a)};
}

int strand(Design& d, const Curve& half, StoneSpec stone, double spacing, double offset, double endMargin) {
  return placeAlong(d, half, stone, spacing, offset, endMargin, true);
}

int strandOffAxis(Design& d, const Curve& curve, StoneSpec stone, double spacing, double offset) {
  return placeAlong(d, curve, stone, spacing, offset, 0.0, false);
}

void ring(Design& d, Point centre, double radius, int count, StoneSpec stone, double phaseDeg) {
  const bool onAxis = std::abs(centre.x) < 0.01;
  for (int i = 0; i < count; ++i) {
    const double angle = phaseDeg + 360.0 * i / count;
    const Point p = polar(centre, radius, angle);
    const double outward = 90.0 - angle;  // maths direction of the radius
    d.put(stone.kind, p, stone.size, turnFor(stone.orient, outward - 90.0, outward), onAxis);
  }
}

void rosette(Design& d, Point centre, int petals, StoneSpec petal, double radius, StoneSpec middle, double phaseDeg) {
  d.put(middle.kind, centre, middle.size, 0.0, std::abs(centre.x) < 0.01);
  ring(d, centre, radius, petals, petal, phaseDeg);
}

// Counts the edges crossed by a ray from p to the right; an odd count means inside. Starting j at
// the last point includes the closing edge. Level edges fail the first test, so the division never
// meets a zero height. An empty region gives false.
bool insideRegion(const Region& region, Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = region.size() - 1; i < region.size(); j = i++) {
    const Point a = region[i], b = region[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

Region regionFromHalf(const Curve& half) {
  Region region = half.points;
  // Mirrored points go in backwards so that the outline runs on from the half's end to its start
  // without crossing itself.
  for (auto it = half.points.rbegin(); it != half.points.rend(); ++it) region.push_back({-it->x, it->y});
  return region;
}

void fillWhere(Design& d, const Inside& inside, double minY, double maxY, double maxX, StoneSpec stone,
               double spacing, double rotation) {
  // Keeps neighbours in adjacent rows `spacing` apart: at 20 the rows are 17.32 apart and shifted
  // by 10, and the diagonal is 20 again.
  const double rowStep = spacing * std::sqrt(3.0) / 2.0;
  const double clearance = stone.size * 0.5;
  int row = 0;
  for (double y = maxY - clearance; y >= minY + clearance; y -= rowStep, ++row) {
    for (double x = row % 2 ? spacing / 2 : 0.0; x <= maxX; x += spacing) {
      const Point p{x, y};
      bool clear = inside(p);
      // Eight points on a circle of half the stone's size must be inside too, which keeps stones
      // from overhanging the edge.
      for (int k = 0; clear && k < 8; ++k) {
        clear = inside(polar(p, clearance, 45.0 * k));
      }
      // A stone on the axis is its own mirror image, so it stays unturned.
      if (clear) d.put(stone.kind, p, stone.size, x > 0 ? rotation : 0.0);
    }
  }
}

void fill(Design& d, const Region& region, StoneSpec stone, double spacing, double rotation) {
  double minY = 1e9, maxY = -1e9, maxX = 0;
  for (const auto& p : region) {
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y), maxX = std::max(maxX, std::abs(p.x));
  }
  fillWhere(d, [&region](Point p) { return insideRegion(region, p); }, minY, maxY, maxX, stone, spacing, rotation);
}

Curve necklaceHalf(double bottomY, double halfWidth, double topY) {
  return ellipseArc({0.0, topY}, halfWidth, topY - bottomY, 0.0, 90.0);
}

void neckChain(Design& d, const Curve& half, double link) {
  std::vector<Point> points = half.points;
  // Works on a copy, so the caller's half still ends at the neck: (220, 326) gains (216, 350) only
  // in the chain.
  const Point end = points.back();
  points.push_back({end.x - 4.0, end.y + 24.0});
  d.chain(makeCurve(std::move(points)), link);
}

Curve chainedNecklace(Design& d, NecklaceShape shape, double link) {
  const Curve half = necklaceHalf(shape.bottomY, shape.halfWidth, shape.topY);
  neckChain(d, half, link);
  return half;
}

Curve beadedNecklace(Design& d, NecklaceShape shape, double link, StoneSpec stone, double spacing, double offset) {
  const Curve half = chainedNecklace(d, shape, link);
  strand(d, half, stone, spacing, offset);
  return half;
}

Curve outlineCurve(Cut cut, double size, Point centre, double rotation, double grow) {
  const double r = rotation * kDegree;
  std::vector<Point> points;
  for (const Point& p : cutOutline(cut, size * grow)) {
    // The outline has y down, hence the sign change; the turn is then clockwise, so 90 degrees
    // takes the top to the right.
    const double u = p.x, v = -p.y;
    points.push_back({centre.x + u * std::cos(r) + v * std::sin(r), centre.y - u * std::sin(r) + v * std::cos(r)});
  }
  points.push_back(points.front());
  return makeCurve(std::move(points));
}

void evenlyRound(Design& d, const Curve& closed, int count, StoneSpec stone, bool onAxis) {
  // Stops one step short of the full length, where the closed curve is back at its first stone.
  const double step = closed.length() / count;
  for (int i = 0; i < count; ++i) {
    const double s = step * i;
    const double direction = closed.directionAt(s);
    d.put(stone.kind, closed.at(s), stone.size, turnFor(stone.orient, direction, direction - 90.0), onAxis);
  }
}

void halo(Design& d, Cut cut, double size, Point centre, double grow, int count, StoneSpec stone) {
  evenlyRound(d, outlineCurve(cut, size, centre, 0.0, grow), count, stone, std::abs(centre.x) < 0.01);
}

}  // namespace assetgen
