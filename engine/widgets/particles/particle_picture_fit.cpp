/*
 * Shrinks finished particle quads to the part of the picture their texture covers, by computing
 * that part as fractions and moving each quad's corners in place. Texture coordinates and colours
 * stay as they were.
 */
#include "engine/widgets/particles/particle_picture_fit.hpp"

namespace engine {
namespace {

// The texture's box as fractions of the logical picture (y up).
struct PictureBox {
  float left, bottom, right, top;

  bool isWhole() const { return left == 0.0f && bottom == 0.0f && right == 1.0f && top == 1.0f; }
};

PictureBox boxOf(const TextureFrame& picture) {
  const Size whole = picture.logicalSize;
  // An empty logical size, or NaN, counts as the whole picture, which avoids the division below.
  if (!(whole.width > 0.0f && whole.height > 0.0f)) {
    return {0, 0, 1, 1};
  }
  const Rect& frame = picture.frame;
  return {frame.minX() / whole.width, frame.minY() / whole.height, frame.maxX() / whole.width,
          frame.maxY() / whole.height};
}

}  // namespace

void fitQuadsToPicture(std::span<Vertex> vertices, const TextureFrame& picture) {
  const PictureBox box = boxOf(picture);
  if (box.isWhole()) {
    return;
  }
  for (std::size_t quad = 0; quad + 4 <= vertices.size(); quad += 4) {
    Vertex* corner = &vertices[quad];
    const Vec2 origin = corner[2].position;  // bottom-left
    // The quad's own edges serve as axes, so turned quads work too. They are copied before any
    // corner is overwritten.
    const Vec2 across = corner[3].position - origin;
    const Vec2 up = corner[0].position - origin;
    const auto at = [&](float x, float y) { return origin + across * x + up * y; };
    corner[0].position = at(box.left, box.top);
    corner[1].position = at(box.right, box.top);
    corner[2].position = at(box.left, box.bottom);
    corner[3].position = at(box.right, box.bottom);
  }
}

}  // namespace engine
