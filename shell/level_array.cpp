// The one place a stray index of a Level_Array is reported.
#include "shell/level_array.hpp"

#include <cassert>

#include "engine/services/log.hpp"

namespace gem {

void Report_Stray_Index(int index, int last) {
  assert(index >= 1 && index <= last && "Level_Array index outside 1..Last");
  engine::logf("level array: index %d outside 1..%d; element 0 used instead", index, last);
}

}  // namespace gem
