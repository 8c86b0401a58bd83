/*
 * Converts between y-up design points and y-down pixels, one way as a matrix and the other
 * directly; each returns its input unchanged when the size it divides by is empty.
 */
#include "engine/core/design_fit.hpp"

namespace engine {

AffineTransform DesignFit::designToPixels() const {
  if (design.width <= 0.0f || design.height <= 0.0f) {
    return AffineTransform::identity();
  }
  const float sx = pixels.width / design.width;
  const float sy = pixels.height / design.height;
  // With a design height of 100 and 200 pixels, y = 0 lands on 200 and y = 100 on 0.
  return {sx, 0.0f, 0.0f, -sy, 0.0f, pixels.height};
}

Vec2 DesignFit::pixelToDesign(Vec2 pixel) const {
  if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
    return pixel;
  }
  return {pixel.x * design.width / pixels.width, design.height - pixel.y * design.height / pixels.height};
}

}  // namespace engine
