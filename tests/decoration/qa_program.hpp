#pragma once
// Plays a QA script of this folder with the real program in a fresh folder
// and reads what it left there.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.hpp"

namespace gem::testing {

// Runs `script` (a file of tests/decoration) with `arguments` added to the
// command line; the program's data folder is "data" inside `folder`.
inline void playQaScript(const TemporaryFolder& folder, const std::string& script, const std::string& arguments = "") {
  ASSERT_TRUE(playsScript(GEM_PROGRAM, folder, GEM_DECORATION_DIR "/" + script, arguments));
}

}  // namespace gem::testing
