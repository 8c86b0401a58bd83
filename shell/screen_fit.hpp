#pragma once
// How the 640 x 1136 design area meets the screen. The director stretches
// the design area over the whole window (exact fit); every scene then scales
// its root layer by (Max_ScaleX, Max_ScaleY) about the screen centre, which
// undoes the stretch so pictures keep their proportions, and pushes edge
// buttons outwards by the two gaps (game_state.hpp).

#include <iosfwd>

#include "engine/core/geometry.hpp"

namespace engine {
class Node;
}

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

// The window in the units of a root layer scaled by the current fit: the
// full 640 x 1136 on a screen of the design proportions, taller (up to
// 640 x 1493 on 9:21) or wider (852 x 1136 on 4:3, 2020 x 1136 on a
// 16:9 landscape window) elsewhere. The area beyond the design area shows
// whatever the scene draws there.
engine::Size Visible_Root_Size();

// The uniform scale, at least `smallest`, at which a full-screen picture of
// `picture` points, centred on the design centre of a fit-scaled root
// layer, reaches every edge of the window. Backgrounds are drawn large
// enough to need no more than 1 on phones; a wider or taller window
// enlarges them evenly instead of leaving bare bands.
float Window_Cover_Scale(engine::Size picture, float smallest = 1.0f);

// Gives `node` (a full-screen picture centred on the design centre) the
// scale of Window_Cover_Scale for its content size.
void Cover_Window(engine::Node& node, float smallest = 1.0f);

// Grows a flat shade (the dark picture behind popups and the tutorial),
// centred on the design centre of a fit-scaled layer, from the scales it
// has been given, each axis on its own, until it reaches every edge of the
// window. A flat colour may stretch; the given scales stay wherever they
// already cover the window.
void Spread_Shade_Over_Window(engine::Node& shade);

}  // namespace gem
