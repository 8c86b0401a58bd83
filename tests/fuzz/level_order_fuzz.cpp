// The level-order parser on arbitrary host text. Whatever the text, the
// level screen gets a permutation of the 48 levels with consistent lookups
// both ways, the natural one when the text was refused. And a text that is
// a clean permutation (built from the input's bytes) is taken as it is.

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "necklace/level_order.hpp"
#include "shell/game_state.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using gem::Level_Order;
constexpr int kLevels = Level_Order::kLevelCount;

void requireConsistentOrder(const Level_Order& order) {
  std::array<bool, kLevels + 1> seen{};
  for (int place = 1; place <= kLevels; ++place) {
    const int level = order.levelAtPlace[place];
    fuzz::require(level >= 1 && level <= kLevels && !seen[static_cast<std::size_t>(level)],
                  "every place shows another level of 1..48");
    seen[static_cast<std::size_t>(level)] = true;
    fuzz::require(order.slotOfLevel[level] == place, "slotOfLevel inverts levelAtPlace");
    fuzz::require(std::stoi(gem::LVL_Value[place]) == level, "LVL_Value names the level at its place");
    if (order.defaultOrderApplied) fuzz::require(level == place, "a refused text gives the natural order");
  }
}

// The levels 1..48 shuffled by the input's bytes, joined by commas.
std::vector<int> permutationFrom(std::string_view bytes) {
  std::vector<int> levels(kLevels);
  std::iota(levels.begin(), levels.end(), 1);
  for (std::size_t i = 0; i < bytes.size() && i + 1 < levels.size(); ++i) {
    const std::size_t pick = i + static_cast<unsigned char>(bytes[i]) % (levels.size() - i);
    std::swap(levels[i], levels[pick]);
  }
  return levels;
}

void requireCleanPermutationTaken(std::string_view bytes) {
  const std::vector<int> levels = permutationFrom(bytes);
  std::string text;
  for (const int level : levels) text += (text.empty() ? "" : ",") + std::to_string(level);
  Level_Order order;
  order.Settle(text);
  fuzz::require(!order.defaultOrderApplied, "a clean permutation is not refused");
  for (int place = 1; place <= kLevels; ++place) {
    fuzz::require(order.levelAtPlace[place] == levels[static_cast<std::size_t>(place - 1)],
                  "a clean permutation is taken as it is");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  Level_Order order;
  order.Settle(std::string(text));
  requireConsistentOrder(order);
  requireCleanPermutationTaken(text);
  return 0;
}
