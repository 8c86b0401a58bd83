#include "engine/core/draw_culling.hpp"

#include <algorithm>

namespace engine {
namespace {

// Rounding lets a triangle touch a pixel whose centre lies just outside it.
constexpr float kEdgeMargin = 1.0f;

bool allTransparent(std::span<const Vertex> vertices) {
  return std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.a == 0; });
}

}  // namespace

bool mayCoverPixels(std::span<const Vertex> targetVertices, BlendMode blend, const Rect& bounds) {
  if (targetVertices.empty()) return false;
  // Blending a source of alpha 0 leaves colour and alpha of the target as
  // they were; only a plain copy writes it.
  if (blend != BlendMode::None && allTransparent(targetVertices)) return false;
  float minX = targetVertices.front().position.x;
  float maxX = minX;
  float minY = targetVertices.front().position.y;
  float maxY = minY;
  for (const Vertex& v : targetVertices.subspan(1)) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  if (minX == maxX || minY == maxY) return false;
  return !(maxX < bounds.minX() - kEdgeMargin || minX > bounds.maxX() + kEdgeMargin ||
           maxY < bounds.minY() - kEdgeMargin || minY > bounds.maxY() + kEdgeMargin);
}

}  // namespace engine
