#pragma once
// Every test of a suite that plays the game starts from the process-wide
// state a new start of the game has, whatever the tests before it in the
// same process left: the game's globals (shell/game_state.hpp), the scenes
// the overlay leads to, the privacy-page address and the particle seed.
// CTest runs each test in a process of its own; a shuffled run of a whole
// suite in one process relies on this.
//
// Linking fresh_process.cpp (gem_add_test_suite's GAME) installs a test
// listener, before main, that calls resetProcessState before each test's
// fixture is made.

namespace gem::testing {

// The one reset of the process-wide state.
void resetProcessState();

}  // namespace gem::testing
