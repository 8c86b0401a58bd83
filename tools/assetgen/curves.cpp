/*
 * Builds curves as polylines with a running arc length, so that places along them can be asked for
 * by distance. The shape functions describe a point for a parameter from 0 to 1, sampleCurve turns
 * that into points, and makeCurve adds the lengths that at and directionAt search.
 */
#include "curves.hpp"

#include <algorithm>
#include <cmath>

#include "angles.hpp"

namespace assetgen {
namespace {

// Gives the index of the end point of the segment holding s, kept between 1 and the last so that
// index - 1 is valid; the curve needs two points or more. With lengths 0, 3, 7, s = 3 gives 2, and
// so does s = 9.
std::size_t segmentAt(const Curve& c, double s) {
  const auto it = std::upper_bound(c.lengths.begin(), c.lengths.end(), s);
  const auto index = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - c.lengths.begin(), 1));
  return std::min(index, c.points.size() - 1);
}

}  // namespace

Curve makeCurve(std::vector<Point> points) {
  Curve c;
  c.points = std::move(points);
  double total = 0.0;
  for (std::size_t i = 0; i < c.points.size(); ++i) {
    if (i > 0) total += std::hypot(c.points[i].x - c.points[i - 1].x, c.points[i].y - c.points[i - 1].y);
    c.lengths.push_back(total);
  }
  return c;
}

Curve sampleCurve(const std::function<Point(double)>& f, int samples) {
  std::vector<Point> points;
  for (int i = 0; i <= samples; ++i) points.push_back(f(static_cast<double>(i) / samples));
  return makeCurve(std::move(points));
}

Point Curve::at(double s) const {
  const std::size_t i = segmentAt(*this, s);
  const double span = lengths[i] - lengths[i - 1];
  // Coinciding points make a span of 0, which would divide by zero. The clamp holds an s outside
  // the curve at its nearer end.
  const double t = span > 0 ? std::clamp((s - lengths[i - 1]) / span, 0.0, 1.0) : 0.0;
  return {points[i - 1].x + (points[i].x - points[i - 1].x) * t, points[i - 1].y + (points[i].y - points[i - 1].y) * t};
}

double Curve::directionAt(double s) const {
  const std::size_t i = segmentAt(*this, s);
  return std::atan2(points[i].y - points[i - 1].y, points[i].x - points[i - 1].x) / kDegree;
}

Curve ellipseArc(Point c, double a, double b, double fromDeg, double toDeg) {
  return sampleCurve([=](double t) {
    const double angle = (fromDeg + (toDeg - fromDeg) * t) * kDegree;
    return Point{c.x + a * std::sin(angle), c.y - b * std::cos(angle)};
  });
}

Curve tiltedEllipse(Point c, double a, double b, double tiltDeg) {
  const double tilt = tiltDeg * kDegree;
  return sampleCurve([=](double u) {
    const double t = 2 * kPi * u;
    const double x = a * std::cos(t), y = b * std::sin(t);
    return Point{c.x + x * std::cos(tilt) - y * std::sin(tilt), c.y + x * std::sin(tilt) + y * std::cos(tilt)};
  });
}

Curve heartHalf(Point centre, double w) {
  // The classic heart curve, from its lower point (t = pi) round the right
  // lobe to the notch (t = 0), scaled to width w.
  const double scale = w / 32.0;
  return sampleCurve([=](double u) {
    const double t = kPi * (1.0 - u);
    // x peaks at 16 when t is pi / 2, so half the heart is 16 * w / 32 = w / 2 wide.
    const double s = std::sin(t);
    const double x = 16 * s * s * s;
    const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    return Point{centre.x + x * scale, centre.y + (y - 2.5) * scale};
  });
}

Curve swag(Point a, Point b, double sag) {
  return sampleCurve([=](double t) {
    // The sine is 0 at both ends and 1 in the middle, so the ends stay put and the middle drops by
    // the full sag.
    return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t - sag * std::sin(kPi * t)};
  });
}

Curve line(Point a, Point b) { return makeCurve({a, b}); }

// An unturned picture points up, at 90 degrees: direction 90 needs no turn, and direction 0 a
// quarter turn clockwise.
double facing(double directionDeg) { return 90.0 - directionDeg; }

}  // namespace assetgen
