// The desktop host: what a desktop player's game gets for each call, and
// the simulated rewarded ad (panel for 2 s, then the reward from a worker).
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "host/desktop_host.hpp"
#include "host/host_methods.hpp"
#include "host/reward_events.hpp"
#include "tests/host/log_capture.hpp"

namespace {

namespace methods = host::methods;
using Lines = std::vector<std::string>;

// One step at 60 frames a second, so the panel's two seconds are 120 steps.
constexpr double kFrame = 1.0 / 60.0;

// The panel's life as the program would see it, one entry per change.
class RecordingPresenter final : public host::RewardPanelPresenter {
 public:
  void show(std::string_view text) override { changes.push_back("show " + std::string(text)); }
  void hide() override { changes.push_back("hide"); }
  Lines changes;
};

// Rewards as they arrive, with the thread they arrive on.
struct Arrivals {
  // Static, as is the data, so that it can serve as the reward sink without an object.
  static void record(host::RewardEvent event) {
    const std::lock_guard lock(mutex);
    events.push_back(event);
    threads.push_back(std::this_thread::get_id());
  }
  static inline std::mutex mutex;
  static inline std::vector<host::RewardEvent> events;
  static inline std::vector<std::thread::id> threads;
};

class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lists are static and outlive a test, so they are emptied before the sink is set.
    Arrivals::events.clear();
    Arrivals::threads.clear();
    host::setRewardEventSink(&Arrivals::record);
  }
  void TearDown() override { host::setRewardEventSink(nullptr); }

  // The panel's time moves by these steps and not by the clock, so no test has to wait two real
  // seconds.
  void advanceFrames(host::DesktopHost& desktop, int frames) {
    for (int i = 0; i < frames; ++i) desktop.advance(kFrame);
  }
};

TEST_F(DesktopHostTest, ScreenNamesAndTheRatingPromptGoToTheLog) {
  gem::testing::LogCapture log;
  host::DesktopHost desktop({});
  EXPECT_TRUE(desktop.callVoid(methods::kScreenViewName, {"Diamond_Move_12"}));
  EXPECT_TRUE(desktop.callVoid(methods::kReviewPopup));
  EXPECT_EQ(log.lines(), (Lines{"host: screen Diamond_Move_12", "host: rate-the-game prompt"}));
}

// True from callVoid says that the host knows the method, not that something appeared. The log and
// the presenter are checked separately to show that nothing did.
TEST_F(DesktopHostTest, InterstitialsAndBannersShowNothing) {
  gem::testing::LogCapture log;
  RecordingPresenter presenter;
  host::DesktopHost desktop({});
  desktop.setRewardPanelPresenter(&presenter);
  for (const host::StaticMethod& method :
       {methods::kInterstitialAd, methods::kBannerAdTop, methods::kHideBanner, methods::kRectangleBannerHide}) {
    EXPECT_TRUE(desktop.callVoid(method)) << method;
  }
  EXPECT_TRUE(desktop.callVoid(methods::kShowRectangleBanner, {5}));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(presenter.changes.empty());
}

// With no options set the desktop player is offline and has no level order. The order is empty
// text and not nullopt, because the host does have the method.
TEST_F(DesktopHostTest, LevelOrderAndConnectivityComeFromTheOptions) {
  host::DesktopHost defaults({});
  EXPECT_EQ(defaults.callText(methods::kShowLevelCall, {0}), "");
  EXPECT_EQ(defaults.callBoolean(methods::kIsConnectedToInternet), false);

  host::DesktopHost configured({.levelOrder = "2,1,3", .online = true});
  EXPECT_EQ(configured.callText(methods::kShowLevelCall, {0}), "2,1,3");
  EXPECT_EQ(configured.callBoolean(methods::kIsConnectedToInternet), true);
}

// The game writes the picture where the desktop keeps pictures, so it stays
// that file and the game shows its path.
TEST_F(DesktopHostTest, ASavedPictureStaysTheFileTheGameWrote) {
  host::DesktopHost desktop({});
  // False is an answer here: a host without the method would give nullopt, which does not equal
  // false.
  EXPECT_EQ(desktop.callBoolean(methods::kOfferSavedPicture, {"/home/ann/Pictures/Gem_Atelier_Necklace_1.png"}), false);
}

// The first call has a known class with an unknown method, the second a known method name under
// another class, so both parts must match.
TEST_F(DesktopHostTest, LacksEverythingElse) {
  host::DesktopHost desktop({});
  EXPECT_FALSE(desktop.callVoid({methods::kAdBridgeClass, "showOfferWall", "()V"}));
  EXPECT_FALSE(desktop.callVoid({"org/other/Activity", "Review_Popup", "()V"}));
}

// Steps to just before the limit and then over it, so a panel that closes a frame early fails as
// surely as one that closes late.
TEST_F(DesktopHostTest, RewardArrivesFromAWorkerThreadWhenThePanelClosesAfterTwoSeconds) {
  RecordingPresenter presenter;
  host::DesktopHost desktop({});
  desktop.setRewardPanelPresenter(&presenter);
  ASSERT_TRUE(desktop.callVoid(methods::kRewardVideoAd));
  EXPECT_EQ(presenter.changes, (Lines{"show Your reward is on its way"}));
  EXPECT_TRUE(desktop.rewardPanelShowing());

  advanceFrames(desktop, 119);  // 1.983 s
  EXPECT_TRUE(desktop.rewardPanelShowing());
  EXPECT_TRUE(Arrivals::events.empty());

  advanceFrames(desktop, 1);  // 2.000 s
  EXPECT_FALSE(desktop.rewardPanelShowing());
  EXPECT_EQ(presenter.changes, (Lines{"show Your reward is on its way", "hide"}));
  // Read straight after advance(), so that call must not return before the worker has delivered
  // the reward.
  ASSERT_EQ(Arrivals::events, std::vector{host::RewardEvent::UserEarnedReward});
  // The game has to cope with rewards from a foreign thread on a phone, and the desktop keeps to
  // the same behaviour.
  EXPECT_NE(Arrivals::threads[0], std::this_thread::get_id());

  // Another 5 s, long enough for a repeated reward to show itself.
  advanceFrames(desktop, 300);  // one request, one reward
  EXPECT_EQ(Arrivals::events.size(), 1u);
}

// The second request comes at 1.5 s. If it restarted the panel, the end would move to 3.5 s and
// the checks at 2.0 s would find no "hide". If it were queued, a second reward would spoil the
// later count of two.
TEST_F(DesktopHostTest, ARequestWhileThePanelShowsIsIgnored) {
  gem::testing::LogCapture log;
  RecordingPresenter presenter;
  host::DesktopHost desktop({});
  desktop.setRewardPanelPresenter(&presenter);
  desktop.callVoid(methods::kRewardVideoAd);
  desktop.advance(1.5);
  desktop.callVoid(methods::kRewardVideoAd);
  // The two requests together leave a single line in the log.
  EXPECT_EQ(log.lines().size(), 1u);
  desktop.advance(0.5);  // the first request's two seconds, not restarted
  EXPECT_EQ(presenter.changes, (Lines{"show Your reward is on its way", "hide"}));
  EXPECT_EQ(Arrivals::events.size(), 1u);

  desktop.callVoid(methods::kRewardVideoAd);  // once closed, a new request plays again
  desktop.advance(2.0);
  EXPECT_EQ(Arrivals::events.size(), 2u);
}

// The presenter only draws the panel; the timing and the reward belong to the host and run without
// one. A single step of 2.0 s is enough, as time is counted and not frames.
TEST_F(DesktopHostTest, WithoutAPresenterTheRewardStillComes) {
  host::DesktopHost desktop({});
  desktop.callVoid(methods::kRewardVideoAd);
  desktop.advance(2.0);
  EXPECT_EQ(Arrivals::events, std::vector{host::RewardEvent::UserEarnedReward});
}

}  // namespace
