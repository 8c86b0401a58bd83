// The helpers at the top of the decoration scene, by real taps: the hint
// and its zoom, the "AD" badges that ask the host for a rewarded ad, the
// reward arriving from another thread, the auto-fill's timed placements and
// the reset that wipes and reopens the level.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/sprite.hpp"
#include "engine/services/recording_audio_player.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "host/host_methods.hpp"
#include "host/reward_events.hpp"
#include "menus/setting_panel.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "tests/decoration/decoration_fixture.hpp"
#include "tests/decoration/qa_program.hpp"

namespace gem::testing {
namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGrey{128, 128, 128};

class DecorationHints : public DecorationTest {
 protected:
  // Opens `level` with the given stocks once the scene is playable.
  Diamond_Move* play(int level, int hints, int autoFills) {
    store().setInt(keys::HINT_COUNTER, hints);
    store().setInt(keys::Autofill_COUNTER, autoFills);
    store().flush();
    return DecorationTest::play(level);
  }

  using DecorationTest::onScreen;
  // Where a button's centre is on the screen.
  static engine::Vec2 onScreen(const engine::Node* node) {
    return node->parent()->convertToWorldSpace(node->position());
  }

  // Slots of `kind`, in slot order.
  std::vector<int> slotsOf(int kind) const {
    std::vector<int> found;
    for (int i = 1; i <= _Total_Diamond; ++i) {
      if (kindOf(i) == kind) found.push_back(i);
    }
    return found;
  }

  // Opens level 1 with its first kind filled but for the last slot, which
  // `last` receives.
  Diamond_Move* playWithTheFirstKindButOneFilled(int hints, int autoFills, int& last) {
    loadLevel(1);
    last = slotsOf(1).back();
    saveProgress(1, [this, last](int i) { return kindOf(i) == 1 && i != last; });
    return play(1, hints, autoFills);
  }

  int placedSlots() {
    int placed = 0;
    for (int i = 1; i <= _Total_Diamond; ++i) placed += store().getInt(keys::Diamond_Enable(1, i)) == 1 ? 1 : 0;
    return placed;
  }

  int rewardAdsAsked() {
    int asked = 0;
    for (const host::HostCall& call : game().host().calls()) asked += call.name == host::methods::kRewardVideoAd.name;
    return asked;
  }

  int effectsPlayed(const std::string& file) {
    int played = 0;
    for (const engine::AudioCall& call : game().audio().callsOf(engine::AudioCallKind::PlayEffect)) {
      played += call.file == file ? 1 : 0;
    }
    return played;
  }

  static void rewardFromAnotherThread() {
    std::thread host([] { host::deliverRewardEvent(host::RewardEvent::UserEarnedReward); });
    host.join();
  }
};

// ---- The hint -------------------------------------------------------------------

TEST_F(DecorationHints, TheLastHintZoomsOntoTheFirstEmptySlotOfTheKindAndTheNextTapAsksForAnAd) {
  Diamond_Move* dm = play(1, 1, 0);
  ASSERT_NE(dm, nullptr);
  const int first = slotsOf(dm->selectedKind()).front();

  game().tap(onScreen(dm->hintButton()));
  EXPECT_EQ(store().getInt(keys::HINT_COUNTER), 0);
  EXPECT_EQ(dm->hintCountLabel()->string(), "AD");
  EXPECT_EQ(dm->hintButton()->color(), kGrey);
  EXPECT_TRUE(dm->hintParticle()->isActive());
  EXPECT_EQ(dm->hintParticle()->position(), slot(dm, first)->position());
  game().advance(1.0);
  EXPECT_FLOAT_EQ(dm->panZoomLayer()->scaleX(), 5.0f);
  const engine::Vec2 centre = onScreen(dm, first);
  EXPECT_NEAR(centre.x, 320.0f, 0.5f);
  EXPECT_NEAR(centre.y, 568.0f, 0.5f);
  EXPECT_EQ(rewardAdsAsked(), 0);

  // Grey now: the tap asks for an ad and uses nothing.
  game().tap(onScreen(dm->hintButton()));
  EXPECT_EQ(rewardAdsAsked(), 1);
  EXPECT_EQ(promovaRewardListener.load(), dm);
  EXPECT_EQ(store().getInt(keys::HINT_COUNTER), 0);
}

TEST_F(DecorationHints, AHintPassesOverAStoneInFlightAndIsKeptWhenTheKindHasNoEmptySlot) {
  Diamond_Move* dm = play(1, 2, 0);
  ASSERT_NE(dm, nullptr);
  const std::vector<int> slots = slotsOf(dm->selectedKind());
  game().tap(onScreen(dm, slots[0]));
  ASSERT_EQ(slot(dm, slots[0])->tag(), 1);
  ASSERT_FALSE(slot(dm, slots[0])->isVisible());  // still flying in

  game().tap(onScreen(dm->hintButton()));
  EXPECT_EQ(dm->hintParticle()->position(), slot(dm, slots[1])->position());
  EXPECT_EQ(store().getInt(keys::HINT_COUNTER), 1);
}

TEST_F(DecorationHints, AHintKeepsItsStockWhileTheLastStoneOfTheKindFliesAndAfterItLanded) {
  int last = 0;
  Diamond_Move* dm = playWithTheFirstKindButOneFilled(2, 0, last);
  ASSERT_NE(dm, nullptr);
  ASSERT_EQ(dm->selectedKind(), 1);

  game().tap(onScreen(dm, last));
  game().tap(onScreen(dm->hintButton()));  // in flight
  EXPECT_EQ(store().getInt(keys::HINT_COUNTER), 2);
  EXPECT_FALSE(dm->panZoomLayer()->hasRunningActions());
  game().advance(0.7);
  ASSERT_TRUE(slot(dm, last)->isVisible());
  ASSERT_EQ(dm->selectedKind(), 1);  // the box is still leaving
  game().tap(onScreen(dm->hintButton()));
  EXPECT_EQ(store().getInt(keys::HINT_COUNTER), 2);
  EXPECT_FALSE(dm->hintParticle()->isActive());
  EXPECT_EQ(rewardAdsAsked(), 0);
}

// ---- The badges and the reward ------------------------------------------------------

struct BadgeCase {
  bool hintBadge;
  int stock;       // of the badge's button
  bool asksForAd;
  int storedAfter;
};

class DecorationBadge : public DecorationHints, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(DecorationBadge, AsksForARewardedAdOnlyAsItsStockAllows) {
  const BadgeCase c = GetParam();
  Diamond_Move* dm = c.hintBadge ? play(1, c.stock, 0) : play(1, 0, c.stock);
  ASSERT_NE(dm, nullptr);
  engine::Button* badge = c.hintBadge ? dm->hintAdButton() : dm->autoFillAdButton();
  const char* key = c.hintBadge ? keys::HINT_COUNTER : keys::Autofill_COUNTER;

  game().tap(onScreen(badge));
  EXPECT_EQ(rewardAdsAsked(), c.asksForAd ? 1 : 0);
  EXPECT_EQ(promovaRewardListener.load() == dm, c.asksForAd);
  EXPECT_EQ(dm->isScheduled(Diamond_Move::kAdTimer), c.asksForAd);
  EXPECT_EQ(badge->hasRunningActions(), c.asksForAd);  // a short rest against double taps
  EXPECT_EQ(store().getInt(key), c.storedAfter);
  EXPECT_EQ(dm->filledCount(), 0);  // the badge's touch reaches nothing behind it
  if (c.asksForAd) {
    EXPECT_EQ(dm->adForHint(), c.hintBadge);
  }
}

INSTANTIATE_TEST_SUITE_P(Badges, DecorationBadge,
                         ::testing::Values(BadgeCase{true, 2, false, 2}, BadgeCase{true, 0, true, 0},
                                           BadgeCase{false, 3, true, 3},
                                           // A damaged store: the grey button still leads to an ad.
                                           BadgeCase{true, -2, true, 0}));

class DecorationReward : public DecorationHints, public ::testing::WithParamInterface<bool> {};

TEST_P(DecorationReward, ARewardFromAnotherThreadAddsOneToTheAskedStockOnTheNextFrame) {
  const bool forHint = GetParam();
  Diamond_Move* dm = play(1, 0, 2);
  ASSERT_NE(dm, nullptr);
  engine::Sprite* button = forHint ? dm->hintButton() : dm->autoFillButton();
  engine::Label* label = forHint ? dm->hintCountLabel() : dm->autoFillCountLabel();
  game().tap(onScreen(forHint ? dm->hintAdButton() : dm->autoFillAdButton()));
  ASSERT_EQ(rewardAdsAsked(), 1);

  // No reward yet: the check keeps waiting and nothing changes.
  game().advance(0.5);
  EXPECT_TRUE(dm->isScheduled(Diamond_Move::kAdTimer));
  rewardFromAnotherThread();
  EXPECT_EQ(store().getInt(keys::HINT_COUNTER), 0);  // the callback only raised the flag
  EXPECT_EQ(store().getInt(keys::Autofill_COUNTER), 2);
  game().audio().clearCalls();
  game().frames(1);

  EXPECT_EQ(store().getInt(keys::HINT_COUNTER), forHint ? 1 : 0);
  EXPECT_EQ(store().getInt(keys::Autofill_COUNTER), forHint ? 2 : 3);
  EXPECT_EQ(label->string(), forHint ? "1" : "3");
  EXPECT_EQ(button->color(), kWhite);
  EXPECT_EQ(effectsPlayed("Tap_On_Image.mp3"), 1);
  EXPECT_TRUE(dm->rewardParticle()->isActive());
  EXPECT_EQ(dm->rewardParticle()->position(), button->position());
  EXPECT_EQ(promovaRewardListener.load(), nullptr);
  EXPECT_FALSE(dm->isScheduled(Diamond_Move::kAdTimer));

  // A second callback without a new request is lost.
  rewardFromAnotherThread();
  game().frames(2);
  EXPECT_EQ(store().getInt(keys::HINT_COUNTER), forHint ? 1 : 0);
  EXPECT_EQ(store().getInt(keys::Autofill_COUNTER), forHint ? 2 : 3);
  EXPECT_EQ(effectsPlayed("Tap_On_Image.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stocks, DecorationReward, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& testCase) {
                           return testCase.param ? "Hint" : "AutoFill";
                         });

// Escape is Back on the desktop: pressed on the "reward is on its way"
// panel it dropped the reward listener, and the hint was lost. The listener
// now stays while the scene lives; leaving through the overlay clears it.
TEST_F(DecorationHints, ARewardPendingOutlivesAKeyAndIsDroppedWhenTheSceneIsLeft) {
  Diamond_Move* dm = play(1, 0, 0);
  ASSERT_NE(dm, nullptr);
  game().tap(onScreen(dm->hintAdButton()));
  ASSERT_EQ(rewardAdsAsked(), 1);
  game().pressBack();
  EXPECT_EQ(promovaRewardListener.load(), dm);
  rewardFromAnotherThread();
  game().frames(1);
  EXPECT_EQ(store().getInt(keys::HINT_COUNTER), 1);

  const auto tapExitButton = [this](engine::MenuItem* item) {
    game().tap(item->convertToWorldSpace(Centre_Of(*item)));
  };
  game().advance(0.6);
  tapExitButton(DM_STN->noButton());  // Back opened the exit popup
  game().advance(2.5);
  game().tap(onScreen(dm->autoFillAdButton()));
  ASSERT_EQ(rewardAdsAsked(), 2);
  game().pressBack();
  game().advance(0.6);
  EXPECT_EQ(promovaRewardListener.load(), dm);
  tapExitButton(DM_STN->yesButton());
  game().advance(1.1);
  EXPECT_EQ(promovaRewardListener.load(), nullptr);
}

// ---- The auto-fill -----------------------------------------------------------------

TEST_F(DecorationHints, AutoFillPlacesTheKindsEmptySlotsAFrameStepApartAndTheKindFinishes) {
  loadLevel(1);
  const std::vector<int> slots = slotsOf(1);
  ASSERT_EQ(slots.size(), 16u);
  saveProgress(1, [&slots](int i) { return i == slots[0] || i == slots[1] || i == slots[2] || i == slots[3]; });
  Diamond_Move* dm = play(1, 0, 1);
  ASSERT_NE(dm, nullptr);
  ASSERT_EQ(dm->selectedKind(), 1);
  dm->panZoomLayer()->setScale(2.0f);

  // Frame (counted from the tap) at which each empty slot is saved and shown.
  std::vector<int> savedAt(slots.size(), -1);
  std::vector<int> shownAt(slots.size(), -1);
  game().touchDown(onScreen(dm->autoFillButton()));
  for (int frame = 0; frame <= 60; ++frame) {
    game().frames(1);
    if (frame == 0) {
      // Shown as spent at once, stored so with the kind's last stone.
      EXPECT_EQ(store().getInt(keys::Autofill_COUNTER), 1);
      EXPECT_EQ(dm->autoFillCountLabel()->string(), "AD");
      EXPECT_EQ(dm->autoFillButton()->tag(), 1);
      game().touchUp(onScreen(dm->autoFillButton()));
    }
    if (frame == 12) {
      EXPECT_FLOAT_EQ(dm->panZoomLayer()->scaleX(), 1.0f);
      EXPECT_EQ(dm->panZoomLayer()->position(), (engine::Vec2{320.0f, 568.0f}));
    }
    for (std::size_t n = 4; n < slots.size(); ++n) {
      if (savedAt[n] < 0 && store().getInt(keys::Diamond_Enable(1, slots[n])) == 1) savedAt[n] = frame;
      if (shownAt[n] < 0 && slot(dm, slots[n])->isVisible()) shownAt[n] = frame;
    }
  }
  // 0, 0.05, ..., 0.55 s after the tap: three frames apart, give or take
  // one frame of rounding; each stone lands 0.3 s after it was placed.
  for (std::size_t n = 4; n < slots.size(); ++n) {
    const int step = static_cast<int>(n) - 4;
    EXPECT_NEAR(savedAt[n], 3 * step, 1) << "slot " << slots[n];
    EXPECT_NEAR(shownAt[n] - savedAt[n], 18, 1) << "slot " << slots[n];
  }

  // The kind finishes as after filling by hand; the button rests, then
  // the scene takes touches again.
  game().advance(1.0);
  EXPECT_FALSE(dm->kindBoxes()[1]->isVisible());
  EXPECT_EQ(dm->selectedKind(), 2);
  EXPECT_FALSE(dm->autoFillRunning());
  EXPECT_EQ(dm->autoFillButton()->tag(), -1);
  EXPECT_FLOAT_EQ(dm->autoFillButton()->scaleX(), Item_Scale);
  EXPECT_EQ(store().getInt(keys::Shape_Counter(1, 1)), 16);
  EXPECT_EQ(store().getInt(keys::View_Done_Counter(1)), 16);
  EXPECT_EQ(store().getInt(keys::Autofill_COUNTER), 0);
  EXPECT_EQ(dm->autoFillCountLabel()->string(), "AD");
  game().advance(1.0);
  const int next = slotsOf(2).front();
  game().tap(onScreen(dm, next));
  EXPECT_EQ(slot(dm, next)->tag(), 1);
}

TEST_F(DecorationHints, AutoFillLeavesTheSlotOfAStoneInFlightToItAndCountsEndAtTheTotals) {
  Diamond_Move* dm = play(1, 0, 1);
  ASSERT_NE(dm, nullptr);
  const int kind = dm->selectedKind();
  const int total = _Total_Stone[kind];
  const int byHand = slotsOf(kind)[5];
  game().tap(onScreen(dm, byHand));
  ASSERT_EQ(slot(dm, byHand)->tag(), 1);
  ASSERT_FALSE(slot(dm, byHand)->isVisible());

  game().tap(onScreen(dm->autoFillButton()));
  game().advance(3.0);
  EXPECT_EQ(dm->placedCount()[kind], total);
  EXPECT_EQ(store().getInt(keys::Shape_Counter(1, kind)), total);
  EXPECT_EQ(dm->filledCount(), total);
  EXPECT_EQ(store().getInt(keys::View_Done_Counter(1)), total);
  EXPECT_EQ(placedSlots(), total);
  for (int i : slotsOf(kind)) EXPECT_TRUE(slot(dm, i)->isVisible()) << "slot " << i;
  EXPECT_NE(dm->selectedKind(), kind);  // the kind finished
}

// The box of a finished kind is still leaving, and the kind has no empty
// slot: the auto-fill took one from the stock and placed nothing.
TEST_F(DecorationHints, AnAutoFillWithNothingToPlaceKeepsItsStock) {
  int last = 0;
  Diamond_Move* dm = playWithTheFirstKindButOneFilled(0, 1, last);
  ASSERT_NE(dm, nullptr);
  game().tap(onScreen(dm, last));
  game().advance(0.5);
  ASSERT_EQ(dm->selectedKind(), 1);

  game().tap(onScreen(dm->autoFillButton()));
  EXPECT_EQ(store().getInt(keys::Autofill_COUNTER), 1);
  EXPECT_EQ(dm->autoFillCountLabel()->string(), "1");
  EXPECT_EQ(dm->autoFillButton()->tag(), -1);
  EXPECT_FALSE(dm->autoFillRunning());

  game().advance(2.5);  // the box has gone and kind 2 is selected
  ASSERT_EQ(dm->selectedKind(), 2);
  game().tap(onScreen(dm->autoFillButton()));
  game().advance(3.0);
  EXPECT_EQ(store().getInt(keys::Shape_Counter(1, 2)), _Total_Stone[2]);
  EXPECT_EQ(store().getInt(keys::Autofill_COUNTER), 0);
  EXPECT_EQ(rewardAdsAsked(), 0);
}

// Every state of the store that a kill could leave: what each flush so far
// made durable (a flush commits the writes before it as one transaction).
class DurableStates final : public engine::StoreObserver {
 public:
  using State = std::map<std::string, std::int32_t>;

  explicit DurableStates(engine::SettingsStore& store) : store_(store) {
    for (const engine::StoreEntry& entry : store.entries()) durable_[entry.key] = entry.value;
    states_.push_back(durable_);
    store.setObserver(this);
  }
  ~DurableStates() override { store_.setObserver(nullptr); }
  DurableStates(const DurableStates&) = delete;
  DurableStates& operator=(const DurableStates&) = delete;

  void written(const engine::StoreEntry& entry) override { unflushed_[entry.key] = entry.value; }
  void flushed() override {
    for (const auto& [key, value] : unflushed_) durable_[key] = value;
    unflushed_.clear();
    states_.push_back(durable_);
  }

  const std::vector<State>& states() const { return states_; }

 private:
  engine::SettingsStore& store_;
  State durable_;
  State unflushed_;
  std::vector<State> states_;
};

// The stock was written down at the tap, and the stones over the next
// 0.05 s each: a kill in between left the stock spent and the kind
// unfilled for good. Now whatever moment the game dies, the next start
// finds the stock unspent or the kind finished.
TEST_F(DecorationHints, AKillAtAnyMomentOfAnAutoFillLeavesTheStockOrTheFinishedKind) {
  loadLevel(1);
  const std::vector<int> slots = slotsOf(1);
  Diamond_Move* dm = play(1, 0, 2);
  ASSERT_NE(dm, nullptr);
  ASSERT_EQ(dm->selectedKind(), 1);
  const auto filledOfKind = [&slots](const DurableStates::State& state) {
    int filled = 0;
    for (int i : slots) {
      const auto found = state.find(keys::Diamond_Enable(1, i));
      filled += found != state.end() && found->second == 1 ? 1 : 0;
    }
    return filled;
  };
  const auto stockIn = [](const DurableStates::State& state) { return state.at(keys::Autofill_COUNTER); };

  DurableStates kills(store());
  game().tap(onScreen(dm->autoFillButton()));
  EXPECT_EQ(dm->autoFillCountLabel()->string(), "1");  // shown as spent at once
  game().advance(3.0);
  ASSERT_EQ(dm->selectedKind(), 2);

  const int kind = static_cast<int>(slots.size());
  int midway = 0;
  int lost = 0;
  std::string firstLost;
  for (const DurableStates::State& state : kills.states()) {
    const int filled = filledOfKind(state);
    midway += filled > 0 && filled < kind ? 1 : 0;
    if (stockIn(state) == 2 || filled == kind) continue;
    if (lost++ == 0) firstLost = "stock " + std::to_string(stockIn(state)) + " with " + std::to_string(filled);
  }
  EXPECT_EQ(lost, 0) << "of " << kills.states().size() << " states, first: " << firstLost << " of " << kind
                     << " stones";
  EXPECT_GE(midway, kind - 1);
  EXPECT_EQ(stockIn(kills.states().back()), 1);
  EXPECT_EQ(filledOfKind(kills.states().back()), static_cast<int>(slots.size()));
}

// A reward asked for before an auto-fill and earned while it runs counts on
// top of the one spent.
TEST_F(DecorationHints, ARewardDuringAnAutoFillAddsToTheStockLeft) {
  Diamond_Move* dm = play(1, 0, 1);
  ASSERT_NE(dm, nullptr);
  game().tap(onScreen(dm->autoFillAdButton()));
  game().advance(0.3);
  game().tap(onScreen(dm->autoFillButton()));
  ASSERT_TRUE(dm->autoFillRunning());
  rewardFromAnotherThread();
  game().frames(1);
  EXPECT_EQ(dm->autoFillCountLabel()->string(), "1");
  game().advance(3.0);
  EXPECT_EQ(store().getInt(keys::Autofill_COUNTER), 1);
  EXPECT_EQ(dm->autoFillCountLabel()->string(), "1");
}

// ---- The reset ---------------------------------------------------------------------

TEST_F(DecorationHints, ResetWipesTheLevelAndReopensItEmptyAfterTheFade) {
  loadLevel(1);
  saveProgress(1, [](int i) { return i % 3 == 0; });
  Diamond_Move* dm = play(1, 1, 1);
  ASSERT_NE(dm, nullptr);
  ASSERT_GT(dm->filledCount(), 0);
  dm->setTag(4242);  // tells the old layer from the new one

  game().tap(onScreen(dm->resetButton()));
  game().advance(0.2);
  for (int i = 1; i <= _Total_Diamond; ++i) EXPECT_EQ(store().getInt(keys::Diamond_Enable(1, i)), -1) << i;
  for (int k = 1; k <= _Total_Diamond_Shape; ++k) EXPECT_EQ(store().getInt(keys::Shape_Counter(1, k)), 0) << k;
  EXPECT_EQ(store().getInt(keys::View_Done_Counter(1)), 0);
  EXPECT_TRUE(store().getBool(keys::FirstTime_Level_Open(1)));
  EXPECT_EQ(store().getInt(keys::HINT_COUNTER), 1);
  EXPECT_EQ(scene(), dm);

  game().advance(1.5);
  EXPECT_TRUE(game().director().isInTransition());
  game().advance(0.6);
  ASSERT_FALSE(game().director().isInTransition());
  Diamond_Move* reopened = scene();
  ASSERT_NE(reopened, nullptr);
  EXPECT_NE(reopened->tag(), 4242);
  EXPECT_EQ(reopened->filledCount(), 0);
  for (int i = 1; i <= _Total_Diamond; ++i) {
    EXPECT_EQ(slot(reopened, i)->tag(), -1) << i;
    EXPECT_FALSE(slot(reopened, i)->isVisible()) << i;
  }
  for (int k = 1; k <= _Total_Diamond_Shape; ++k) EXPECT_EQ(reopened->placedCount()[k], 0);
}

// Found by the monkey: the scene still took stones in the second between
// the wipe and the reopening, and saved them on top of the wiped level with
// the old counts (kind 3 counted 7 of 6 filled, the level 17 of 6).
TEST_F(DecorationHints, StonesPlacedWhileTheResetWaitsAreNotSaved) {
  loadLevel(1);
  Diamond_Move* dm = play(1, 1, 1);
  ASSERT_NE(dm, nullptr);
  const std::vector<int> slots = slotsOf(dm->selectedKind());
  game().tap(onScreen(dm, slots[0]));
  game().advance(0.5);
  ASSERT_EQ(store().getInt(keys::View_Done_Counter(1)), 1);

  game().tap(onScreen(dm->resetButton()));
  game().advance(0.3);
  game().drag(onScreen(dm, slots[1]), onScreen(dm, slots[2]), 0.1);
  game().tap(onScreen(dm->autoFillButton()));
  game().advance(0.5);
  ASSERT_EQ(scene(), dm);
  EXPECT_EQ(placedSlots(), 0);
  for (int k = 1; k <= _Total_Diamond_Shape; ++k) EXPECT_EQ(store().getInt(keys::Shape_Counter(1, k)), 0) << k;
  EXPECT_EQ(store().getInt(keys::View_Done_Counter(1)), 0);

  game().advance(2.0);
  ASSERT_NE(scene(), dm);
  EXPECT_EQ(scene()->filledCount(), 0);
}

// ---- The real program ------------------------------------------------------------

TEST_F(DecorationHints, TheProgramEarnsAnAutoFillFromTheDesktopAdAndFillsTheFirstKind) {
  loadLevel(1);
  const int firstKind = _Total_Stone[1];
  TemporaryFolder folder;
  ASSERT_NO_FATAL_FAILURE(playQaScript(folder, "hints_level_1.qa", "--open-level 1"));

  const std::string saved = readText(folder / "store.json");
  for (const std::string& expected :
       {savedInt(keys::HINT_COUNTER, 0), savedInt(keys::Autofill_COUNTER, 0),
        savedInt(keys::Shape_Counter(1, 1), firstKind), savedInt(keys::View_Done_Counter(1), firstKind)}) {
    EXPECT_NE(saved.find(expected), std::string::npos) << expected << " in " << saved;
  }
  const std::string log = readText(folder / "log.jsonl");
  const std::size_t asked = log.find("AdBridge.RewardVideoAD()");
  ASSERT_NE(asked, std::string::npos) << log;
  EXPECT_NE(log.find("Tap_On_Image.mp3", asked), std::string::npos) << log;
  EXPECT_TRUE(std::filesystem::exists(folder / "hint.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "auto-fill.png"));
}

}  // namespace
}  // namespace gem::testing
