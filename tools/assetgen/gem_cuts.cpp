/*
 * Gives each gem cut its proportions and finish, and builds its outline as a polygon centred on
 * the origin. cutOutline takes the width and height factors from cutShape, multiplies them by the
 * size and hands the resulting box to a helper. Curves and regular polygons are sampled and then
 * stretched to fill the box, while rectangular cuts are computed from its sides directly. The last
 * point is not a repeat of the first, so whoever draws an outline has to close it.
 */
#include "gem_cuts.hpp"

#include <cmath>

#include "angles.hpp"

namespace assetgen {
namespace {

// Samples x(t), y(t) for t in [0, 2 pi) at `count` points, scaled so that the
// curve fills a box of w x h.
template <typename Curve>
std::vector<Point> sampled(int count, double w, double h, Curve curve) {
  std::vector<Point> raw;
  // The extremes are needed because raw curves differ in size and centre. A triangle runs from y =
  // -1 to 0.5, and with h = 90 these become -45 and 45. A curve with no extent in x or y would
  // divide by zero.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (int i = 0; i < count; ++i) {
    const Point p = curve(2.0 * kPi * i / count);
    raw.push_back(p);
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  for (auto& p : raw) {
    p.x = (p.x - (minX + maxX) / 2) / (maxX - minX) * w;
    p.y = (p.y - (minY + maxY) / 2) / (maxY - minY) * h;
  }
  return raw;
}

std::vector<Point> regular(int corners, double w, double h, double turn) {
  return sampled(corners, w, h, [&](double t) { return Point{std::sin(t + turn), -std::cos(t + turn)}; });
}

// A rectangle with its corners cut off by `corner` (of the shorter side).
std::vector<Point> cutCornerRectangle(double w, double h, double corner) {
  // For an emerald cut of size 100 the box is 72 x 100 and c is 14.4, so the first point is
  // (-21.6, -50). A corner of 0.5 or more would use up the shorter side.
  const double c = corner * std::min(w, h), x = w / 2, y = h / 2;
  return {{-x + c, -y}, {x - c, -y}, {x, -y + c}, {x, y - c}, {x - c, y}, {-x + c, y}, {-x, y - c}, {-x, -y + c}};
}

// Inserts the midpoint of every edge, so that straight-sided cuts get as
// many facets as round ones.
std::vector<Point> subdivided(const std::vector<Point>& outline, int parts) {
  std::vector<Point> out;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Point a = outline[i], b = outline[(i + 1) % outline.size()];
    // Each edge adds its start and the inner division points but not its end, which the next edge
    // supplies. Three corners with 3 parts give 9 points; 1 part returns the outline unchanged.
    for (int k = 0; k < parts; ++k) {
      const double t = static_cast<double>(k) / parts;
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  return out;
}

}  // namespace

CutShape cutShape(Cut cut) {
  switch (cut) {
    // The larger factor is 1.0 for each cut, so size is the length of the longer side.
    case Cut::Round: return {1.0, 1.0, Finish::Brilliant};
    case Cut::Oval: return {0.76, 1.0, Finish::Brilliant};
    case Cut::Cushion: return {1.0, 1.0, Finish::Brilliant};
    case Cut::Princess: return {1.0, 1.0, Finish::Brilliant};
    case Cut::Emerald: return {0.72, 1.0, Finish::Step};
    case Cut::Baguette: return {0.42, 1.0, Finish::Step};
    case Cut::Pear: return {0.68, 1.0, Finish::Brilliant};
    case Cut::Marquise: return {0.5, 1.0, Finish::Brilliant};
    case Cut::Heart: return {1.0, 0.92, Finish::Brilliant};
    case Cut::Trillion: return {1.0, 0.9, Finish::Brilliant};
    case Cut::Hexagon: return {1.0, 0.9, Finish::Step};
    case Cut::Star: return {1.0, 0.96, Finish::Brilliant};
    case Cut::Cabochon: return {0.8, 1.0, Finish::Smooth};
    case Cut::Pearl: return {1.0, 1.0, Finish::Pearly};
    case Cut::DropPearl: return {0.74, 1.0, Finish::Pearly};
    case Cut::FlowerBead: return {1.0, 1.0, Finish::Flower};
    case Cut::FacetedBead: return {1.0, 0.82, Finish::Bead};
  }
  return {};
}

std::vector<Point> cutOutline(Cut cut, double size) {
  const CutShape shape = cutShape(cut);
  const double w = shape.width * size, h = shape.height * size;
  switch (cut) {
    case Cut::Round:
    case Cut::Oval:
    case Cut::FacetedBead:
      return regular(16, w, h, 0.0);
    case Cut::Cabochon:
    case Cut::Pearl:
      return regular(48, w, h, 0.0);
    case Cut::Cushion:
      return sampled(16, w, h, [](double t) {
        const double c = std::cos(t), s = std::sin(t);
        // A power below 1 pushes the circle out towards a square: at 45 degrees 0.71 becomes 0.83.
        // It is taken of the absolute value and the sign put back, since pow gives NaN for a
        // negative base here.
        return Point{std::copysign(std::pow(std::abs(s), 0.55), s), -std::copysign(std::pow(std::abs(c), 0.55), c)};
      });
    case Cut::Princess:
      return subdivided(cutCornerRectangle(w, h, 0.02), 1);
    case Cut::Emerald:
      return cutCornerRectangle(w, h, 0.2);
    case Cut::Baguette:
      return cutCornerRectangle(w, h, 0.001);
    case Cut::Pear:
    case Cut::DropPearl:
      return sampled(cut == Cut::Pear ? 16 : 48, w, h,
                     [](double t) { return Point{std::sin(t) * std::sin(t / 2), -std::cos(t)}; });
    case Cut::Marquise:
      return sampled(16, w, h, [](double t) { return Point{std::sin(t) * std::abs(std::sin(t)), -std::cos(t)}; });
    case Cut::Heart:
      return sampled(24, w, h, [](double t) {
        const double s = std::sin(t);
        return Point{16 * s * s * s, -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t))};
      });
    case Cut::Trillion:
      return subdivided(regular(3, w, h, 0.0), 3);
    case Cut::Hexagon:
      return regular(6, w, h, kPi / 6);
    case Cut::Star:
      return sampled(10, w, h, [](double t) {
        // Recovers the sample index from t, even for tips and odd for notches. Rounding matters,
        // as truncation could turn 2.9999 into 2. This holds for exactly 10 samples.
        const double r = (static_cast<int>(std::lround(t / (kPi / 5))) % 2 == 0) ? 1.0 : 0.46;
        return Point{r * std::sin(t), -r * std::cos(t)};
      });
    case Cut::FlowerBead:
      return sampled(60, w, h, [](double t) {
        // The absolute cosine repeats every 72 degrees, giving five petals: the radius is 1.0 at t
        // = 0 and 0.72 at 36 degrees.
        const double r = 0.72 + 0.28 * std::abs(std::cos(2.5 * t));
        return Point{r * std::sin(t), -r * std::cos(t)};
      });
  }
  return {};
}

}  // namespace assetgen
