#pragma once
// The first-run defaults after a kill: once the store says they were
// written ("First_Time" true), every one of them must be there, since the
// game never writes them again and a missing one would read false or 0
// (sound and music off, no hint).

#include <string>
#include <vector>

#include "tests/crash/store_replay.hpp"

namespace gem::crash {

std::vector<std::string> firstRunProblems(const StoreState& store);

}  // namespace gem::crash
