#pragma once
// One start of the program under the monkey, from start-up until the
// player quits through the main menu or the run's game time is used up,
// with the checks of game_invariants.hpp after every step.
//
// Each start runs in a child process of its own, so that it begins with the
// process-wide globals at their first values, exactly as the next start of
// the program would; only the writable folder carries over. The child
// reports back through a pipe; a sanitizer report or a crash in it shows as
// its exit status.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/monkey/game_invariants.hpp"

namespace gem::testing {

struct Lifetime_Plan {
  std::uint32_t seed = 0;  // the run's seed; the start's own seed follows from it and `index`
  int index = 0;           // 0 for the first start of the run
  double gameSeconds = 0;  // at most this much game time
  std::filesystem::path folder;
  const std::vector<Level_Layout>* levels = nullptr;
  bool trace = false;  // every step on standard error
};

struct Lifetime_Result {
  int steps = 0;
  double gameSeconds = 0;
  bool quit = false;                     // ended through the exit popup
  std::map<std::string, int> sceneSteps;  // steps played on each scene ("level 7" for a decoration scene)
  std::string setup;                     // window, host answers
  std::string failure;                   // empty when every check held
};

// Plays the start in a child process and returns what the child reported;
// a child that dies or exits with an error (a sanitizer report) is a
// failure.
Lifetime_Result playLifetimeInChild(const Lifetime_Plan& plan);

}  // namespace gem::testing
