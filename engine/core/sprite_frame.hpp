#pragma once
// Which part of a texture a sprite shows, and where inside the picture's
// logical size it sits. The texture cache trims transparent margins off
// pictures; the frame keeps the untrimmed size so that a sprite's content
// size, anchor and bounding box stay those of the whole picture.

#include <iosfwd>

#include "engine/core/geometry.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

struct SpriteFrame {
  const Texture* texture = nullptr;
  // The visible pixels inside the texture (origin top left, y down).
  Rect pixelRect;
  // Bottom-left corner of those pixels inside the logical picture, in
  // points (origin bottom left, y up).
  Vec2 offset;
  // The untrimmed picture; becomes the sprite's content size.
  Size logicalSize;
  // Points a texture pixel covers: above 1 for a reduced-detail copy drawn
  // at the full picture's size.
  float pixelScale = 1.0f;

  // All of `texture`, untrimmed.
  static SpriteFrame whole(const Texture& texture);
  bool hasPicture() const { return texture != nullptr && pixelRect.size.width > 0 && pixelRect.size.height > 0; }
};

std::ostream& operator<<(std::ostream& out, const SpriteFrame& frame);

}  // namespace engine
