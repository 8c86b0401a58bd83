#pragma once
// Readable Color4F values in failing assertions of these suites.

#include <ostream>

#include "engine/core/geometry.hpp"

namespace engine {

inline void PrintTo(const Color4F& c, std::ostream* out) {
  *out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
