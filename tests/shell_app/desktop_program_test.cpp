/*
 * Runs the whole desktop program headless inside the test process, on a one-line script and a
 * temporary data folder, then looks at the global state that is left: the privacy page address,
 * the current application and the active host.
 */
#include "app/desktop_program.hpp"

#include <gtest/gtest.h>

#include "app/privacy_page.hpp"
#include "host/bridge.hpp"
#include "host/host_methods.hpp"
#include "game/game_application.hpp"
#include "shell/privacy_policy.hpp"
#include "tests/support/temporary_folder.hpp"
#include "tests/support/test_environment.hpp"

namespace gem::app {
namespace {

Script quitAtOnce() { return std::get<Script>(parseScript("quit\n")); }

Options headlessIn(const testing::TemporaryFolder& folder) {
  Options options;
  options.headless = true;
  options.dataDir = folder.path();
  return options;
}

TEST(DesktopProgram, ThePrivacyPageIsTheShippedOneUnlessGiven) {
  testing::TemporaryFolder folder;
  Options options = headlessIn(folder);
  ASSERT_EQ(runDesktopProgram(options, quitAtOnce(), testing::resourceDir()), exitDone);
  EXPECT_EQ(Privacy_Policy_Url(), defaultPrivacyUrl(testing::resourceDir()));

  // Folder, script and resources stay the same for the second run, so only the given address can
  // account for the change.
  options.privacyUrl = "https://example.org/privacy";
  ASSERT_EQ(runDesktopProgram(options, quitAtOnce(), testing::resourceDir()), exitDone);
  EXPECT_EQ(Privacy_Policy_Url(), "https://example.org/privacy");
}

// Once the program returns, its application and host are gone: later host
// calls find no host.
TEST(DesktopProgram, LeavesNoApplicationOrHostBehind) {
  testing::TemporaryFolder folder;
  ASSERT_EQ(runDesktopProgram(headlessIn(folder), quitAtOnce(), testing::resourceDir()), exitDone);
  EXPECT_EQ(Current_Application(), nullptr);
  // An empty optional means that no host answered, which differs from a host answering false.
  EXPECT_FALSE(host::activeBridge().callBoolean(host::methods::kIsConnectedToInternet).has_value());
}

}  // namespace
}  // namespace gem::app
