#pragma once
// A necklace level as the crash test needs it: which kind each slot takes
// and where it lies, read from the game's own level file; and the check
// that a level's saved counts agree with its saved slots.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.hpp"
#include "tests/crash/store_replay.hpp"

namespace engine {
class FileSystem;
}

namespace gem::crash {

struct LevelLayout {
  int level = 0;
  int kinds = 0;
  std::vector<int> slotKind;               // [slot], slots from 1; [0] unused
  std::vector<engine::Vec2> slotPosition;  // [slot]: on the page, as the level file gives it
  std::vector<int> stonesOfKind;           // [kind], kinds from 1; [0] unused
  int slots() const { return static_cast<int>(slotKind.size()) - 1; }
};

// nullopt when the level file is refused.
std::optional<LevelLayout> loadLevelLayout(const engine::FileSystem& resources, int level);

bool isFilled(const StoreState& store, int level, int slot);

// Filled slots of every kind ([kind], [0] the whole level).
std::vector<int> filledByKind(const LevelLayout& layout, const StoreState& store);

// Problems, one line each, when the saved kind counts or level count differ
// from what the saved slots say.
std::vector<std::string> countProblems(const LevelLayout& layout, const StoreState& store);

}  // namespace gem::crash
