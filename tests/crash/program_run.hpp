#pragma once
// Starting the real program on a QA script and, when asked, killing it with
// SIGKILL after a given time.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gem::crash {

struct ProgramStart {
  std::filesystem::path program;
  std::vector<std::string> arguments;   // after the program's name
  std::filesystem::path storeRecord;    // handed over in GEM_STORE_RECORD
  std::filesystem::path output;         // standard output and error go here
};

struct ProgramEnd {
  bool killed = false;  // our SIGKILL ended it
  int exitCode = -1;    // when it exited on its own; -1 for any other signal
  double seconds = 0;   // from the start to its end
};

// Runs the program to its end, or kills it once `killAfter` seconds have
// passed. Throws std::runtime_error when it cannot be started.
ProgramEnd runProgram(const ProgramStart& start, std::optional<double> killAfter);

}  // namespace gem::crash
