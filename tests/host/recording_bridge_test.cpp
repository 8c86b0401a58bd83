// The recording decorator the program puts around its host for the QA log.
#include <gtest/gtest.h>

#include "host/desktop_host.hpp"
#include "host/host_methods.hpp"
#include "host/recording_bridge.hpp"

namespace {

namespace methods = host::methods;

// The desktop host holds the answers and the decorator adds only the record, so the first two
// results must come back unchanged. No showOfferWall()V is found on the desktop host: the caller
// gets false, yet the call is still listed, marked [missing]. The descriptions show arguments but
// not answers.
TEST(RecordingBridge, PassesCallsAndAnswersThroughAndRecordsThem) {
  host::DesktopHost desktop({.levelOrder = "3,2,1", .online = true});
  host::RecordingBridge recording(desktop);
  EXPECT_EQ(recording.callText(methods::kShowLevelCall, {0}), "3,2,1");
  EXPECT_EQ(recording.callBoolean(methods::kIsConnectedToInternet), true);
  EXPECT_FALSE(recording.callVoid({methods::kAdBridgeClass, "showOfferWall", "()V"}));
  EXPECT_EQ(host::describeAll(recording.calls()), (std::vector<std::string>{
                                                      "AppActivity.Show_Level_call(0)",
                                                      "Connectivity.isConnectedToInternet()",
                                                      "AdBridge.showOfferWall() [missing]",
                                                  }));
}

}  // namespace
