#pragma once
// Where a necklace design sits in the decoration scene. The page, the border
// and the kind overlays are pictures of one canvas size, drawn at scale 0.31
// with their centre at (0, 50) of the pan-and-zoom layer, whose origin is the
// centre of the 640 x 1136 screen at zoom 1. Slot positions are points of
// that layer (y up).

#include "gem_cuts.hpp"

namespace assetgen::layout {

constexpr double Canvas_Scale = 0.31;
constexpr double Canvas_Centre_Y = 50.0;
constexpr int Canvas_Width = 1936;   // 600 points across
constexpr int Canvas_Height = 2260;  // from y = -300 to y = 400

// The page card, in layer points.
constexpr double Page_Left = -298.0, Page_Right = 298.0;
constexpr double Page_Bottom = -298.0, Page_Top = 352.0;

// Every stone lies inside this band at zoom 1: above the raised stone panel
// (whose top edge is near y = -318) and below the row of buttons at the top
// of the screen (whose lower edge is near y = 352).
constexpr double Band_Left = -288.0, Band_Right = 288.0;
constexpr double Band_Bottom = -282.0, Band_Top = 334.0;

// Canvas pixel of a layer point.
constexpr Point toCanvas(Point p) {
  return {Canvas_Width / 2.0 + p.x / Canvas_Scale, Canvas_Height / 2.0 - (p.y - Canvas_Centre_Y) / Canvas_Scale};
}

}  // namespace assetgen::layout
