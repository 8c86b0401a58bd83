#pragma once
// The angle constants the drawing steps share: cairo measures arcs in
// radians, the design descriptions in degrees.

#include <numbers>

namespace assetgen {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDegree = kPi / 180.0;  // one degree in radians

}  // namespace assetgen
