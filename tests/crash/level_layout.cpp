/*
 * Copies a level out of the game's global arrays into a layout of its own, then measures saved
 * states against it. Slots and kinds are numbered from 1 throughout, which leaves index 0 free for
 * a level's total. The saved slots are taken as the truth, and the saved counters are compared
 * with them.
 */
#include "tests/crash/level_layout.hpp"

#include "necklace/level_data.hpp"
#include "shell/game_state.hpp"
#include "shell/stored_keys.hpp"

namespace gem::crash {
namespace {

// A key never written reads as 0, so an untouched level has empty slots and matching counters.
int savedInt(const StoreState& store, const std::string& key) {
  const auto found = store.find(key);
  return found == store.end() ? 0 : found->second;
}

// Elements 1..count of a level array, at the same indices: [0] stays empty.
template <class Array>
std::vector<typename Array::value_type> numberedCopy(const Array& array, int count) {
  // The one blank element shifts the rest up: a count of 3 gives size 4, from which slots() gets 3
  // again.
  std::vector<typename Array::value_type> copy(1);
  copy.insert(copy.end(), array.begin(), array.begin() + count);
  return copy;
}

}  // namespace

std::optional<LevelLayout> loadLevelLayout(const engine::FileSystem& resources, int level) {
  // The load must come first, as it fills the globals copied below.
  if (Plist_Data_Fetch(resources, level) != Level_Load::Loaded) return std::nullopt;
  LevelLayout layout;
  layout.level = level;
  layout.kinds = _Total_Diamond_Shape;
  layout.slotKind = numberedCopy(_Diamond_Shape_Change, _Total_Diamond);
  layout.slotPosition = numberedCopy(_Diamond_Position, _Total_Diamond);
  layout.stonesOfKind = numberedCopy(_Total_Stone, layout.kinds);
  return layout;
}

bool isFilled(const StoreState& store, int level, int slot) {
  return savedInt(store, keys::Diamond_Enable(level, slot)) == 1;
}

// Needs each slot's kind to lie in 1..kinds, as it is used as an index. With two kinds, two filled
// slots of kind 1 and one of kind 2 give {3, 2, 1}.
std::vector<int> filledByKind(const LevelLayout& layout, const StoreState& store) {
  std::vector<int> filled(static_cast<std::size_t>(layout.kinds) + 1, 0);
  for (int slot = 1; slot <= layout.slots(); ++slot) {
    if (!isFilled(store, layout.level, slot)) continue;
    ++filled[static_cast<std::size_t>(layout.slotKind[static_cast<std::size_t>(slot)])];
    ++filled[0];
  }
  return filled;
}

std::vector<std::string> countProblems(const LevelLayout& layout, const StoreState& store) {
  const std::vector<int> filled = filledByKind(layout, store);
  std::vector<std::string> problems;
  const auto compare = [&](const std::string& key, int expected) {
    const int saved = savedInt(store, key);
    if (saved != expected) {
      problems.push_back(key + " is " + std::to_string(saved) + " but " + std::to_string(expected) +
                         " of its slots are filled");
    }
  };
  for (int kind = 1; kind <= layout.kinds; ++kind) {
    compare(keys::Shape_Counter(layout.level, kind), filled[static_cast<std::size_t>(kind)]);
  }
  compare(keys::View_Done_Counter(layout.level), filled[0]);
  return problems;
}

}  // namespace gem::crash
