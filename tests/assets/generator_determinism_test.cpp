// The generator gives the same bytes on every run, gives what the build
// put into the resource folder, and leaves unchanged files untouched.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/assets/resource_files.hpp"
#include "tests/support/temporary_folder.hpp"

namespace gem::assets {
namespace {

namespace fs = std::filesystem;
using gem::testing::readText;

// A subset of steps that covers stones, designs and the page.
constexpr const char* kSteps = "stones_b designs_c page";

class GeneratorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests of this suite may run side by side in separate processes.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    base_ = fs::temp_directory_path() / ("assetgen_" + std::string(test->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(base_);
  }
  void TearDown() override { fs::remove_all(base_); }

  fs::path run(const std::string& name) {
    const fs::path out = base_ / name;
    const std::string command = std::string("\"") + GEM_ASSETGEN + "\" \"" + out.string() + "\" " + kSteps;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out;
  }

  // Every file, sub-folders included (the reduced copies), by its path
  // inside `dir`.
  static std::map<std::string, fs::file_time_type> files(const fs::path& dir) {
    std::map<std::string, fs::file_time_type> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.is_regular_file()) found[fs::relative(entry.path(), dir).string()] = entry.last_write_time();
    }
    return found;
  }

  fs::path base_;
};

TEST_F(GeneratorRun, TwoRunsGiveTheSameBytesAsTheBuild) {
  const fs::path first = run("first");
  const fs::path second = run("second");
  const auto written = files(first);
  ASSERT_GT(written.size(), 100u);
  EXPECT_EQ(written.size(), files(second).size());
  for (const auto& [name, time] : written) {
    const std::string bytes = readText(first / name);
    // Compared as booleans: a failure names the file instead of printing its bytes.
    EXPECT_TRUE(bytes == readText(second / name)) << name << " differs between runs";
    EXPECT_TRUE(bytes == readText(resource(name))) << name << " differs from the build's resources";
  }
}

TEST_F(GeneratorRun, ARunOverUnchangedFilesRewritesNothing) {
  const fs::path out = run("again");
  const auto before = files(out);
  run("again");
  EXPECT_EQ(files(out), before);
}

}  // namespace
}  // namespace gem::assets
