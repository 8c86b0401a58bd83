// The game's host calls against the recording test host, and how
// rewarded-ad results reach the registered listener.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

#include "host/host_methods.hpp"
#include "host/reward_events.hpp"
#include "host/test_host.hpp"
#include "shell/game_state.hpp"
#include "shell/host_bridge.hpp"
#include "tests/game_state/recording_listener.hpp"

namespace {

using gem::BridgeClass;
using gem::Promova;
using Calls = std::vector<std::string>;
using Events = std::vector<std::string>;

// Each test gets its own recording host, which SetUp makes the active bridge. TearDown runs before
// the testHost member is destroyed, so clearing the global there keeps it from pointing to a dead
// host. It also empties the listener slot, which would otherwise carry a registration into the
// next test.
class HostBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { host::setActiveBridge(&testHost); }
  void TearDown() override {
    host::setActiveBridge(nullptr);
    Promova::removePromovaRewardListener();
  }

  host::TestHost testHost;
};

// Runs each operation by itself and compares the whole list of host calls, so an extra call or a
// changed order fails as well as a lost one. Show_Box_Ad, for example, must ask for the rectangle
// before it hides the banner.
TEST_F(HostBridgeTest, EachOperationMakesItsSequenceOfHostCalls) {
  struct Case {
    const char* operation;
    std::function<void()> run;
    // Empty for the two operations that touch nothing but the listener registration.
    Calls calls;
  };
  const Case cases[] = {
      {"RateGame", BridgeClass::RateGame, {"AppActivity.Review_Popup()"}},
      {"Screen_Name", [] { BridgeClass::Screen_Name("Diamond_Move_7"); },
       {"AppActivity.Screen_View_Name(\"Diamond_Move_7\")"}},
      {"Show_Level_No", [] { BridgeClass::Show_Level_No(0); }, {"AppActivity.Show_Level_call(0)"}},
      {"Offer_Saved_Picture", [] { BridgeClass::Offer_Saved_Picture("/p/Gem_Atelier_Necklace_2.png"); },
       {"AppActivity.Offer_Saved_Picture(\"/p/Gem_Atelier_Necklace_2.png\")"}},
      {"Is_Connected_To_Internet", [] { BridgeClass::Is_Connected_To_Internet(); },
       {"Connectivity.isConnectedToInternet()"}},
      {"Show_Admob_FullAd", BridgeClass::Show_Admob_FullAd, {"AdBridge.interstitialAd()"}},
      {"Show_Reward_Ad", BridgeClass::Show_Reward_Ad, {"AdBridge.RewardVideoAD()"}},
      {"Hide_Banner_Ad", BridgeClass::Hide_Banner_Ad, {"AdBridge.hideBanner()"}},
      {"Show_Box_Ad", BridgeClass::Show_Box_Ad, {"AdBridge.showRectangleBanner(5)", "AdBridge.hideBanner()"}},
      {"Hide_Box_Ad", BridgeClass::Hide_Box_Ad, {"AdBridge.rectangleBannerHide()"}},
      {"Hide_Banner_Box_Ad", BridgeClass::Hide_Banner_Box_Ad,
       {"AdBridge.rectangleBannerHide()", "AdBridge.hideBanner()"}},
      {"showBannerAdsTop", Promova::showBannerAdsTop, {"AdBridge.bannerAdTop()"}},
      {"setPromovaRewardListener", [] { Promova::setPromovaRewardListener(nullptr); }, {}},
      {"removePromovaRewardListener", Promova::removePromovaRewardListener, {}},
  };
  for (const Case& c : cases) {
    // Without this the calls of the cases before would count towards this one.
    testHost.clearCalls();
    c.run();
    EXPECT_EQ(testHost.describedCalls(), c.calls) << c.operation;
  }
}

// The box is hidden in each case, and the level and the flag then decide about the banner. A level
// of 0 or below hides it whatever the flag says. Level 7 shows it with AD_SHOW true, and with
// AD_SHOW false makes no banner call at all, neither show nor hide.
TEST_F(HostBridgeTest, TopBannerShowsOnlyInANecklaceLevelThatAllowsIt) {
  const Calls hide{"AdBridge.rectangleBannerHide()", "AdBridge.hideBanner()"};
  const Calls show{"AdBridge.rectangleBannerHide()", "AdBridge.bannerAdTop()"};
  const Calls onlyBox{"AdBridge.rectangleBannerHide()"};
  struct Case {
    int selectedLevel;
    bool adShow;
    Calls calls;
  };
  const Case cases[] = {
      {-1, false, hide}, {-1, true, hide},  // main menu
      {0, false, hide},  {0, true, hide},   // level screen, even when AD_SHOW is left true
      {7, true, show},   {48, true, show},  // necklace level
      {7, false, onlyBox},
  };
  for (const Case& c : cases) {
    // The call takes no arguments and reads both globals, so they must be set before it runs.
    gem::Selected_Level = c.selectedLevel;
    gem::AD_SHOW = c.adShow;
    testHost.clearCalls();
    BridgeClass::Show_Top_Banner_Ad();
    EXPECT_EQ(testHost.describedCalls(), c.calls)
        << "Selected_Level " << c.selectedLevel << ", AD_SHOW " << c.adShow;
  }
}

// The boolean calls return an optional, so a caller can tell the answer false from no answer.
// Show_Level_No has no such difference: a lacking method and an empty order both come back as
// empty text.
TEST_F(HostBridgeTest, AnswersPassThroughAndMissingMethodsGiveNothing) {
  testHost.answer(host::methods::kShowLevelCall, std::string("2,1,3"));
  testHost.answer(host::methods::kIsConnectedToInternet, true);
  testHost.answer(host::methods::kOfferSavedPicture, true);
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "2,1,3");
  EXPECT_EQ(BridgeClass::Is_Connected_To_Internet(), true);
  EXPECT_EQ(BridgeClass::Offer_Saved_Picture("/p/1.png"), true);

  // The answers given above are still set, so the results below show that a lacking method or
  // class wins over a prepared answer.
  testHost.lackMethod(host::methods::kShowLevelCall);
  testHost.lackMethod(host::methods::kOfferSavedPicture);
  testHost.lackClass(host::methods::kConnectivityClass);
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "");
  EXPECT_EQ(BridgeClass::Is_Connected_To_Internet(), std::nullopt);
  EXPECT_EQ(BridgeClass::Offer_Saved_Picture("/p/1.png"), std::nullopt);
}

// A null bridge must be harmless for operations that make several calls as well as for those that
// return a value.
TEST_F(HostBridgeTest, WithNoHostEveryCallDoesNothing) {
  host::setActiveBridge(nullptr);
  BridgeClass::Show_Box_Ad();
  BridgeClass::Show_Top_Banner_Ad();
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "");
  EXPECT_EQ(BridgeClass::Is_Connected_To_Internet(), std::nullopt);
  // SetUp had made testHost active, so an empty record shows that the calls no longer go to it.
  EXPECT_TRUE(testHost.calls().empty());
}

TEST_F(HostBridgeTest, ActivityCallsUseTheConfiguredActivityClass) {
  gem::AppActivityClassName = "org/elsewhere/MainActivity";
  BridgeClass::RateGame();
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "");
  // The class prints as the last part of its path, so org/elsewhere/MainActivity becomes
  // MainActivity. A call to something the host lacks is still recorded, marked [missing], which is
  // how the test sees that the configured name was used.
  EXPECT_EQ(testHost.describedCalls(),
            (Calls{"MainActivity.Review_Popup() [missing]", "MainActivity.Show_Level_call(0) [missing]"}));
}

// ---- Rewarded-ad listener ------------------------------------------------

TEST_F(HostBridgeTest, EachResultReachesItsListenerOperation) {
  gem::testing::RecordingListener listener;
  Promova::setPromovaRewardListener(&listener);
  EXPECT_EQ(gem::promovaRewardListener.load(), &listener);
  // Delivery runs the callback before it returns, so the events can be compared straight
  // afterwards without waiting.
  host::deliverRewardEvent(host::RewardEvent::AdLoaded);
  host::deliverRewardEvent(host::RewardEvent::AdFailedToLoad);
  host::deliverRewardEvent(host::RewardEvent::UserEarnedReward);
  EXPECT_EQ(listener.events(), (Events{"loaded", "failed", "earned"}));
}

TEST_F(HostBridgeTest, AReplacedOrRemovedListenerReceivesNothingMore) {
  gem::testing::RecordingListener first;
  gem::testing::RecordingListener second;
  Promova::setPromovaRewardListener(&first);
  // There is one slot for a listener, so this replaces the first one and does not add to it.
  Promova::setPromovaRewardListener(&second);
  host::deliverRewardEvent(host::RewardEvent::UserEarnedReward);
  Promova::removePromovaRewardListener();
  EXPECT_EQ(gem::promovaRewardListener.load(), nullptr);
  host::deliverRewardEvent(host::RewardEvent::UserEarnedReward);  // no listener: ignored
  EXPECT_TRUE(first.events().empty());
  EXPECT_EQ(second.events(), (Events{"earned"}));
}

// RecordingListener declares no destructor, so the unregistering is the work of its base class and
// holds for other listeners derived from it.
TEST_F(HostBridgeTest, AListenerDestroyedWhileRegisteredUnregistersItself) {
  gem::testing::RecordingListener kept;
  {
    gem::testing::RecordingListener scene;
    // The slot holds a bare pointer to a local object, which dies at the closing brace while still
    // registered.
    Promova::setPromovaRewardListener(&scene);
  }
  EXPECT_EQ(gem::promovaRewardListener.load(), nullptr);
  host::deliverRewardEvent(host::RewardEvent::UserEarnedReward);  // would reach a dead object

  Promova::setPromovaRewardListener(&kept);
  { gem::testing::RecordingListener other; }  // not registered: leaves the registration alone
  // A dying listener may clear the slot only if the slot points to itself. Clearing it regardless
  // would silence kept here.
  EXPECT_EQ(gem::promovaRewardListener.load(), &kept);
}

// Results are not handed over to another thread first: the listener runs on whichever thread
// delivers, so a listener must be ready for calls from outside the game's own thread.
TEST_F(HostBridgeTest, ResultsFromAHostThreadReachTheListenerOnThatThread) {
  gem::testing::RecordingListener listener;
  Promova::setPromovaRewardListener(&listener);
  // Written by the worker and read after join(), which orders the two without a lock.
  std::thread::id hostThread;
  std::thread([&] {
    hostThread = std::this_thread::get_id();
    host::deliverRewardEvent(host::RewardEvent::UserEarnedReward);
  }).join();
  EXPECT_EQ(listener.events(), (Events{"earned"}));
  EXPECT_EQ(listener.threads(), std::vector{hostThread});
}

// A listener whose callback holds until the test lets it go.
class HeldListener final : public gem::PromovaRewardListener {
 public:
  void onRewardAdLoaded() override {}
  void onRewardAdFailedToLoad() override {}
  void onUserEarnedReward() override {
    // Tells the test that the delivery is now inside the callback. A promise can be set once, so
    // one HeldListener serves a single earned reward.
    entered.set_value();
    release.get_future().wait();
  }
  std::promise<void> entered;
  std::promise<void> release;
};

// Once setPromovaRewardListener returns, the caller may destroy the old listener, so it must not
// return while a callback on that listener is still running. One thread is held inside the
// callback, a second tries the replacement, and the test checks that the second stays blocked
// until the first is let go.
TEST_F(HostBridgeTest, ReplacingTheListenerWaitsForAResultBeingDelivered) {
  HeldListener held;
  gem::testing::RecordingListener next;
  Promova::setPromovaRewardListener(&held);
  std::thread hostThread([] { host::deliverRewardEvent(host::RewardEvent::UserEarnedReward); });
  // Without this wait the replacement could win the race, and the reward would go to next instead
  // of held.
  held.entered.get_future().wait();

  // Atomic because it is read below while frameThread may be writing it.
  std::atomic<bool> replaced{false};
  std::thread frameThread([&] {
    Promova::setPromovaRewardListener(&next);
    replaced = true;
  });
  // Gives a replacement that does not wait the time to finish and be noticed. One that does wait
  // stays blocked however long this takes, so a slow machine cannot fail the test.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // This has to be an EXPECT: an ASSERT would leave the function with both threads still joinable,
  // and destroying those ends the process.
  EXPECT_FALSE(replaced) << "the replacement returned while the old listener was still being called";
  // Must come before the joins, since both threads are blocked until the callback returns.
  held.release.set_value();
  frameThread.join();
  hostThread.join();
  EXPECT_TRUE(replaced);
  EXPECT_EQ(gem::promovaRewardListener.load(), &next);
}

}  // namespace
