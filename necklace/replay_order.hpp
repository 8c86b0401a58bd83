#pragma once
// The playback of a finished design: which slot's stone goes in when.
//
// The slots go in by the turn stored with each ("Diamond_Order_%d_%d");
// slots without a turn (filled before turns were kept) go first, in slot
// order, so a design finished before then plays back slot by slot. However
// many slots a design has, the playback lasts Replay_Seconds: the stones
// set off evenly spread so that the last lands as it ends.

#include <vector>

#include "necklace/stone_flight.hpp"

namespace engine {
class SettingsStore;
}

namespace gem {

inline constexpr double Replay_Seconds = 6.0;

// Slots 1..slotCount in the order their stones go in.
std::vector<int> Replay_Order(const engine::SettingsStore& store, int level, int slotCount);

// When the stone at `place` (0 for the first) of `count` sets off, in
// seconds from the start of the playback.
double Replay_Launch_Seconds(int place, int count);

}  // namespace gem
