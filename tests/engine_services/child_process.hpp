#pragma once
// Runs a piece of a test in a forked child, for crashes, resource limits and
// lost privileges that must not hit the test process itself. The child never returns into
// the test framework: it ends with _exit or a signal.

#include <filesystem>
#include <functional>

namespace gem::testing {

struct ChildOutcome {
  bool exited = false;  // false: ended by a signal
  int code = 0;         // exit code, or the signal number
};

// `body` returns the child's exit code.
ChildOutcome runInChild(const std::function<int()>& body);

// Runs `body` in a child that has given up the super-user's powers (when it
// had them), so that file permissions bind; `folder` and everything in it
// are handed to that unprivileged user first. Exit code 90 or 91: the
// powers could not be given up.
ChildOutcome runUnprivileged(const std::filesystem::path& folder, const std::function<int()>& body);

}  // namespace gem::testing
