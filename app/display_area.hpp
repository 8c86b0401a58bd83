#pragma once
// The part of the main display that windows may use (without task bars), in
// pixels; an empty size when there is no display to ask.

#include "app/window_size.hpp"

namespace gem::app {

PixelSize usableDisplayArea();

}  // namespace gem::app
