// The generator's user-interface steps give the same bytes on every run:
// running them again into an empty folder reproduces the built resources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/assets_ui/decoders.hpp"
#include "tests/support/temporary_folder.hpp"

namespace gem::testing {
namespace {

namespace fs = std::filesystem;

TEST(Reproducible, InterfaceStepsWriteTheSameBytesAgain) {
  const fs::path folder = fs::temp_directory_path() / ("assets_ui_rerun_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  const std::string command = std::string(GEM_ASSETGEN) + " " + folder.string() +
                              " font ui_backgrounds ui_buttons ui_popups ui_panels ui_titles ui_indicators"
                              " particles sound_effects music";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const auto name = entry.path().filename().string();
    EXPECT_EQ(readText(entry.path()), readText(resourcePath(name))) << name << " differs between runs";
    ++compared;
  }
  EXPECT_GT(compared, 70);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace gem::testing
