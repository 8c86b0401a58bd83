#pragma once
// The level file of a design: an XML property list with the slot count,
// the kind count, the slots of each kind and every slot's position, scale,
// rotation and kind, all numbers written as real elements; and the table of
// the slot counts of all levels.

#include <cstddef>
#include <string>
#include <vector>

#include "design.hpp"

namespace assetgen {

std::string levelFileText(const Design& design);

// One row of the slot-count table: a level's slot count and the size of
// its level file, by which the game recognises the file the row was made
// from.
struct SlotCountRow {
  int slots = 0;
  std::size_t levelFileBytes = 0;
};

// The table of every level's slot count ("Diamond_Slot_Counts.plist"): a
// dictionary from the level number to a dictionary of "slots" and "bytes",
// [0] being level 1's. The level screen reads it instead of the 48 level
// files.
std::string slotCountsText(const std::vector<SlotCountRow>& rows);

}  // namespace assetgen
