#pragma once
// Jeweller's metal on the border canvas: round wires and chains shaded like
// tubes (dark outline, body, highlight towards the upper left), bezel
// settings around stones, and the tones of gold, rose gold and silver.
// Coordinates are whatever the caller's cairo matrix says (the designs draw
// in layer points, y up).

#include <cairo.h>

#include <vector>

#include "colour.hpp"
#include "gem_cuts.hpp"

namespace assetgen {

struct MetalTone {
  Rgb light, mid, dark;
};

inline constexpr MetalTone kYellowGold{hexColour(0xFFF1B8), hexColour(0xE0B54A), hexColour(0x8A5A12)};
inline constexpr MetalTone kRoseGold{hexColour(0xFFE0D2), hexColour(0xD99A80), hexColour(0x7E4432)};
inline constexpr MetalTone kWhiteGold{hexColour(0xFFFFFF), hexColour(0xC9CED6), hexColour(0x5E6470)};

using Polyline = std::vector<Point>;

// Strokes the current path as a round wire of `width` and clears the path.
void strokeMetal(cairo_t* cr, const MetalTone& tone, double width);
// A smooth wire along the points.
void drawWire(cairo_t* cr, const Polyline& line, const MetalTone& tone, double width);
// A chain of oval links along the points, links `link` long.
void drawChain(cairo_t* cr, const Polyline& line, const MetalTone& tone, double link);
// A metal cup around a stone of cut `cut` and longer side `size` at (x, y),
// turned clockwise by `rotation` degrees (y-up space), with claws at the
// corners for faceted stones.
void drawSetting(cairo_t* cr, Cut cut, double size, Point centre, double rotation, const MetalTone& tone);
// Clears the metal under a stone's place, so that chains do not show
// through an empty setting and the kind overlay below the border does.
void cutSocket(cairo_t* cr, Cut cut, double size, Point centre, double rotation);
// A ring or jump ring of radius `r`.
void drawRing(cairo_t* cr, Point centre, double r, const MetalTone& tone, double width);

}  // namespace assetgen
