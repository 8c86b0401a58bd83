#pragma once
// The sound and music switches after a kill: the game started again must
// play as its store says, the music audible exactly while "MusicOn" is set
// and the effects at full volume exactly while "SoundOn" is. The QA log of
// the start's first moment shows it: every audio line carries the volumes
// then in force.

#include <string>
#include <string_view>
#include <vector>

#include "tests/crash/store_replay.hpp"

namespace gem::crash {

// Problems, one line each, when the last audio line of `startLog` plays
// otherwise than `storeAtStart` says. A switch absent from the store is on,
// as the first start's defaults make it.
std::vector<std::string> switchProblems(std::string_view startLog, const StoreState& storeAtStart);

}  // namespace gem::crash
