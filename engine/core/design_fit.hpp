#pragma once
// The exact-fit mapping between design points and pixels: the design
// rectangle is stretched over the whole target, independently in x and y,
// with no border and no cropping. Design points have their origin at the
// bottom left with y up; pixels at the top left with y down.

#include "engine/core/geometry.hpp"

namespace engine {

struct DesignFit {
  Size design;
  Size pixels;

  Vec2 pixelToDesign(Vec2 pixel) const;
  Vec2 designToPixel(Vec2 point) const { return designToPixels().apply(point); }
  AffineTransform designToPixels() const;
};

}  // namespace engine
