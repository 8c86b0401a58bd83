#pragma once
// Progress bars: a dark jewel track in gold and the bright bar that the game
// lays over it (the bar picture is cut from the left as the share grows).

#include <string_view>

#include "generator.hpp"

namespace assetgen::ui {

struct ProgressLayout {
  std::string_view backName;
  std::string_view barName;
  int backWidth;
  int backHeight;
  int barWidth;
  int barHeight;
  // Centre of the track inside the back picture, measured from the back's
  // centre in picture pixels (y up), where the scene puts the bar.
  double barOffsetX = 0;
  double barOffsetY = 0;
};

void drawProgressPair(const Output& output, const ProgressLayout& layout);

}  // namespace assetgen::ui
