#pragma once
// The 640 x 1136 design area that QA scripts address, and how its points map
// to pixels of the window: the area fills the whole window (exact fit), the
// design origin is the bottom left, the window's the top left.

#include "app/window_size.hpp"
#include "engine/core/geometry.hpp"

namespace gem::app {

inline constexpr double designWidth = 640.0;
inline constexpr double designHeight = 1136.0;

// Edges count as inside.
bool insideDesignArea(double x, double y);

engine::Vec2 designPointToWindowPixel(engine::Vec2 point, PixelSize window);

}  // namespace gem::app
