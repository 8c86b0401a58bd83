#pragma once
// Where a necklace design sits in the decoration scene. The page, the border
// and the kind overlays are pictures of one canvas size, drawn at scale 0.31
// with their centre at (0, 50) of the pan-and-zoom layer, whose origin is the
// centre of the 640 x 1136 screen at zoom 1. Slot positions are points of
// that layer (y up).

#include "gem_cuts.hpp"

namespace assetgen::layout {

constexpr double kCanvasScale = 0.31;
constexpr double kCanvasCentreY = 50.0;
constexpr int kCanvasWidth = 1936;   // 600 points across
constexpr int kCanvasHeight = 2260;  // from y = -300 to y = 400

// The page card, in layer points.
constexpr double kPageLeft = -298.0, kPageRight = 298.0;
constexpr double kPageBottom = -298.0, kPageTop = 352.0;

// Every stone lies inside this band at zoom 1: above the raised stone panel
// (whose top edge is near y = -318) and below the row of buttons at the top
// of the screen (whose lower edge is near y = 352).
constexpr double kBandLeft = -288.0, kBandRight = 288.0;
constexpr double kBandBottom = -282.0, kBandTop = 334.0;

// Canvas pixel of a layer point.
constexpr Point toCanvas(Point p) {
  return {kCanvasWidth / 2.0 + p.x / kCanvasScale, kCanvasHeight / 2.0 - (p.y - kCanvasCentreY) / kCanvasScale};
}

}  // namespace assetgen::layout
