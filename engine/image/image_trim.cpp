#include "engine/image/image_trim.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {
namespace {

PixelBox visibleBoxOf(const Image& image) {
  return visibleBox(image.width, image.height, [&image](int x, int y) {
    const std::size_t pixel = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
    return image.rgba[pixel * 4 + 3] != 0;
  });
}

Image crop(const Image& image, const PixelBox& box) {
  Image part;
  part.width = box.width();
  part.height = box.height();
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

}  // namespace

TrimmedImage trimmedTo(Image visible, const PixelBox& box) {
  if (box.empty()) return {Image{1, 1, {0, 0, 0, 0}}, 0, 0, 0, 0};
  return {std::move(visible), box.left, box.top, box.width(), box.height()};
}

TrimmedImage untrimmed(Image&& whole) {
  const int width = whole.width, height = whole.height;
  return {std::move(whole), 0, 0, width, height};
}

TrimmedImage trimTransparentMargins(const Image& original) {
  const PixelBox box = visibleBoxOf(original);
  if (box.empty()) return trimmedTo({}, box);
  return trimmedTo(coversWholePicture(box, original) ? original : crop(original, box), box);
}

TrimmedImage trimTransparentMargins(Image&& original) {
  const PixelBox box = visibleBoxOf(original);
  if (box.empty()) return trimmedTo({}, box);
  return trimmedTo(coversWholePicture(box, original) ? std::move(original) : crop(original, box), box);
}

}  // namespace engine
