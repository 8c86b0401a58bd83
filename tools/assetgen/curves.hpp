#pragma once
// Curves of a design as dense polylines in layer points, with arc-length
// queries, plus the shapes the jewellery is built from (ellipse arcs,
// hearts, stars, loops). Half-curves start on the vertical axis so that a
// design can be mirrored onto the other side.

#include <functional>
#include <vector>

#include "gem_cuts.hpp"

namespace assetgen {

struct Curve {
  std::vector<Point> points;
  std::vector<double> lengths;  // arc length at each point

  double length() const { return lengths.empty() ? 0.0 : lengths.back(); }
  Point at(double s) const;
  // Direction of travel at arc length s, in degrees (maths sense, y up).
  double directionAt(double s) const;
};

Curve makeCurve(std::vector<Point> points);
// Samples f(t) for t in [0, 1].
Curve sampleCurve(const std::function<Point(double)>& f, int samples = 400);

// Arc of the ellipse with centre c and semi-axes a (across) and b (down);
// angles in degrees from the bottom point, growing towards +x and upwards
// (0 bottom, 90 right side, 180 top).
Curve ellipseArc(Point c, double a, double b, double fromDeg, double toDeg);
// A whole ellipse turned counter-clockwise by tiltDeg, starting at the end
// of its `a` axis and running counter-clockwise.
Curve tiltedEllipse(Point c, double a, double b, double tiltDeg);
// Right half of a heart of width w with its point at the bottom, from the
// point (t = 0) up and round to the notch at the top.
Curve heartHalf(Point centre, double w);
// A swag hanging from a to b, sagging by `sag` in the middle.
Curve swag(Point a, Point b, double sag);
// Straight line.
Curve line(Point a, Point b);

// Degrees to turn a stone clockwise so that its picture's up direction
// points along `directionDeg` (maths sense, y up).
double facing(double directionDeg);

}  // namespace assetgen
