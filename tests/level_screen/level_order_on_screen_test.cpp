// The host's order texts, settled on the built screen: which level's box
// sits at which place, and what LVL_Value and slotOfLevel say.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/level_screen/level_screen_fixture.hpp"

namespace gem::testing {
namespace {

// "first,...,last" of the numbers given.
std::string joined(const std::vector<int>& numbers) {
  // The comma goes in front of every number except the first, so {2, 1} gives "2,1" and an empty
  // list gives an empty text.
  std::string text;
  for (const int n : numbers) {
    if (!text.empty()) text += ',';
    text += std::to_string(n);
  }
  return text;
}

// Both ends are included: range(3, 48) has 46 numbers. A first above last gives an empty list.
std::vector<int> range(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// The left list is taken by value, so appending to it leaves the caller's list as it was.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<int> kNatural = range(1, 48);
const std::vector<int> kSwapped = std::vector<int>{2, 1} + range(3, 48);

std::vector<int> reversedLevels() {
  std::vector<int> numbers;
  for (int n = 48; n >= 1; --n) numbers.push_back(n);
  return numbers;
}

TEST_F(LevelScreenTest, OrderTextsPlaceTheBoxes) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> shown;  // level at each place 1..48
  };
  const std::string swapped = joined(kSwapped);
  // A text is taken or refused as a whole: one bad entry brings back the natural order for all 48
  // places. Numbers after the 48th do no harm up to 69 tokens; 48 + 22 = 70 is refused.
  const std::vector<Case> cases{
      {"2 and 1 swapped", swapped, kSwapped},
      {"reversed", joined(reversedLevels()), reversedLevels()},
      {"empty text", "", kNatural},
      {"47 numbers", joined(std::vector<int>{2, 1} + range(3, 47)), kNatural},
      {"49", joined(std::vector<int>{2, 49} + range(3, 48)), kNatural},
      {"0", joined(std::vector<int>{2, 0} + range(3, 48)), kNatural},
      {"repeated number", joined(std::vector<int>{2, 2} + range(3, 48)), kNatural},
      {"blank", "2, 1," + joined(range(3, 48)), kNatural},
      {"letter", "2,1a," + joined(range(3, 48)), kNatural},
      {"two adjacent commas", "2,,1," + joined(range(3, 48)), kNatural},
      {"trailing comma", swapped + ",", kSwapped},
      {"69 tokens", joined(kSwapped + range(49, 69)), kSwapped},
      {"70 tokens", joined(kSwapped + range(49, 70)), kNatural},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hostOrder(c.text);
    build();
    for (int place = 1; place <= 48; ++place) {
      // Places count from 1, while the vector and slotPosition count from 0. In the reversed case
      // place 1 holds level 48, so LVL_Value[1] is "48", slotOfLevel[48] is 1 and box 48 sits at
      // slotPosition(0).
      const int level = c.shown[static_cast<std::size_t>(place - 1)];
      SCOPED_TRACE("place " + std::to_string(place));
      EXPECT_EQ(LVL_Value[place], std::to_string(level));
      EXPECT_EQ(screen->order().slotOfLevel[level], place);
      EXPECT_EQ(screen->levelBox(level).box->position(), screen->slotPosition(place - 1));
    }
  }
}

TEST_F(LevelScreenTest, PlacesFormTwoColumnsDownFromTheTop) {
  hostOrder(joined(kSwapped));
  build();
  EXPECT_EQ(screen->levelBox(2).box->position(), (engine::Vec2{175, 9000}));  // first place: left, top
  EXPECT_EQ(screen->levelBox(1).box->position(), (engine::Vec2{470, 9000}));
  EXPECT_EQ(screen->levelBox(3).box->position(), (engine::Vec2{175, 8620}));
  // Place 48 is the right box of the 24th row, 23 steps of 380 below the first: 9000 - 8740 = 260.
  EXPECT_EQ(screen->levelBox(48).box->position(), (engine::Vec2{470, 9000 - 380 * 23}));
  const engine::Size box = screen->levelBox(1).box->contentSize();
  EXPECT_EQ(screen->levelScroll()->innerContainerSize(), (engine::Size{2 * box.width, 11.7f * box.height}));
}

}  // namespace
}  // namespace gem::testing
