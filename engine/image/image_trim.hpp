#pragma once
// Cutting the fully transparent margins off a picture, so that a large and
// mostly empty picture costs texture memory only for what it shows.

#include "engine/image/image.hpp"
#include "engine/image/visible_box.hpp"

namespace engine {

struct TrimmedImage {
  Image image;    // the visible part; 1 x 1 transparent if nothing is visible
  int left = 0;   // where `image` starts inside the original, pixels from
  int top = 0;    // the original's top-left corner
  int visibleWidth = 0;   // 0 x 0 when the original shows nothing
  int visibleHeight = 0;
};

TrimmedImage trimTransparentMargins(const Image& original);
// The same, taking over the pixels when there is no margin to cut.
TrimmedImage trimTransparentMargins(Image&& original);
// The trimmed form of a picture whose visible part, `visible`, lies at
// `box` of it; an empty box gives the 1 x 1 transparent image.
TrimmedImage trimmedTo(Image visible, const PixelBox& box);
// The trimmed form with nothing cut: the whole picture at offset 0 (the
// plain way, engine/core/plain_renderer.hpp).
TrimmedImage untrimmed(Image&& whole);

}  // namespace engine
