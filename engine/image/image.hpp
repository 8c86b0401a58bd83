#pragma once
// A picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows
// from the top down. What the platform loads from PNG/JPEG files, what the
// renderer turns into textures and what a read-back of pixels returns.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/geometry.hpp"

namespace engine {

// Bytes of an RGBA picture of that size; a side below zero counts as none.
constexpr std::size_t rgbaByteCount(int width, int height) {
  const auto side = [](int length) { return length > 0 ? static_cast<std::size_t>(length) : std::size_t{0}; };
  return side(width) * side(height) * 4;
}

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  // What rgba holds when the picture is consistent.
  std::size_t byteCount() const { return rgbaByteCount(width, height); }
  std::size_t rowBytes() const { return rgbaByteCount(width, 1); }
  // Where the red byte of pixel (x, y) sits in rgba; x and y inside the picture.
  std::size_t offsetOf(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
  Color4B pixel(int x, int y) const {
    const std::size_t i = offsetOf(x, y);
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

}  // namespace engine
