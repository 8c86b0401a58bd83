#pragma once
// The level file of a design: an XML property list with the slot count,
// the kind count, the slots of each kind and every slot's position, scale,
// rotation and kind, all numbers written as real elements; and the table of
// the slot counts of all levels.

#include <string>
#include <vector>

#include "design.hpp"

namespace assetgen {

std::string levelFileText(const Design& design);

// The table of every level's slot count ("Diamond_Slot_Counts.plist"): a
// dictionary from the level number to its count, [0] being level 1's. The
// level screen reads it instead of the 48 level files.
std::string slotCountsText(const std::vector<int>& slotCounts);

}  // namespace assetgen
