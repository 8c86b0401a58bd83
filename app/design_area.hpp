#pragma once
// The 640 x 1136 design area that QA scripts address (origin bottom left).

namespace gem::app {

inline constexpr double kDesignWidth = 640.0;
inline constexpr double kDesignHeight = 1136.0;

// Edges count as inside.
bool insideDesignArea(double x, double y);

}  // namespace gem::app
