#pragma once
// What must hold after every step of a monkey run, whatever the player did.
//
// Known scene: the running scene holds one of the game's four scenes (the
// loading screen, the main menu, the level screen or a decoration scene).
//
// The store: every placement writes its kind's count, its slot and the
// level's count in one go, a reset writes all of them in one go, and both
// flush at once, so between two frames the stored counts of every level
// agree exactly with its stored slots: "Shape_Counter_%d_%d" is the number
// of filled slots of that kind, "View_Done_Counter_%d" the number of filled
// slots. A level never opened has no slot keys and counts of 0; an opened
// one has every slot stored as -1 or 1 and no slot key beyond its last slot.
// Neither stock ever goes below 0.
//
// The open decoration scene agrees with the store: slot tags, kind counts
// and the filled count are what is stored (not while its reset is under
// way: the store is already empty and the scene about to be rebuilt).

#include <string>
#include <vector>

#include "engine/services/file_system.hpp"
#include "engine/services/settings_store.hpp"

namespace engine {
class Scene;
}

namespace gem::testing {

// The kind of every slot of the 48 levels, read straight from the level
// files (not through the game's loader, which writes the level arrays).
struct Level_Layout {
  std::vector<int> slotKinds;  // index 0 is slot 1
  int kindCount = 0;
};
std::vector<Level_Layout> readLevelLayouts(const engine::FileSystem& files);  // index 0 is level 1

// Each returns what is wrong, or empty text.
std::string checkKnownScene(const engine::Scene* running);
std::string checkStore(const std::vector<engine::StoreEntry>& entries, const std::vector<Level_Layout>& levels);
std::string checkDecorationScene(const engine::Scene* running, const engine::SettingsStore& store,
                                 const std::vector<Level_Layout>& levels);

// The name of the scene, for the run's statistics and reports.
std::string sceneName(const engine::Scene* running);

}  // namespace gem::testing
