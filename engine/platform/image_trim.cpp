#include "engine/platform/image_trim.hpp"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

struct PixelBox {
  int left, top, right, bottom;  // right and bottom exclusive
  bool empty() const { return right <= left || bottom <= top; }
};

bool visibleAt(const Image& image, int x, int y) { return image.pixel(x, y).a != 0; }

bool rowIsVisible(const Image& image, int y) {
  for (int x = 0; x < image.width; ++x) {
    if (visibleAt(image, x, y)) return true;
  }
  return false;
}

// The rows are searched from the top and from the bottom, and each row in
// between only up to the columns already known visible, so a mostly opaque
// page is read only along its edges.
PixelBox visibleBox(const Image& image) {
  PixelBox box{image.width, 0, 0, image.height};
  while (box.top < image.height && !rowIsVisible(image, box.top)) ++box.top;
  if (box.top == image.height) return {0, 0, 0, 0};
  while (!rowIsVisible(image, box.bottom - 1)) --box.bottom;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = 0; x < box.left; ++x) {
      if (visibleAt(image, x, y)) {
        box.left = x;
        break;
      }
    }
    for (int x = image.width - 1; x >= box.right; --x) {
      if (visibleAt(image, x, y)) {
        box.right = x + 1;
        break;
      }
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
