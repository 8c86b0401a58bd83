#pragma once
// Cutting the fully transparent margins off a picture, so that a large and
// mostly empty picture costs texture memory only for what it shows.

#include "engine/platform/image.hpp"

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

}  // namespace engine
