// The rewarded-ad path across threads, on a real decoration scene: the
// scene asks for an ad (registers itself, schedules its per-frame check,
// calls the host), the host reports the reward on a thread of its own while
// the frame thread keeps running frames, and the per-frame check grants it.
// Also the scene leaving while a host thread keeps reporting. In the
// ThreadSanitizer tree (tools/test.sh) any race on the way is a report.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/director.hpp"
#include "host/bridge.hpp"
#include "host/desktop_host.hpp"
#include "host/reward_events.hpp"
#include "shell/scene_links.hpp"
#include "tests/decoration/decoration_fixture.hpp"

namespace gem::testing {
namespace {

class RewardThread : public DecorationTest {
 protected:
  // Opens level 1 ready to play, with no auto-fill in stock.
  Diamond_Move* playLevel() {
    store().setInt(keys::Autofill_COUNTER, 0);
    store().flush();
    return play(1);
  }

  // What the auto-fill badge does, whatever the stock: registers the scene,
  // schedules its per-frame check and asks the host for an ad.
  void askForAd(Diamond_Move* dm) {
    dm->AutoFill_Method_Call();
    game().frames(1);
  }

  int autoFills() { return store().getInt(keys::Autofill_COUNTER); }

  // Frames, one after the other, until the auto-fill stock reaches `stock`;
  // false after ten seconds of real time (the host thread may be slow to
  // get its turn on a busy machine, while frames take no time at all).
  bool framesUntilStock(int stock) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (autoFills() != stock && std::chrono::steady_clock::now() < giveUp) game().frames(1);
    return autoFills() == stock;
  }
};

TEST_F(RewardThread, ARewardFromAHostThreadIsGrantedByTheFrameThreadOnceEachTime) {
  Diamond_Move* dm = playLevel();
  ASSERT_NE(dm, nullptr);
  for (int round = 1; round <= 8; ++round) {
    askForAd(dm);
    ASSERT_EQ(promovaRewardListener.load(), dm) << "round " << round;
    ASSERT_TRUE(dm->isScheduled(Diamond_Move::kAdTimer));

    std::atomic<bool> go{false};
    std::thread host([&go] {
      while (!go.load()) std::this_thread::yield();
      host::deliverRewardEvent(host::RewardEvent::AdLoaded);
      host::deliverRewardEvent(host::RewardEvent::UserEarnedReward);
    });
    game().frames(1);
    go.store(true);
    const bool granted = framesUntilStock(round);
    host.join();
    ASSERT_TRUE(granted) << "round " << round;
    EXPECT_EQ(promovaRewardListener.load(), nullptr);
    EXPECT_FALSE(dm->isScheduled(Diamond_Move::kAdTimer));
    // A second report without a new request changes nothing.
    std::thread([] { host::deliverRewardEvent(host::RewardEvent::UserEarnedReward); }).join();
    game().frames(2);
    EXPECT_EQ(autoFills(), round);
  }
}

TEST_F(RewardThread, TheDesktopHostPaysOutFromItsWorkerWhenThePanelCloses) {
  host::DesktopHost desktop({});
  host::setActiveBridge(&desktop);
  game().director().setFrameHook([&desktop](double seconds) { desktop.advance(seconds); });
  Diamond_Move* dm = playLevel();
  ASSERT_NE(dm, nullptr);

  askForAd(dm);
  EXPECT_TRUE(desktop.rewardPanelShowing());
  game().advance(1.9);
  EXPECT_EQ(autoFills(), 0);
  game().advance(0.2);
  EXPECT_EQ(autoFills(), 1);
  EXPECT_FALSE(desktop.rewardPanelShowing());

  game().director().setFrameHook({});
  host::setActiveBridge(&game().host());
}

TEST_F(RewardThread, TheSceneLeavesWhileAHostThreadKeepsReporting) {
  Link_Game_Scenes();
  Diamond_Move* dm = playLevel();
  ASSERT_NE(dm, nullptr);
  askForAd(dm);

  std::atomic<bool> stop{false};
  std::atomic<int> reports{0};
  std::thread host([&] {
    while (!stop.load()) {
      host::deliverRewardEvent(host::RewardEvent::UserEarnedReward);
      reports.fetch_add(1);
    }
  });
  while (reports.load() < 100) game().frames(1);
  const void* leaving = dm;
  Open_Level_Screen(game().context(), 0.0);
  game().frames(3);
  stop.store(true);
  host.join();

  ASSERT_EQ(scene(), nullptr);  // the level is gone
  EXPECT_NE(static_cast<const void*>(promovaRewardListener.load()), leaving);
  EXPECT_EQ(autoFills(), 1);    // granted once, while the level was open
}

}  // namespace
}  // namespace gem::testing
