#pragma once
// A picture at a smaller size for showing it small: each reduced pixel
// averages the pixels it covers, its colour weighted by their coverage so
// that transparent pixels darken no edge. Halving takes 2 x 2 blocks; the
// general reduction takes any smaller size, pixels covered in part counting
// for the part they cover.

#include "engine/image/image.hpp"

namespace engine {

// `picture` must have an even width and height.
Image halvedImage(const Image& picture);

// `picture` at `width` x `height`, each from 1 up to the picture's own;
// an empty image for a size outside that or an inconsistent picture.
Image reducedImage(const Image& picture, int width, int height);

}  // namespace engine
