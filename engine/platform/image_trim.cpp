#include "engine/platform/image_trim.hpp"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

struct PixelBox {
  int left, top, right, bottom;  // right and bottom exclusive
  bool empty() const { return right <= left || bottom <= top; }
};

PixelBox visibleBox(const Image& image) {
  PixelBox box{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y).a == 0) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x + 1);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

Image crop(const Image& image, const PixelBox& box) {
  Image part;
  part.width = box.right - box.left;
  part.height = box.bottom - box.top;
  part.rgba.resize(static_cast<std::size_t>(part.width) * part.height * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(part.width) * 4;
  for (int y = 0; y < part.height; ++y) {
    const std::size_t from = (static_cast<std::size_t>(box.top + y) * image.width + box.left) * 4;
    std::memcpy(part.rgba.data() + rowBytes * y, image.rgba.data() + from, rowBytes);
  }
  return part;
}

}  // namespace

TrimmedImage trimTransparentMargins(const Image& original) {
  const PixelBox box = visibleBox(original);
  if (box.empty()) return {Image{1, 1, {0, 0, 0, 0}}, 0, 0, 0, 0};
  const bool nothingToCut = box.left == 0 && box.top == 0 && box.right == original.width && box.bottom == original.height;
  Image visible = nothingToCut ? original : crop(original, box);
  return {std::move(visible), box.left, box.top, box.right - box.left, box.bottom - box.top};
}

}  // namespace engine
