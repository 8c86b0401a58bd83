#pragma once
// A picture at half its size for showing it small: each 2 x 2 block of
// pixels becomes one, its colour weighted by the block's coverage so that
// transparent pixels darken no edge.

#include "engine/image/image.hpp"

namespace engine {

// `picture` must have an even width and height.
Image halvedImage(const Image& picture);

}  // namespace engine
