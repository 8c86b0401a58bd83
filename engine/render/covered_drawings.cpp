#include "engine/render/covered_drawings.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {
namespace {

constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};

// Whole pixels, [left, right) x [top, bottom).
struct WholePixelBox {
  float left, top, right, bottom;
  bool empty() const { return left >= right || top >= bottom; }
  bool holds(const WholePixelBox& other) const {
    return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
  }
};

WholePixelBox boxOf(const SDL_Rect& rect) {
  return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.x + rect.w),
          static_cast<float>(rect.y + rect.h)};
}

WholePixelBox overlap(const WholePixelBox& a, const WholePixelBox& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// The quads of a drawing whose indices run quad by quad (0 1 2 0 2 3, then
// the next four), or 0 when they do not.
std::size_t quadsOf(const SdlDrawing& drawing) {
  const std::size_t quads = drawing.vertices.size() / 4;
  if (quads == 0 || drawing.indices.size() != quads * kQuad.size()) return 0;
  for (std::size_t quad = 0; quad < quads; ++quad) {
    for (std::size_t i = 0; i < kQuad.size(); ++i) {
      if (drawing.indices[quad * kQuad.size() + i] != static_cast<int>(quad * 4) + kQuad[i]) return 0;
    }
  }
  return quads;
}

// The pixels that the corners [first, first + count) can touch.
WholePixelBox touchedByCorners(const SDL_Vertex* first, std::size_t count) {
  WholePixelBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const SDL_Vertex* v = first; v != first + count; ++v) {
    box.left = std::min(box.left, v->position.x);
    box.top = std::min(box.top, v->position.y);
    box.right = std::max(box.right, v->position.x);
    box.bottom = std::max(box.bottom, v->position.y);
  }
  return {std::floor(box.left), std::floor(box.top), std::ceil(box.right), std::ceil(box.bottom)};
}

// The pixels each quad of the drawing can touch, or the whole drawing when
// it is not made of quads (a batch of bands is covered band by band), that
// lie on `screen` and inside its clip: a picture reaching past the screen's
// edge draws nothing there.
std::vector<WholePixelBox> touchedPixels(const SdlDrawing& drawing, const SDL_Rect& screen) {
  const WholePixelBox drawn = drawing.clip ? overlap(boxOf(screen), boxOf(*drawing.clip)) : boxOf(screen);
  const std::size_t quads = quadsOf(drawing);
  std::vector<WholePixelBox> boxes;
  if (quads == 0) {
    boxes.push_back(overlap(touchedByCorners(drawing.vertices.data(), drawing.vertices.size()), drawn));
  }
  for (std::size_t quad = 0; quad < quads; ++quad) {
    boxes.push_back(overlap(touchedByCorners(&drawing.vertices[quad * 4], 4), drawn));
  }
  return boxes;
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
// or clip made of quads.
std::vector<WholePixelBox> overwrittenBy(const SdlDrawing& drawing) {
  std::vector<WholePixelBox> boxes;
  if (drawing.clears || drawing.blend != BlendMode::None || drawing.clip) return boxes;
  const std::size_t quads = quadsOf(drawing);
  for (std::size_t quad = 0; quad < quads; ++quad) {
    const std::optional<WholePixelBox> covered = coveredByQuad(&drawing.vertices[quad * 4]);
    if (!covered) return {};
    boxes.push_back(*covered);
  }
  return boxes;
}

// Every pixel the drawing touches lies inside one of `covers`.
bool coveredWhole(const SdlDrawing& drawing, const SDL_Rect& screen, const std::vector<WholePixelBox>& covers) {
  const std::vector<WholePixelBox> touched = touchedPixels(drawing, screen);
  return std::all_of(touched.begin(), touched.end(), [&](const WholePixelBox& part) {
    return part.empty() ||
           std::any_of(covers.begin(), covers.end(), [&](const WholePixelBox& cover) { return cover.holds(part); });
  });
}

}  // namespace

std::size_t dropCoveredDrawings(std::vector<SdlDrawing>& drawings, std::size_t count, const SDL_Rect& screen) {
  std::vector<WholePixelBox> later;  // overwritten by drawings after the one looked at
  std::vector<bool> dropped(count, false);
  for (std::size_t i = count; i-- > 0;) {
    const SdlDrawing& drawing = drawings[i];
    dropped[i] = !drawing.clears && !drawing.vertices.empty() && coveredWhole(drawing, screen, later);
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

std::vector<RowSpan> rowsOverwrittenWhole(std::span<const SdlDrawing> drawings, int screenWidth) {
  std::vector<RowSpan> rows;
  for (const SdlDrawing& drawing : drawings) {
    for (const WholePixelBox& box : overwrittenBy(drawing)) {
      if (box.left <= 0.0f && box.right >= static_cast<float>(screenWidth) && !box.empty()) {
        rows.push_back({static_cast<int>(box.top), static_cast<int>(box.bottom)});
      }
    }
  }
  std::sort(rows.begin(), rows.end(), [](const RowSpan& a, const RowSpan& b) { return a.top < b.top; });
  std::vector<RowSpan> merged;
  for (const RowSpan& span : rows) {
    if (!merged.empty() && span.top <= merged.back().bottom) {
      merged.back().bottom = std::max(merged.back().bottom, span.bottom);
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

}  // namespace engine
