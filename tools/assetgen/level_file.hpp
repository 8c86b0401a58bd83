#pragma once
// The level file of a design: an XML property list with the slot count,
// the kind count, the slots of each kind and every slot's position, scale,
// rotation and kind, all numbers written as real elements.

#include <string>

#include "design.hpp"

namespace assetgen {

std::string levelFileText(const Design& design);

}  // namespace assetgen
