// Entry point of every test binary: SDL never touches a real audio device or
// display, a picture the game keeps never lands in the user's own pictures
// folder, and tests can find the generated resources.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/test_environment.hpp"

namespace gem::testing {

const char* resourceDir() {
  const char* fromEnvironment = std::getenv("GEM_TEST_RESOURCES");
  return fromEnvironment != nullptr ? fromEnvironment : GEM_TEST_RESOURCE_DIR;
}

}  // namespace gem::testing

int main(int argc, char** argv) {
  // Keep values a caller set on purpose (the last argument 0 means: don't overwrite).
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // No pictures folder to be found: kept pictures go to the game's folder.
  setenv("XDG_PICTURES_DIR", "", 1);
  setenv("XDG_CONFIG_HOME", "/nonexistent/gem-test-config", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
