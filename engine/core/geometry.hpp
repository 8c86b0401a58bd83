#pragma once
// Plain value types shared by every part of the engine: points, sizes,
// rectangles, 2D affine transforms and colours.
//
// Coordinates are design points with the origin at the bottom left and y
// pointing up. Rotations are in degrees, clockwise positive, as nodes use them.

#include <cstdint>
#include <iosfwd>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  friend bool operator==(Vec2, Vec2) = default;

  float length() const;
  float distanceTo(Vec2 other) const { return (*this - other).length(); }
};

struct Size {
  float width = 0.0f;
  float height = 0.0f;
  friend bool operator==(Size, Size) = default;
};

struct Rect {
  Vec2 origin;  // bottom-left corner
  Size size;

  Rect() = default;
  Rect(float x, float y, float width, float height) : origin{x, y}, size{width, height} {}

  float minX() const { return origin.x; }
  float minY() const { return origin.y; }
  float maxX() const { return origin.x + size.width; }
  float maxY() const { return origin.y + size.height; }
  float midX() const { return origin.x + size.width * 0.5f; }
  float midY() const { return origin.y + size.height * 0.5f; }
  bool isZero() const { return origin == Vec2{} && size == Size{}; }
  // Edges count as inside, so a point on the border of a button hits it.
  bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
  // The overlap of both rectangles; zero-sized when they do not overlap.
  Rect intersection(const Rect& o) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static AffineTransform identity() { return {}; }
  static AffineTransform translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Clockwise rotation by `degrees` in a y-up space.
  static AffineTransform rotation(float degrees);

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Axis-aligned box around the transformed rectangle.
  Rect apply(const Rect& r) const;
  // A transform that cannot be undone (a scale of 0) gives one that maps
  // every point to NaN, which no rectangle contains.
  AffineTransform inverse() const;

  // (outer * inner).apply(p) == outer.apply(inner.apply(p))
  friend AffineTransform operator*(const AffineTransform& outer, const AffineTransform& inner);
  friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

struct Color3B {
  std::uint8_t r = 255, g = 255, b = 255;
  friend bool operator==(Color3B, Color3B) = default;
};

struct Color4B {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(Color4B, Color4B) = default;
};

struct Color4F {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  friend bool operator==(Color4F, Color4F) = default;
};

// Readable output for failing test assertions.
std::ostream& operator<<(std::ostream& out, Vec2 v);
std::ostream& operator<<(std::ostream& out, Size s);
std::ostream& operator<<(std::ostream& out, const Rect& r);
std::ostream& operator<<(std::ostream& out, const AffineTransform& t);
std::ostream& operator<<(std::ostream& out, Color3B c);
std::ostream& operator<<(std::ostream& out, Color4B c);

}  // namespace engine
