#pragma once
// Where a design's page lies, shared by the decoration scene and the
// playback of a finished design so that the two show the same page.

#include "engine/core/geometry.hpp"

namespace gem {

// The page, its kind overlays and border: centre in the pan-and-zoom
// layer's space, and scale.
inline constexpr engine::Vec2 Design_Page_Centre{0.0f, 50.0f};
inline constexpr float Design_Page_Scale = 0.31f;

}  // namespace gem
