#include "app/design_area.hpp"

namespace gem::app {

bool insideDesignArea(double x, double y) {
  return x >= 0.0 && x <= designWidth && y >= 0.0 && y <= designHeight;
}

engine::Vec2 designPointToWindowPixel(engine::Vec2 point, PixelSize window) {
  const double x = point.x * window.width / designWidth;
  const double y = (designHeight - point.y) * window.height / designHeight;
  return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace gem::app
