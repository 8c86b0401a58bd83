#pragma once
// Waiting for another thread to make something true, for tests of work
// that runs on threads of its own. Not a measure of speed: the long give-up
// only keeps a broken test from hanging on a busy machine.

#include <chrono>
#include <thread>

namespace gem::testing {

// Whether `holds()` became true, asked again and again for up to ten
// seconds of real time.
template <class Condition>
bool eventually(const Condition& holds) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!holds()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace gem::testing
