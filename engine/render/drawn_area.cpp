/*
 * Sums the area of indexed triangles that falls inside a rectangle. Each triangle is first tested
 * against the rectangle by its bounding box, which settles the cases wholly outside or wholly
 * inside; the others are cut by one edge after another, and what is left is measured as a polygon.
 * Nothing is kept between calls.
 */
#include "engine/render/drawn_area.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// A triangle clipped by the four edges of a rectangle has at most seven
// corners; one spare.
using Polygon = std::array<SDL_FPoint, 8>;

// Shoelace sum over the corners in order; the absolute value makes either winding count as
// positive.
double polygonArea(const Polygon& corners, int count) {
  double twice = 0.0;
  for (int i = 0; i < count; ++i) {
    const SDL_FPoint& a = corners[static_cast<std::size_t>(i)];
    const SDL_FPoint& b = corners[static_cast<std::size_t>((i + 1) % count)];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::abs(twice) / 2.0;
}

// Keeps the part of the polygon on the inner side of one edge: points whose
// coordinate `axis` (0 x, 1 y) is at least `limit` when `keepAbove`, at
// most otherwise.
int clipByEdge(Polygon& corners, int count, int axis, float limit, bool keepAbove) {
  const auto inside = [&](const SDL_FPoint& p) {
    const float value = axis == 0 ? p.x : p.y;
    return keepAbove ? value >= limit : value <= limit;
  };
  Polygon kept{};
  int keptCount = 0;
  for (int i = 0; i < count; ++i) {
    const SDL_FPoint& from = corners[static_cast<std::size_t>(i)];
    const SDL_FPoint& to = corners[static_cast<std::size_t>((i + 1) % count)];
    // Corners are written in walking order, which polygonArea and the next cut rely on.
    if (inside(from)) kept[static_cast<std::size_t>(keptCount++)] = from;
    if (inside(from) != inside(to)) {
      const float a = axis == 0 ? from.x : from.y;
      const float b = axis == 0 ? to.x : to.y;
      // The ends lie on different sides of the limit, so b - a is never zero here. Cutting (0,0),
      // (4,0), (0,4) at x <= 2 gives t = 0.5 twice, adding (2,0) and (2,2); the area falls from 8
      // to 6.
      const float t = (limit - a) / (b - a);
      kept[static_cast<std::size_t>(keptCount++)] = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    }
  }
  corners = kept;
  return keptCount;
}

double triangleAreaInside(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, const SDL_Rect& bounds) {
  const auto left = static_cast<float>(bounds.x);
  const auto top = static_cast<float>(bounds.y);
  const auto right = static_cast<float>(bounds.x + bounds.w);
  const auto bottom = static_cast<float>(bounds.y + bounds.h);
  const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  // A triangle that only touches an edge has no area inside.
  if (maxX <= left || minX >= right || maxY <= top || minY >= bottom) return 0.0;
  Polygon corners{a, b, c};
  int count = 3;
  if (minX >= left && maxX <= right && minY >= top && maxY <= bottom) return polygonArea(corners, count);
  count = clipByEdge(corners, count, 0, left, true);
  count = clipByEdge(corners, count, 0, right, false);
  count = clipByEdge(corners, count, 1, top, true);
  count = clipByEdge(corners, count, 1, bottom, false);
  // The box can overlap the bounds while the triangle misses them, leaving no corners.
  return count >= 3 ? polygonArea(corners, count) : 0.0;
}

}  // namespace

double drawnArea(std::span<const SDL_Vertex> vertices, std::span<const int> indices, const SDL_Rect& bounds) {
  double area = 0.0;
  // Adding to i, rather than subtracting from the unsigned size, keeps an empty list from
  // wrapping; one or two leftover indices are ignored.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    area += triangleAreaInside(vertices[static_cast<std::size_t>(indices[i])].position,
                               vertices[static_cast<std::size_t>(indices[i + 1])].position,
                               vertices[static_cast<std::size_t>(indices[i + 2])].position, bounds);
  }
  return area;
}

}  // namespace engine
