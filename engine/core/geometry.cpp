/*
 * Does the maths behind node placement and hit tests: overlapping rectangles, turning, boxing
 * transformed rectangles, and chaining or undoing transforms. Transforms are chained with
 * operator*, where the right operand acts first, and undone by inverse. The stream operators at
 * the end only format values as text.
 */
#include "engine/core/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>

namespace engine {

float Vec2::length() const { return std::hypot(x, y); }

Rect Rect::intersection(const Rect& o) const {
  const float left = std::max(minX(), o.minX());
  const float bottom = std::max(minY(), o.minY());
  // Holding the right edge at or beyond `left` keeps the width from going negative. For x ranges
  // 0..10 and 20..30, left is 20, the smaller right edge is 10, so right becomes 20 and the width
  // 0.
  const float right = std::max(left, std::min(maxX(), o.maxX()));
  const float top = std::max(bottom, std::min(maxY(), o.maxY()));
  return {left, bottom, right - left, top - bottom};
}

AffineTransform AffineTransform::rotation(float degrees) {
  const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  const auto cosine = static_cast<float>(std::cos(radians));
  const auto sine = static_cast<float>(std::sin(radians));
  // Clockwise in a y-up space: (1, 0) turns towards (0, -1).
  return {cosine, -sine, sine, cosine, 0.0f, 0.0f};
}

Rect AffineTransform::apply(const Rect& r) const {
  // All four corners are needed, because after a rotation any of them can be the extreme one. A 10
  // x 20 rectangle turned by 90 degrees gets a box of about 20 x 10.
  const Vec2 corners[] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                          apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
  float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
  for (const Vec2& p : corners) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  return {left, bottom, right - left, top - bottom};
}

AffineTransform AffineTransform::inverse() const {
  const float determinant = a * d - b * c;
  if (determinant == 0.0f) {
    // A node scaled to nothing covers no area: no point maps into it, so
    // every hit test against the converted point misses.
    const float nowhere = std::numeric_limits<float>::quiet_NaN();
    return {nowhere, nowhere, nowhere, nowhere, nowhere, nowhere};
  }
  const float inv = 1.0f / determinant;
  // The last two entries are the negated translation passed through the inverted 2x2 part, so a
  // pure move by (5, 3) inverts to a move by (-5, -3).
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform operator*(const AffineTransform& o, const AffineTransform& i) {
  return {o.a * i.a + o.c * i.b,         o.b * i.a + o.d * i.b,
          o.a * i.c + o.c * i.d,         o.b * i.c + o.d * i.d,
          o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
}

std::ostream& operator<<(std::ostream& out, Vec2 v) { return out << '(' << v.x << ", " << v.y << ')'; }
std::ostream& operator<<(std::ostream& out, Size s) { return out << s.width << " x " << s.height; }
std::ostream& operator<<(std::ostream& out, const Rect& r) { return out << '[' << r.origin << ' ' << r.size << ']'; }
std::ostream& operator<<(std::ostream& out, const AffineTransform& t) {
  return out << "[a=" << t.a << " b=" << t.b << " c=" << t.c << " d=" << t.d << " tx=" << t.tx << " ty=" << t.ty
             << ']';
}
// Channels are converted to int because a std::uint8_t would stream as a character.
std::ostream& operator<<(std::ostream& out, Color3B c) {
  return out << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ')';
}
std::ostream& operator<<(std::ostream& out, Color4B c) {
  return out << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ')';
}

}  // namespace engine
