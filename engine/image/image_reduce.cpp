#include "engine/image/image_reduce.hpp"

#include <cstddef>
#include <cstdint>

namespace engine {

Image halvedImage(const Image& picture) {
  Image half;
  half.width = picture.width / 2;
  half.height = picture.height / 2;
  half.rgba.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
  std::uint8_t* out = half.rgba.data();
  for (int y = 0; y < half.height; ++y) {
    const std::uint8_t* top = picture.rgba.data() + static_cast<std::size_t>(2 * y) * rowBytes;
    const std::uint8_t* bottom = top + rowBytes;
    for (int x = 0; x < half.width; ++x, top += 8, bottom += 8, out += 4) {
      const std::uint8_t* block[4] = {top, top + 4, bottom, bottom + 4};
      unsigned alpha = 0;
      unsigned weighted[3] = {0, 0, 0};
      for (const std::uint8_t* pixel : block) {
        alpha += pixel[3];
        for (int c = 0; c < 3; ++c) weighted[c] += pixel[c] * pixel[3];
      }
      for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<std::uint8_t>(alpha == 0 ? 0 : (weighted[c] + alpha / 2) / alpha);
      }
      out[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
    }
  }
  return half;
}

}  // namespace engine
