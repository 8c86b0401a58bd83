#pragma once
// Runs a piece of a test in a forked child, for crashes and resource limits
// that must not hit the test process itself. The child never returns into
// the test framework: it ends with _exit or a signal.

#include <functional>

namespace gem::testing {

struct ChildOutcome {
  bool exited = false;  // false: ended by a signal
  int code = 0;         // exit code, or the signal number
};

// `body` returns the child's exit code.
ChildOutcome runInChild(const std::function<int()>& body);

}  // namespace gem::testing
