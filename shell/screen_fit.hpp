#pragma once
// How the 640 x 1136 design area meets the screen. The director stretches
// the design area over the whole window (exact fit); every scene then scales
// its root layer by (Max_ScaleX, Max_ScaleY) about the screen centre, which
// undoes the stretch so pictures keep their proportions, and pushes edge
// buttons outwards by the two gaps (game_state.hpp).

#include <iosfwd>

#include "engine/core/geometry.hpp"

namespace gem {

inline constexpr engine::Size kDesignSize{640.0f, 1136.0f};
// The middle of the design area, where full-screen pictures and zooms aim.
inline constexpr engine::Vec2 kScreenCentre{kDesignSize.width / 2.0f, kDesignSize.height / 2.0f};

struct Screen_Fit {
  float Max_ScaleX = 1.0f;
  float Max_ScaleY = 1.0f;
  float Max_Gap_WIDTH = 0.0f;
  float Max_Gap_HEIGHT = 0.0f;
  friend bool operator==(const Screen_Fit&, const Screen_Fit&) = default;
};

std::ostream& operator<<(std::ostream& out, const Screen_Fit& fit);

// The fit for a screen of `device` pixels, in single precision. A screen
// taller than the design proportions (ratio > 1) keeps the full width and
// shrinks the height; a wider one keeps the full height and shrinks the
// width. An empty screen size gives the identity fit.
Screen_Fit Compute_Screen_Fit(engine::Size device);

// Sets Device_SIZE to `device` and the four fit globals to its fit.
void Apply_Screen_Fit(engine::Size device);

}  // namespace gem
