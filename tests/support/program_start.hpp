#pragma once
// Starting another program as a child process, for the suites and
// benchmarks that run the real desktop program. Its argument list and
// environment are built before the fork, so that the child does nothing but
// open its output, redirect to it and execute the program.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace gem::testing {

struct ChildStart {
  std::filesystem::path program;
  std::vector<std::string> arguments;          // after the program's name
  std::vector<std::string> environment;        // NAME=value, in place of this process's NAME
  std::filesystem::path output = "/dev/null";  // receives standard output
  bool errorsToOutput = false;                 // standard error too; else it stays this process's
  // Ended (SIGTERM) when this process ends, even by a crash, as a server a
  // test or benchmark started for itself must be.
  bool endsWithThisProcess = false;
};

// The child's process id, or -1 when it could not be forked. A child that
// cannot execute the program exits with status 127.
pid_t startChild(const ChildStart& start);

}  // namespace gem::testing
