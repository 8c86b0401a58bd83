#pragma once
// Starting the real program on a QA script and, when asked, killing it with
// SIGKILL after a given time.

#include <cstdint>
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
  std::uintmax_t recordBytes = 0;  // the store record's size at the end
};

// When to kill: after so many seconds; as soon as the store record has
// grown to so many bytes (a moment among the store's own writes, where a
// time picked at random seldom falls); so many seconds after the record
// first holds a text (right after a given write, such as a design's last
// stone, whose photo follows); or as soon as a temporary file of a
// replaced file is made in a folder (while the program writes a photo,
// which takes well under a millisecond).
struct KillMoment {
  std::optional<double> seconds;
  std::optional<std::uintmax_t> recordBytes;
  std::optional<std::string> recordText;
  double secondsAfterText = 0.0;
  std::optional<std::filesystem::path> temporaryFileIn;
};

// Runs the program to its end, or kills it at `kill` when that comes
// first. Throws std::runtime_error when it cannot be started.
ProgramEnd runProgram(const ProgramStart& start, const std::optional<KillMoment>& kill);

}  // namespace gem::crash
