// The arrays numbered from 1: every numbered element is reachable and
// iterated once, and an index outside 1..Last reaches no memory outside the
// array and no numbered element (an assert stops a debug build first).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/log.hpp"
#include "shell/level_array.hpp"

namespace {

using Names = gem::Level_Array<std::string, 4>;

// Fills the array by its own numbering, from "name 1" to "name 3"; element 0 is never written.
Names numberedNames() {
  Names names;
  for (int i = 1; i <= Names::kLast; ++i) names[i] = "name " + std::to_string(i);
  return names;
}

TEST(LevelArray, HoldsElementsOneToLastAndIteratesThemInOrder) {
  // The size argument counts element 0 too, so 4 gives the numbers 1 to 3.
  static_assert(Names::kLast == 3);
  const Names names = numberedNames();
  EXPECT_EQ(names[1], "name 1");
  EXPECT_EQ(names[Names::kLast], "name 3");
  const std::vector<std::string> iterated(names.begin(), names.end());
  EXPECT_EQ(iterated, (std::vector<std::string>{"name 1", "name 2", "name 3"}));
}

struct Stray_Index {
  const char* what;
  int index;
};

// Index 0 is the subtle one, being inside 0..3 but not a numbered element. The two extreme ints
// catch a range check whose arithmetic overflows.
constexpr Stray_Index kStrayIndices[] = {
    {"element 0, which the numbering leaves out", 0},
    {"below it", -1},
    {"one past the last", Names::kLast + 1},
    {"the lowest int", INT_MIN},
    {"the highest int", INT_MAX},
};

#ifdef NDEBUG

TEST(LevelArray, AStrayIndexReadsAnEmptyElementAndItsWriteIsLost) {
  for (const Stray_Index& stray : kStrayIndices) {
    SCOPED_TRACE(stray.what);
    Names names = numberedNames();
    engine::LogCapture log;
    names[stray.index] = "stray";
    EXPECT_EQ(std::as_const(names)[stray.index], "");
    // Reads through the non-const operator after the write above: "stray" must not come back, even
    // from the same index.
    EXPECT_EQ(names[stray.index], "");
    EXPECT_EQ(names, numberedNames());
    EXPECT_TRUE(log.contains("index " + std::to_string(stray.index) + " outside 1..3")) << log.lines().size();
  }
}

#else

// EXPECT_DEATH runs the access in a child process, so the loop goes on to the next index after
// each abort.
TEST(LevelArrayDeathTest, AStrayIndexStopsADebugBuild) {
  for (const Stray_Index& stray : kStrayIndices) {
    SCOPED_TRACE(stray.what);
    const Names names = numberedNames();
    EXPECT_DEATH((void)names[stray.index], "outside 1..Last");
  }
}

#endif

}  // namespace
