/*
 * Runs a function in a forked child and turns the way it ended into a ChildOutcome. The
 * unprivileged variant hands the folder over in the parent, while it still has the right to, and
 * then goes through the plain one, dropping its rights in the child so that the test process keeps
 * its own.
 */
#include "tests/engine_services/child_process.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace gem::testing {

ChildOutcome runInChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) _exit(body());
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
  return {false, WTERMSIG(status)};
}

ChildOutcome runUnprivileged(const std::filesystem::path& folder, const std::function<int()>& body) {
  constexpr uid_t nobody = 65534;
  if (geteuid() == 0) {
    if (chown(folder.c_str(), nobody, nobody) != 0) return {true, 90};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (chown(entry.path().c_str(), nobody, nobody) != 0) return {true, 90};
    }
  }
  return runInChild([&]() -> int {
    // The group goes first: once the user is changed, the process may no longer change its group.
    if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) return 91;
    return body();
  });
}

}  // namespace gem::testing
