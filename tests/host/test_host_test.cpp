// The test host: what it records, what it lacks, what it answers.
#include <gtest/gtest.h>

#include "host/host_methods.hpp"
#include "host/test_host.hpp"
#include "tests/host/log_capture.hpp"

namespace {

namespace methods = host::methods;
using Calls = std::vector<std::string>;

// Descriptions keep only the last part of the class path, so org/other/Host prints as Host, and
// put quotes around text but not numbers. A call the host lacks still takes its place in the
// order.
TEST(TestHost, RecordsEveryCallWithItsArgumentsInOrder) {
  host::TestHost host;
  host.callVoid(methods::kScreenViewName, {"Diamond_Move_3"});
  host.callVoid(methods::kShowRectangleBanner, {5});
  host.callText(methods::kShowLevelCall, {0});
  host.callVoid({"org/other/Host", "Review_Popup", "()V"});
  EXPECT_EQ(host.describedCalls(), (Calls{
                                       "AppActivity.Screen_View_Name(\"Diamond_Move_3\")",
                                       "AdBridge.showRectangleBanner(5)",
                                       "AppActivity.Show_Level_call(0)",
                                       "Host.Review_Popup() [missing]",
                                   }));
  // Stops the test here if the count is wrong, since indexing a shorter list below would be
  // undefined behaviour.
  ASSERT_EQ(host.calls().size(), 4u);
  EXPECT_EQ(host.calls()[1].classPath, methods::kAdBridgeClass);
  EXPECT_EQ(host.calls()[1].signature, "(I)V");
  host.clearCalls();
  EXPECT_TRUE(host.calls().empty());
}

TEST(TestHost, AnswersDefaultsOrWhatTheTestSet) {
  host::TestHost host;
  EXPECT_TRUE(host.callVoid(methods::kHideBanner));
  // A plain false is an answer from a method that exists; a missing one gives nullopt.
  EXPECT_EQ(host.callBoolean(methods::kIsConnectedToInternet), false);
  EXPECT_EQ(host.callText(methods::kShowLevelCall, {0}), "");

  host.answer(methods::kIsConnectedToInternet, true);
  host.answer(methods::kShowLevelCall, std::string("2,1,3"));
  EXPECT_EQ(host.callBoolean(methods::kIsConnectedToInternet), true);
  EXPECT_EQ(host.callText(methods::kShowLevelCall, {0}), "2,1,3");
}

TEST(TestHost, CanLackAClassOrAMethod) {
  host::TestHost host;
  host.lackMethod(methods::kHideBanner);
  EXPECT_FALSE(host.callVoid(methods::kHideBanner));
  // Lacking one method leaves the others of AdBridge callable.
  EXPECT_TRUE(host.callVoid(methods::kBannerAdTop));

  host.lackClass(methods::kConnectivityClass);
  EXPECT_EQ(host.callBoolean(methods::kIsConnectedToInternet), std::nullopt);
  // A misspelt signature is missing as on a real host.
  EXPECT_FALSE(host.callVoid({methods::kActivityClass, "Review_Popup", "(I)V"}, {1}));
  // Failed calls are recorded too. Review_Popup(1) fits its own "(I)V", so it passes the argument
  // check and fails only because the host has no such method.
  EXPECT_EQ(host.describedCalls(), (Calls{
                                       "AdBridge.hideBanner() [missing]",
                                       "AdBridge.bannerAdTop()",
                                       "Connectivity.isConnectedToInternet() [missing]",
                                       "AppActivity.Review_Popup(1) [missing]",
                                   }));
}

// The fit check runs before the host is asked, so a refused call leaves a log line but no record,
// unlike a missing method. Here 7 is an int where the signature wants text, and the second call
// expects a text result its signature does not give.
TEST(TestHost, CallsWhoseArgumentsDoNotFitAreLoggedAndNeverReachIt) {
  gem::testing::LogCapture log;
  host::TestHost host;
  EXPECT_FALSE(host.callVoid(methods::kScreenViewName, {7}));
  EXPECT_EQ(host.callText(methods::kReviewPopup), std::nullopt);
  EXPECT_TRUE(host.calls().empty());
  // One line for each refused call, in call order.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("Screen_View_Name"), std::string::npos) << log.lines()[0];
}

}  // namespace
