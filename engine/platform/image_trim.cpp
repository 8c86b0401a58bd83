#include "engine/platform/image_trim.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {
namespace {

struct PixelBox {
  int left, top, right, bottom;  // right and bottom exclusive
  bool empty() const { return right <= left || bottom <= top; }
};

bool visibleAt(const Image& image, int x, int y) {
  const std::size_t pixel = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
  return image.rgba[pixel * 4 + 3] != 0;
}

bool rowShowsSomething(const Image& image, int y) {
  for (int x = 0; x < image.width; ++x) {
    if (visibleAt(image, x, y)) return true;
  }
  return false;
}

// The rows are searched from the top and the bottom, then each row between
// only as far in from either side as the box does not reach yet: an opaque
// picture costs a few pixels a row, a mostly empty one a look at each
// pixel of its empty rows.
PixelBox visibleBox(const Image& image) {
  PixelBox box{image.width, 0, 0, 0};
  while (box.top < image.height && !rowShowsSomething(image, box.top)) ++box.top;
  if (box.top == image.height) return {0, 0, 0, 0};
  box.bottom = image.height;
  while (!rowShowsSomething(image, box.bottom - 1)) --box.bottom;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = 0; x < box.left; ++x) {
      if (visibleAt(image, x, y)) box.left = x;
    }
    for (int x = image.width - 1; x >= box.right; --x) {
      if (visibleAt(image, x, y)) box.right = x + 1;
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

bool coversWholePicture(const PixelBox& box, const Image& image) {
  return box.left == 0 && box.top == 0 && box.right == image.width && box.bottom == image.height;
}

TrimmedImage trimmed(Image visible, const PixelBox& box) {
  return {std::move(visible), box.left, box.top, box.right - box.left, box.bottom - box.top};
}

const TrimmedImage kNothingVisible{Image{1, 1, {0, 0, 0, 0}}, 0, 0, 0, 0};

}  // namespace

TrimmedImage trimTransparentMargins(const Image& original) {
  const PixelBox box = visibleBox(original);
  if (box.empty()) return kNothingVisible;
  return trimmed(coversWholePicture(box, original) ? original : crop(original, box), box);
}

TrimmedImage trimTransparentMargins(Image&& original) {
  const PixelBox box = visibleBox(original);
  if (box.empty()) return kNothingVisible;
  return trimmed(coversWholePicture(box, original) ? std::move(original) : crop(original, box), box);
}

}  // namespace engine
