#pragma once
// What every stone picture looks like: its cut, colour and material, and the
// size at which it is drawn. Given level by level (kind 1 first), in the
// order of the stone-picture table, so that a design knows the cut of each
// of its kinds; a picture shared by several levels has one entry that all of
// them agree on.

#include <string>
#include <vector>

#include "gem_drawing.hpp"
#include "necklace/stone_pictures.hpp"

namespace assetgen {

struct StoneEntry {
  stone_pictures::Picture picture;
  GemStyle style;
  int size = 0;  // longer side of the gem in pixels
};

// The style of kind `kind` (1-based) of `level`.
const StoneEntry& stoneOf(int level, int kind);
// Every picture of the table once, in order of first use.
const std::vector<StoneEntry>& allStones();

// The size in pixels of a stone picture: the gem plus its margin.
GemPictureSize pictureSize(const StoneEntry& stone);

}  // namespace assetgen
