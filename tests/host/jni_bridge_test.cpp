// The phone build's bridge against a real JVM and the Java stand-in of the
// host classes (tests/host/standin). Checked JNI runs underneath: any misuse
// (a leaked local reference beyond a frame's capacity, a JNI call with an
// exception pending) shows up as a warning, which every test rejects.
#include <gtest/gtest.h>

#include <thread>

#include "host/bridge.hpp"
#include "host/host_methods.hpp"
#include "host/jni/jni_bridge.hpp"
#include "shell/game_state.hpp"
#include "shell/host_bridge.hpp"
#include "tests/game_state/recording_listener.hpp"
#include "tests/host/java_vm.hpp"
#include "tests/host/log_capture.hpp"

namespace {

using gem::testing::callJava;
using gem::testing::takeHostLog;
namespace methods = host::methods;

constexpr const char* kActivity = "org/gematelier/app/AppActivity";
constexpr const char* kAdBridge = "org/gematelier/ads/AdBridge";

// The VM and the state of its Java classes last for the whole process, so SetUp puts back each
// switch a test may have changed. TearDown then applies the checks that hold for all tests here:
// no exception pending and no warning from checked JNI.
class JniBridgeTest : public ::testing::Test {
 protected:
  // The stand-in host as the JVM started it: no level order, offline,
  // rewards earned, nothing failing and nothing logged.
  void SetUp() override {
    callJava("org/gematelier/app/HostLog", "setFailing", "(Z)V", JNI_FALSE);
    setLevelOrder(u"");
    callJava("org/gematelier/app/Connectivity", "setConnected", "(Z)V", JNI_FALSE);
    callJava(kActivity, "setPictureHandedOn", "(Z)V", JNI_FALSE);
    callJava(kAdBridge, "setRewardEarned", "(Z)V", JNI_TRUE);
    // Throws away what earlier calls logged, so a test sees just its own.
    takeHostLog();
    gem::testing::takeJvmOutput();
  }

  void TearDown() override {
    // Done before the fixture's bridge is destroyed, so the global never points to a dead one.
    host::setActiveBridge(&libraryBridge);
    gem::Promova::removePromovaRewardListener();
    EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
    const std::string jvmOutput = gem::testing::takeJvmOutput();
    EXPECT_EQ(jvmOutput.find("WARNING"), std::string::npos) << jvmOutput;
  }

  // Builds the Java string straight from UTF-16, without the bridge's conversion, so an error in
  // that conversion cannot cancel itself out. The local reference is released because one test
  // calls this inside a frame with room for two.
  void setLevelOrder(const std::u16string& text) {
    const std::vector<jchar> chars(text.begin(), text.end());
    jstring java = env->NewString(chars.data(), static_cast<jsize>(chars.size()));
    callJava(kActivity, "setLevelOrder", "(Ljava/lang/String;)V", java);
    env->DeleteLocalRef(java);
  }

  // Members are initialised in this order. Getting the environment starts the VM and loads the
  // library, so activeBridge() below already returns the bridge the library installed.
  JNIEnv* env = gem::testing::javaEnv();
  host::jni::JniBridge bridge{gem::testing::javaVm()};
  // The bridge the library made active when it was loaded; a test that
  // makes its own fixture's bridge active leaves this one again.
  host::Bridge& libraryBridge = host::activeBridge();
};

// A true result shows that the class, name and signature match the Java side, and the log shows
// that the arguments arrived whole. Each takeHostLog() empties the log, so a comparison covers
// just the calls since the last one.
TEST_F(JniBridgeTest, EveryHostMethodIsFoundWithItsArguments) {
  struct Case {
    host::StaticMethod method;
    std::u16string received;
  };
  const Case cases[] = {
      {methods::kReviewPopup, u"Review_Popup()"},
      {methods::kInterstitialAd, u"interstitialAd()"},
      {methods::kBannerAdTop, u"bannerAdTop()"},
      {methods::kHideBanner, u"hideBanner()"},
      {methods::kRectangleBannerHide, u"rectangleBannerHide()"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(bridge.callVoid(c.method)) << c.method;
    EXPECT_EQ(takeHostLog(), c.received) << c.method;
  }
  EXPECT_TRUE(bridge.callVoid(methods::kShowRectangleBanner, {5}));
  EXPECT_EQ(takeHostLog(), u"showRectangleBanner(5)");
  EXPECT_TRUE(bridge.callVoid(methods::kScreenViewName, {"Diamond_Move_7"}));
  EXPECT_EQ(takeHostLog(), u"Screen_View_Name(Diamond_Move_7)");
  EXPECT_EQ(bridge.callText(methods::kShowLevelCall, {0}), "");
  EXPECT_EQ(takeHostLog(), u"Show_Level_call(0)");

  // Asks once with each setting, so a bridge that returned a fixed value would fail; the picture
  // call below is checked the same way.
  callJava("org/gematelier/app/Connectivity", "setConnected", "(Z)V", JNI_TRUE);
  EXPECT_EQ(bridge.callBoolean(methods::kIsConnectedToInternet), true);
  callJava("org/gematelier/app/Connectivity", "setConnected", "(Z)V", JNI_FALSE);
  EXPECT_EQ(bridge.callBoolean(methods::kIsConnectedToInternet), false);
  EXPECT_EQ(takeHostLog(), u"isConnectedToInternet()\nisConnectedToInternet()");

  const std::string picture = "/data/Gem_Atelier_Necklace_3.png";
  EXPECT_EQ(bridge.callBoolean(methods::kOfferSavedPicture, {picture}), false);
  callJava(kActivity, "setPictureHandedOn", "(Z)V", JNI_TRUE);
  EXPECT_EQ(bridge.callBoolean(methods::kOfferSavedPicture, {picture}), true);
  EXPECT_EQ(takeHostLog(), u"Offer_Saved_Picture(/data/Gem_Atelier_Necklace_3.png)\n"
                           u"Offer_Saved_Picture(/data/Gem_Atelier_Necklace_3.png)");
}

TEST_F(JniBridgeTest, MissingClassOrMethodDoesNothingAndLeavesNoException) {
  const host::StaticMethod missing[] = {
      {"org/gematelier/app/NoSuchClass", "Review_Popup", "()V"},
      {methods::kActivityClass, "No_Such_Method", "()V"},
      {methods::kActivityClass, "Review_Popup", "(I)V"},  // right name, wrong signature
      {"org/gematelier/app/AppActivity$", "Review_Popup", "()V"},
  };
  for (const host::StaticMethod& method : missing) {
    // The argument has to fit the signature given. Otherwise the bridge would refuse the call for
    // its argument, and the failed lookup would go untested.
    const bool takesInt = method.signature == "(I)V";
    EXPECT_FALSE(takesInt ? bridge.callVoid(method, {1}) : bridge.callVoid(method)) << method;
    // A failed JNI lookup throws in Java. The bridge must clear that exception, because most JNI
    // calls are not allowed while one is pending.
    EXPECT_FALSE(env->ExceptionCheck()) << method;
  }
  EXPECT_EQ(bridge.callText({"no/Such", "Show_Level_call", "(I)Ljava/lang/String;"}, {0}), std::nullopt);
  EXPECT_EQ(bridge.callBoolean({methods::kConnectivityClass, "isOnline", "()Z"}), std::nullopt);
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(takeHostLog(), u"");
}

TEST_F(JniBridgeTest, GameCallsToAMissingActivityDoNothingAndReturnEmptyText) {
  // Game calls go to the active bridge, so the fixture's own has to be put in place first.
  host::setActiveBridge(&bridge);
  // Kept so the global can be set back before the test ends; the last two checks need the real
  // class again.
  const char* configured = gem::AppActivityClassName;
  gem::AppActivityClassName = "org/gematelier/app/Missing";
  // With an order set, the empty text below can come only from the missing class. The same call
  // gives "2,1" once the name is restored.
  setLevelOrder(u"2,1");
  EXPECT_EQ(gem::BridgeClass::Show_Level_No(0), "");
  gem::BridgeClass::RateGame();
  EXPECT_EQ(gem::BridgeClass::Offer_Saved_Picture("/data/Gem_Atelier_Necklace_1.png"), std::nullopt);
  gem::AppActivityClassName = configured;
  EXPECT_EQ(gem::BridgeClass::Show_Level_No(0), "2,1");
  // The one call made with the real class; those made with the missing one never reached Java.
  EXPECT_EQ(takeHostLog(), u"Show_Level_call(0)");
}

// The methods exist here but throw. That gives the same result as a missing method, nullopt or
// false, and one log line per failure that names the method. SetUp turns the failing off again for
// the next test.
TEST_F(JniBridgeTest, AHostMethodThatThrowsIsClearedAndGivesNoAnswer) {
  gem::testing::LogCapture log;
  callJava("org/gematelier/app/HostLog", "setFailing", "(Z)V", JNI_TRUE);
  EXPECT_EQ(bridge.callText(methods::kShowLevelCall, {0}), std::nullopt);
  EXPECT_FALSE(bridge.callVoid(methods::kHideBanner));
  EXPECT_FALSE(env->ExceptionCheck());
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("Show_Level_call"), std::string::npos) << log.lines()[0];
}

TEST_F(JniBridgeTest, TextCrossesAsUtf8BothWays) {
  // U+00C9, U+2014, U+2713 and U+1F48E, which Java holds as a surrogate pair.
  setLevelOrder(u"\u00C9 \u2014 \u2713 \U0001F48E 3,1,2");
  // JNI's own "UTF" functions use a modified form that writes U+1F48E as two surrogates of three
  // bytes each. The literal here holds the standard four bytes F0 9F 92 8E, so a bridge that
  // relied on those functions would fail.
  EXPECT_EQ(bridge.callText(methods::kShowLevelCall, {0}), "\u00C9 \u2014 \u2713 \U0001F48E 3,1,2");
  takeHostLog();

  EXPECT_TRUE(bridge.callVoid(methods::kScreenViewName, {"\u00C9cran \U0001F48E"}));
  EXPECT_EQ(takeHostLog(), u"Screen_View_Name(\u00C9cran \U0001F48E)");

  // Java's null is empty text.
  callJava(kActivity, "setLevelOrder", "(Ljava/lang/String;)V", nullptr);
  // The call itself succeeded, so the result is empty text and not nullopt.
  EXPECT_EQ(bridge.callText(methods::kShowLevelCall, {0}), "");
}

TEST_F(JniBridgeTest, EveryCallReleasesItsLocalReferences) {
  // Checked JNI warns as soon as more local references are alive in this
  // frame than its capacity; calls that leaked would pass that quickly.
  ASSERT_EQ(env->PushLocalFrame(2), JNI_OK);
  setLevelOrder(u"1,2,3");
  // Each round takes a text result, passes a text argument and fails a lookup after finding the
  // class, three paths that each create local references. One leaked per round would make 200 in a
  // frame meant for two, and TearDown would find the warning.
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(bridge.callText(methods::kShowLevelCall, {i}), "1,2,3");
    ASSERT_TRUE(bridge.callVoid(methods::kScreenViewName, {"LevelScreen"}));
    ASSERT_FALSE(bridge.callVoid({methods::kActivityClass, "Missing", "()V"}));
  }
  env->PopLocalFrame(nullptr);
}

// JNI environments belong to threads, so the bridge must attach an unknown thread before the call
// and detach it afterwards.
TEST_F(JniBridgeTest, AThreadTheJvmDoesNotKnowIsAttachedForTheCallOnly) {
  setLevelOrder(u"4,5");
  std::optional<std::string> answer;
  // Starts as JNI_OK, so the last check cannot pass unless GetEnv really reported a detached
  // thread.
  jint stateAfter = JNI_OK;
  std::thread([&] {
    answer = bridge.callText(methods::kShowLevelCall, {0});
    void* threadEnv = nullptr;
    // Asked on the same thread, after the call and before the thread ends, since GetEnv answers
    // for the calling thread alone.
    stateAfter = gem::testing::javaVm()->GetEnv(&threadEnv, JNI_VERSION_1_6);
  }).join();
  EXPECT_EQ(answer, "4,5");
  EXPECT_EQ(stateAfter, JNI_EDETACHED);
}

// JNI does not compare arguments with the signature and would misread them, so the bridge has to.
// The cases are text where an int belongs, no argument at all, and a void method asked for text.
// Each is refused with one log line.
TEST_F(JniBridgeTest, ArgumentsThatDoNotFitTheSignatureNeverReachJava) {
  gem::testing::LogCapture log;
  EXPECT_FALSE(bridge.callVoid(methods::kShowRectangleBanner, {"5"}));
  EXPECT_FALSE(bridge.callVoid(methods::kShowRectangleBanner));
  EXPECT_EQ(bridge.callText(methods::kReviewPopup), std::nullopt);
  EXPECT_EQ(takeHostLog(), u"");
  EXPECT_EQ(log.lines().size(), 3u);
}

// ---- Rewarded-ad callbacks through the exported natives ------------------

class RewardCallbackTest : public JniBridgeTest {
 protected:
  // Has Java report a result from another thread and then waits for that thread, so the listener's
  // events are complete on return. The tests below show that 0 arrives as "loaded" and 2 as
  // "earned".
  void reportFromSdkThread(int result) {
    callJava(kAdBridge, "reportFromSdkThread", "(I)V", result);
    callJava(kAdBridge, "awaitSdkThread", "()V");
  }
};

// This is the library's own bridge and not the fixture's, which SetUp leaves inactive. The tests
// after this one rely on it for their game calls.
TEST_F(RewardCallbackTest, LoadingTheLibraryMakesTheJniBridgeActive) {
  EXPECT_NE(dynamic_cast<host::jni::JniBridge*>(&host::activeBridge()), nullptr);
}

// Goes the whole way round: the game call reaches Java through the active bridge, and Java answers
// through the library's native functions on its own thread.
TEST_F(RewardCallbackTest, ARewardedVideoReachesTheListenerFromTheSdkThread) {
  gem::testing::RecordingListener listener;
  gem::Promova::setPromovaRewardListener(&listener);
  callJava(kAdBridge, "setRewardEarned", "(Z)V", JNI_TRUE);
  gem::BridgeClass::Show_Reward_Ad();
  callJava(kAdBridge, "awaitSdkThread", "()V");
  EXPECT_EQ(listener.events(), (std::vector<std::string>{"loaded", "earned"}));
  for (std::thread::id thread : listener.threads()) EXPECT_NE(thread, std::this_thread::get_id());

  // A video without a reward reports "failed" and no "loaded". The listener keeps its earlier
  // events, so the new one is third in the list.
  callJava(kAdBridge, "setRewardEarned", "(Z)V", JNI_FALSE);
  gem::BridgeClass::Show_Reward_Ad();
  callJava(kAdBridge, "awaitSdkThread", "()V");
  EXPECT_EQ(listener.events(), (std::vector<std::string>{"loaded", "earned", "failed"}));
  EXPECT_EQ(takeHostLog(), u"RewardVideoAD()\nRewardVideoAD()");
}

// Of the four results the first goes to first, the next two to second, and the last, sent after
// the removal, to neither.
TEST_F(RewardCallbackTest, OnlyTheListenerRegisteredLastReceivesResults) {
  gem::testing::RecordingListener first;
  gem::testing::RecordingListener second;
  gem::Promova::setPromovaRewardListener(&first);
  reportFromSdkThread(2);
  gem::Promova::setPromovaRewardListener(&second);
  reportFromSdkThread(0);
  reportFromSdkThread(2);
  gem::Promova::removePromovaRewardListener();
  reportFromSdkThread(2);  // nobody listens: ignored

  EXPECT_EQ(first.events(), (std::vector<std::string>{"earned"}));
  EXPECT_EQ(second.events(), (std::vector<std::string>{"loaded", "earned"}));
}

}  // namespace
