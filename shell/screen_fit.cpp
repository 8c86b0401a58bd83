/*
 * Compute_Screen_Fit turns a device size into scales and gaps, and Apply_Screen_Fit publishes them
 * as globals. The covering functions below read those globals through Visible_Root_Size, so after
 * a change of window size the fit must be applied before they are called.
 */
#include "shell/screen_fit.hpp"

#include <algorithm>
#include <ostream>

#include "engine/core/node.hpp"
#include "engine/services/log.hpp"
#include "shell/game_state.hpp"

namespace gem {

std::ostream& operator<<(std::ostream& out, const Screen_Fit& fit) {
  return out << "{scale " << fit.Max_ScaleX << " x " << fit.Max_ScaleY << ", gaps " << fit.Max_Gap_WIDTH << " x "
             << fit.Max_Gap_HEIGHT << "}";
}

Screen_Fit Compute_Screen_Fit(engine::Size device) {
  Screen_Fit fit;
  // Written as negated comparisons so that NaN is turned away along with zero and negative sizes.
  if (!(device.width > 0.0f) || !(device.height > 0.0f)) {
    engine::logf("screen fit: the screen size %g x %g is empty; keeping the design proportions",
                 static_cast<double>(device.width), static_cast<double>(device.height));
    return fit;
  }
  // How much more the screen stretches the design area vertically than horizontally.
  const float ratio = (device.height * kDesignSize.width) / (device.width * kDesignSize.height);
  // At 768 x 1024 the ratio is about 0.751: the width shrinks to that and Max_ScaleY stays 1. At
  // 9:21 it is about 1.315, so Max_ScaleY becomes 0.761 and Max_ScaleX goes back to 1.
  fit.Max_ScaleX = ratio;
  if (ratio > 1.0f) {
    fit.Max_ScaleY = 1.0f / ratio;
    fit.Max_ScaleX = 1.0f;
  }
  // Half of the width gained: for 768 x 1024 that is (852 - 640) / 2 = 106 units on each side.
  fit.Max_Gap_WIDTH = (1.0f / fit.Max_ScaleX - 1.0f) * kDesignSize.width * 0.5f;
  // A quarter, not a half: top-row buttons move by half of the freed top margin.
  fit.Max_Gap_HEIGHT = (1.0f / fit.Max_ScaleY - 1.0f) * kDesignSize.height * 0.25f;
  return fit;
}

void Apply_Screen_Fit(engine::Size device) {
  Device_SIZE = device;
  const Screen_Fit fit = Compute_Screen_Fit(device);
  Max_ScaleX = fit.Max_ScaleX;
  Max_ScaleY = fit.Max_ScaleY;
  Max_Gap_WIDTH = fit.Max_Gap_WIDTH;
  Max_Gap_HEIGHT = fit.Max_Gap_HEIGHT;
}

engine::Size Visible_Root_Size() {
  return {kDesignSize.width / Max_ScaleX, kDesignSize.height / Max_ScaleY};
}

float Window_Cover_Scale(engine::Size picture, float smallest) {
  if (!(picture.width > 0.0f) || !(picture.height > 0.0f)) return smallest;
  const engine::Size visible = Visible_Root_Size();
  // The larger of the two ratios covers both axes: a 640 x 1136 picture in an 852 x 1136 window
  // needs 852 / 640, about 1.33.
  return std::max({smallest, visible.width / picture.width, visible.height / picture.height});
}

void Cover_Window(engine::Node& node, float smallest) {
  node.setScale(Window_Cover_Scale(node.contentSize(), smallest));
}

void Spread_Shade_Over_Window(engine::Node& shade) {
  const engine::Size size = shade.contentSize();
  if (!(size.width > 0.0f) || !(size.height > 0.0f)) return;
  const engine::Size visible = Visible_Root_Size();
  // The target comes from the content size, not the scaled size, so a second call in the same
  // window changes nothing.
  shade.setScaleX(std::max(shade.scaleX(), visible.width / size.width));
  shade.setScaleY(std::max(shade.scaleY(), visible.height / size.height));
}

}  // namespace gem
