#pragma once
// The smallest box holding every visible pixel of a picture, for any way of
// telling whether a pixel is visible: RGBA alpha, a palette entry's alpha,
// a transparent colour key. Trimming a decoded picture and trimming while
// a PNG is decoded share it, so both cut exactly the same margins.

namespace engine {

struct PixelBox {
  int left, top, right, bottom;  // right and bottom exclusive
  bool empty() const { return right <= left || bottom <= top; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// The rows are searched from the top and the bottom, then each row between
// only as far in from either side as the box does not reach yet: an opaque
// picture costs a few pixels a row, a mostly empty one a look at each
// pixel of its empty rows. `visibleAt(x, y)` says whether a pixel shows;
// the box is {0, 0, 0, 0} when none does.
template <class VisibleAt>
PixelBox visibleBox(int width, int height, const VisibleAt& visibleAt) {
  const auto rowShowsSomething = [&](int y) {
    for (int x = 0; x < width; ++x) {
      if (visibleAt(x, y)) return true;
    }
    return false;
  };
  PixelBox box{width, 0, 0, 0};
  while (box.top < height && !rowShowsSomething(box.top)) ++box.top;
  if (box.top == height) return {0, 0, 0, 0};
  box.bottom = height;
  while (!rowShowsSomething(box.bottom - 1)) --box.bottom;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = 0; x < box.left; ++x) {
      if (visibleAt(x, y)) box.left = x;
    }
    for (int x = width - 1; x >= box.right; --x) {
      if (visibleAt(x, y)) box.right = x + 1;
    }
  }
  return box;
}

}  // namespace engine
