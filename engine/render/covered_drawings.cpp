#include "engine/render/covered_drawings.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {
namespace {

// Whole pixels, [left, right) x [top, bottom).
struct WholePixelBox {
  float left, top, right, bottom;
  bool holds(const WholePixelBox& other) const {
    return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
  }
};

// The pixels the drawing's corners can touch.
WholePixelBox touchedPixels(const SdlDrawing& drawing) {
  WholePixelBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const SDL_Vertex& v : drawing.vertices) {
    box.left = std::min(box.left, v.position.x);
    box.top = std::min(box.top, v.position.y);
    box.right = std::max(box.right, v.position.x);
    box.bottom = std::max(box.bottom, v.position.y);
  }
  return {std::floor(box.left), std::floor(box.top), std::ceil(box.right), std::ceil(box.bottom)};
}

// The pixels wholly inside an unturned quad of corners 0..3 (top left,
// top right, bottom right, bottom left), or nothing for another shape.
std::optional<WholePixelBox> coveredByQuad(const SDL_Vertex* v) {
  const bool unturned = v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
                        v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x &&
                        v[0].position.x < v[1].position.x && v[0].position.y < v[3].position.y;
  if (!unturned) return std::nullopt;
  return WholePixelBox{std::ceil(v[0].position.x), std::ceil(v[0].position.y), std::floor(v[2].position.x),
                  std::floor(v[2].position.y)};
}

// What the drawing overwrites whole: each quad of a copy without blending
// or clip whose indices run quad by quad (0 1 2 0 2 3, then the next four).
std::vector<WholePixelBox> overwrittenBy(const SdlDrawing& drawing) {
  static constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
  std::vector<WholePixelBox> boxes;
  if (drawing.clears || drawing.blend != BlendMode::None || drawing.clip) return boxes;
  const std::size_t quads = drawing.vertices.size() / 4;
  if (drawing.indices.size() != quads * kQuad.size()) return boxes;
  for (std::size_t quad = 0; quad < quads; ++quad) {
    for (std::size_t i = 0; i < kQuad.size(); ++i) {
      if (drawing.indices[quad * kQuad.size() + i] != static_cast<int>(quad * 4) + kQuad[i]) return {};
    }
    const std::optional<WholePixelBox> covered = coveredByQuad(&drawing.vertices[quad * 4]);
    if (!covered) return {};
    boxes.push_back(*covered);
  }
  return boxes;
}

}  // namespace

std::size_t dropCoveredDrawings(std::vector<SdlDrawing>& drawings, std::size_t count) {
  std::vector<WholePixelBox> later;  // overwritten by drawings after the one looked at
  std::vector<bool> dropped(count, false);
  for (std::size_t i = count; i-- > 0;) {
    const SdlDrawing& drawing = drawings[i];
    if (!drawing.clears && !drawing.vertices.empty()) {
      const WholePixelBox touched = touchedPixels(drawing);
      dropped[i] =
          std::any_of(later.begin(), later.end(), [&](const WholePixelBox& box) { return box.holds(touched); });
    }
    if (!dropped[i]) {
      const std::vector<WholePixelBox> boxes = overwrittenBy(drawing);
      later.insert(later.end(), boxes.begin(), boxes.end());
    }
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (dropped[i]) continue;
    if (kept != i) std::swap(drawings[kept], drawings[i]);
    ++kept;
  }
  return kept;
}

}  // namespace engine
