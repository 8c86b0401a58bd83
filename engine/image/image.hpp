#pragma once
// A picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows
// from the top down. What the platform loads from PNG/JPEG files, what the
// renderer turns into textures and what a read-back of pixels returns.

#include <cstdint>
#include <vector>

#include "engine/core/geometry.hpp"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  Color4B pixel(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

}  // namespace engine
