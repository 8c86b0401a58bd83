#pragma once
// How a design's page and its flying stones are laid out, shared by the
// decoration scene and the playback of a finished design so that the two
// show the same page and the same flight.

#include "engine/core/geometry.hpp"

namespace gem {

// The page, its kind overlays and border: centre in the pan-and-zoom
// layer's space, and scale.
inline constexpr engine::Vec2 Design_Page_Centre{0.0f, 50.0f};
inline constexpr float Design_Page_Scale = 0.31f;

// A stone's flight into its slot: a jump of this height, shrinking from
// the first scale to the second.
inline constexpr float Stone_Flight_Height = 150.0f;
inline constexpr float Stone_Flight_Start_Scale = 0.3f;
inline constexpr float Stone_Flight_End_Scale = 0.1f;

}  // namespace gem
