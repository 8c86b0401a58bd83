#pragma once
// Plays a QA script of this folder with the real program in a fresh folder
// and reads what it left there.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/engine_services/temporary_folder.hpp"

namespace gem::testing {

// Runs `script` (a file of tests/decoration) with `arguments` added to the
// command line; the program's data folder is "data" inside `folder`.
inline void playQaScript(const TemporaryFolder& folder, const std::string& script, const std::string& arguments = "") {
  const std::string command = "cd '" + folder.path().string() + "' && '" GEM_PROGRAM
                              "' --headless --data-dir data " + arguments + " --script '" GEM_DECORATION_DIR "/" +
                              script + "' 2> errors.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readText(folder / "errors.txt");
}

// How store.json writes an integer key.
inline std::string savedInt(const std::string& key, int value) {
  return "{\"key\":\"" + key + "\",\"type\":\"int\",\"value\":" + std::to_string(value) + "}";
}

}  // namespace gem::testing
