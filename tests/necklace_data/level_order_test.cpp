// The level screen's order text: which texts give the host's order and
// which fall back to the natural one.

#include "necklace/level_order.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "shell/game_state.hpp"

namespace gem {
namespace {

std::string joined(const std::vector<int>& levels, const std::string& separator = ",") {
  std::string text;
  for (std::size_t i = 0; i < levels.size(); ++i) text += (i == 0 ? "" : separator) + std::to_string(levels[i]);
  return text;
}

std::vector<int> levelsFromTo(int first, int last) {
  std::vector<int> levels(static_cast<std::size_t>(last - first + 1));
  std::iota(levels.begin(), levels.end(), first);
  return levels;
}

// Also the order that rejected texts fall back to.
std::vector<int> natural() { return levelsFromTo(1, 48); }

// Differs from the natural order in its first two places, so a test can tell an accepted text from
// a fallback.
std::vector<int> swappedFirstTwo() {
  std::vector<int> levels = natural();
  std::swap(levels[0], levels[1]);
  return levels;
}

// The order as it ended up: the level at each place 1..48.
std::vector<int> placedLevels(const Level_Order& order) {
  // Iteration starts at place 1, although the index operator takes places 1 to 48, so the result
  // compares directly with the plain vectors above.
  return {order.levelAtPlace.begin(), order.levelAtPlace.end()};
}

// Places and levels must be each other's inverse and LVL_Value must name
// the level at each place.
void expectConsistent(const Level_Order& order) {
  // LVL_Value is global and holds just the order settled last, so call this before settling
  // another one. The range is asserted first because the level then serves as an index.
  for (int place = 1; place <= 48; ++place) {
    const int level = order.levelAtPlace[place];
    ASSERT_GE(level, 1);
    ASSERT_LE(level, 48);
    EXPECT_EQ(order.slotOfLevel[level], place);
    EXPECT_EQ(std::stoi(LVL_Value[place]), level);
  }
}

Level_Order settled(const std::string& text) {
  // Clears out what an earlier test left. A place that Settle failed to write would keep this
  // word, and std::stoi would throw on it.
  LVL_Value.fill("stale");
  Level_Order order;
  order.Settle(text);
  return order;
}

// The second order is settled only after the first has been checked, since both write LVL_Value.
// Reversed, level 48 stands at place 1.
TEST(LevelOrder, TheHostOrderPlacesEachLevel) {
  const Level_Order order = settled(joined(swappedFirstTwo()));
  EXPECT_FALSE(order.defaultOrderApplied);
  EXPECT_EQ(placedLevels(order), swappedFirstTwo());
  EXPECT_EQ(LVL_Value[1], "2");
  EXPECT_EQ(LVL_Value[2], "1");
  EXPECT_EQ(order.slotOfLevel[1], 2);
  EXPECT_EQ(order.slotOfLevel[2], 1);
  expectConsistent(order);

  std::vector<int> reversed = natural();
  std::reverse(reversed.begin(), reversed.end());
  const Level_Order backwards = settled(joined(reversed));
  EXPECT_EQ(placedLevels(backwards), reversed);
  EXPECT_EQ(backwards.slotOfLevel[48], 1);
  expectConsistent(backwards);
}

// A text and the order it must settle on; the natural order as expectation means a fallback,
// except where the text spells out that order itself.
struct Order_Case {
  const char* name;
  std::string text;
  std::vector<int> expected;  // the placed levels
};

std::vector<int> with(std::vector<int> levels, std::initializer_list<int> more) {
  levels.insert(levels.end(), more);
  return levels;
}

// Most texts start from the swapped order, so a fallback to the natural one is visible in the
// result. Vector index 47 is place 48: putting 2 there repeats the level already at place 1.
std::vector<Order_Case> orderCases() {
  const std::string swapped = joined(swappedFirstTwo());
  const std::string tail = joined(levelsFromTo(3, 48));
  std::vector<int> repeated = swappedFirstTwo();
  repeated[47] = 2;
  std::vector<int> with49 = swappedFirstTwo();
  with49[10] = 49;
  std::vector<int> with0 = swappedFirstTwo();
  with0[47] = 0;
  // The limits sit side by side: 69 tokens pass and 70 do not, and an empty last token passes
  // where an earlier one fails. Tokens past the 48th are not placed, yet a repeat among them still
  // rejects the text. The minus sign literal is split in two because the hex escape would
  // otherwise take in the digit 1 after it.
  return {
      {"the natural order itself", joined(natural()), natural()},
      {"only 47 numbers", joined(levelsFromTo(1, 47)), natural()},
      {"the number 49", joined(with49), natural()},
      {"the number 0", joined(with0), natural()},
      {"a repeated number", joined(repeated), natural()},
      {"a blank", "2, 1," + tail, natural()},
      {"a letter", "2,1x," + tail, natural()},
      {"a capital letter", "B,1," + tail, natural()},
      {"two adjacent commas", "2,1,," + tail, natural()},
      {"an empty first token", ",2,1," + tail, natural()},
      {"the empty text", "", natural()},
      {"a minus sign U+2212", "2,\xE2\x88\x92" "1," + tail, natural()},
      {"one byte of the minus sign", "2,1\x92," + tail, natural()},
      {"a rejected symbol", "2,1;" + tail, natural()},
      {"a token with no number", "2,\x01," + tail, natural()},
      {"a number too large for an int", "2,99999999999," + tail, natural()},
      {"one level written twice as 01 and 1", "01,1," + tail, natural()},
      {"more than 48 tokens, first 48 valid", swapped + ",60,61", swappedFirstTwo()},
      {"more than 48 tokens with a later repeat", swapped + ",60,60", natural()},
      {"exactly 69 tokens", joined(with(swappedFirstTwo(), {49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62,
                                                           63, 64, 65, 66, 67, 68, 69})),
       swappedFirstTwo()},
      {"70 tokens", joined(with(swappedFirstTwo(), {49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64,
                                                  65, 66, 67, 68, 69, 70})),
       natural()},
      {"thousands of commas", swapped + std::string(5000, ','), natural()},
      {"a trailing comma, the last token empty", swapped + ",", swappedFirstTwo()},
      {"a tab before a number", "\t2,1," + tail, swappedFirstTwo()},
  };
}

TEST(LevelOrder, OnlyACleanPermutationKeepsTheHostOrder) {
  for (const Order_Case& example : orderCases()) {
    SCOPED_TRACE(example.name);
    const Level_Order order = settled(example.text);
    EXPECT_EQ(placedLevels(order), example.expected);
    // The natural order written out by the host is accepted like any other, so the places match
    // the fallback while the flag stays false.
    EXPECT_EQ(order.defaultOrderApplied, example.expected == natural() && example.text != joined(natural()));
    if (order.defaultOrderApplied) {
      EXPECT_EQ(order.levelOrderText, "");
      EXPECT_EQ(LVL_Value[1], "1");
    }
    expectConsistent(order);
  }
}

TEST(LevelOrder, AnEmptyTokenBeforeTheLastCountsAsARepeat) {
  Level_Order order;
  // Sets the text and parses it directly instead of going through Settle. Token 2 is empty in the
  // text, so reading "2" there afterwards shows that the natural order was filled in.
  order.levelOrderText = "5,,7";
  order.Split_Value_Call();
  EXPECT_TRUE(order.defaultOrderApplied);
  EXPECT_EQ(order.orderTokens[2], "2");
}

TEST(LevelOrder, TheNaturalOrderIsAppliedOncePerParse) {
  Level_Order order;
  order.Default_Value_Show();
  // Makes the token "19", a change that a second fill would undo. It survives the repeated call,
  // and only the new parse, which the added x makes fall back, restores "1".
  order.orderTokens[1] += '9';
  order.Default_Value_Show();
  EXPECT_EQ(order.orderTokens[1], "19");
  order.levelOrderText.push_back('x');
  order.Split_Value_Call();
  EXPECT_EQ(order.orderTokens[1], "1");
}

// Any bytes at all, weighted towards digits and commas so that many texts
// come close to a valid order, always settle on a complete order.
TEST(LevelOrder, AnyByteStringSettlesOnACompleteOrder) {
  // The fixed seed gives the same texts on each run, so a reported round can be played again.
  std::mt19937 random(20261223);
  using namespace std::string_literals;
  // The s suffix keeps the zero byte and the z after it; built from a plain literal, the string
  // would end at the zero.
  const std::string alphabet = "0123456789,,,,\t \xE2\x80\x9D\xC3\x00z"s;
  // The alphabet has 22 bytes and the draw runs from 0 to 30, so 9 draws in 31 fall past its end
  // and take a byte from the full range instead.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() + 8);
  std::uniform_int_distribution<int> length(0, 400);
  std::uniform_int_distribution<int> anyByte(0, 255);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int i = length(random); i > 0; --i) {
      const std::size_t at = pick(random);
      text += at < alphabet.size() ? alphabet[at] : static_cast<char>(anyByte(random));
    }
    // Every third round puts a valid order in front, so the random bytes act on its tail: a digit
    // coming first turns the last 48 into something like 487, a comma starts token 49.
    const Level_Order order = settled(round % 3 == 0 ? joined(swappedFirstTwo()) + text : text);
    expectConsistent(order);
    // A failed assertion inside expectConsistent leaves only that function, so the loop has to
    // stop itself or it would go on reporting through the remaining rounds.
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "order text of " << text.size() << " bytes, round " << round;
      return;
    }
  }
}

}  // namespace
}  // namespace gem
