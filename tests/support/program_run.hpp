#pragma once
// For the suites that play the real desktop program on a QA script
// (gem_suite_plays_the_program gives them its path as GEM_PROGRAM).

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstddef>
#include <cstdlib>
#include <string>

#include "tests/support/temporary_folder.hpp"

namespace gem::testing {

// Runs `ENVIRONMENT program --headless OPTIONS --data-dir data --script
// SCRIPT` in `folder`, which receives the script's files and errors.txt
// (standard error). ENVIRONMENT is shell assignments (NAME=value ...) for the
// program alone. Succeeds when the program exits with status 0.
inline ::testing::AssertionResult playsScript(const char* program, const TemporaryFolder& folder,
                                              const std::string& script, const std::string& options = "",
                                              const std::string& environment = "") {
  const std::string command = "cd '" + folder.path().string() + "' && " + environment + " '" + program +
                              "' --headless " + options + " --data-dir data --script '" + script + "' 2> errors.txt";
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << script << ": status " << status << "\n" << readText(folder / "errors.txt");
}

// How the QA script's store dump writes an integer key.
inline std::string savedInt(const std::string& key, int value) {
  return "{\"key\":\"" + key + "\",\"type\":\"int\",\"value\":" + std::to_string(value) + "}";
}

inline std::size_t occurrences(const std::string& text, const std::string& fragment) {
  std::size_t count = 0;
  for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
  return count;
}

}  // namespace gem::testing
