#include "app/design_area.hpp"

namespace gem::app {

bool insideDesignArea(double x, double y) {
  return x >= 0.0 && x <= designWidth && y >= 0.0 && y <= designHeight;
}

}  // namespace gem::app
