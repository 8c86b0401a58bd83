/*
 * Finds the smallest box holding every pixel with alpha above zero and copies that part out row by
 * row, recording where it sat in the original. A picture without margins skips the cropping and is
 * passed on whole, copied or moved depending on the overload.
 */
#include "engine/image/image_trim.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/services/large_blocks.hpp"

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
  part.rgba = largeZeroedBytes(part.byteCount());
  const std::size_t rowBytes = part.rowBytes();
  for (int y = 0; y < part.height; ++y) {
    const std::size_t from = image.offsetOf(box.left, box.top + y);
    // Each offset uses its own picture's width, as the rows of the crop are shorter than those of
    // the original.
    std::memcpy(part.rgba.data() + part.offsetOf(0, y), image.rgba.data() + from, rowBytes);
  }
  return part;
}

bool coversWholePicture(const PixelBox& box, const Image& image) {
  return box.left == 0 && box.top == 0 && box.right == image.width && box.bottom == image.height;
}

}  // namespace

TrimmedImage trimmedTo(Image visible, const PixelBox& box) {
  // `visible` is ignored here, so callers may pass an empty image; the zero visible size marks the
  // single clear pixel as a placeholder.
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
  // The box is measured before the pixels may be moved away; when there is a margin, the original
  // is only read.
  return trimmedTo(coversWholePicture(box, original) ? std::move(original) : crop(original, box), box);
}

}  // namespace engine
