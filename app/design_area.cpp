/*
 * Bounds test for design points; a NaN coordinate fails the comparisons and counts as outside.
 */
#include "app/design_area.hpp"

namespace gem::app {

bool insideDesignArea(double x, double y) {
  return x >= 0.0 && x <= kDesignWidth && y >= 0.0 && y <= kDesignHeight;
}

}  // namespace gem::app
