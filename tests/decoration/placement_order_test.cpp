// The order the stones of a design went in: each placement stores its place
// in the order in the same flush as the slot itself (a process killed after
// that flush keeps both, one killed before keeps neither), and the reset
// wipes the order with the slots.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/services/settings_store.hpp"
#include "tests/decoration/decoration_fixture.hpp"

namespace gem::testing {
namespace {

// The writes of every flush, in turn.
class FlushRecord final : public engine::StoreObserver {
 public:
  void written(const engine::StoreEntry& entry) override { pending_[entry.key] = entry.value; }
  void flushed() override {
    flushes_.push_back(pending_);
    pending_.clear();
  }
  // The flush that made `key` durable with `value`, or -1.
  int flushOf(const std::string& key, int value) const {
    for (std::size_t n = 0; n < flushes_.size(); ++n) {
      const auto found = flushes_[n].find(key);
      if (found != flushes_[n].end() && found->second == value) return static_cast<int>(n);
    }
    return -1;
  }

 private:
  std::map<std::string, int> pending_;
  std::vector<std::map<std::string, int>> flushes_;
};

class DecorationOrder : public DecorationTest {
 protected:
  void TearDown() override {
    store().setObserver(nullptr);
    DecorationTest::TearDown();
  }
  // Opens level 1 and taps `count` slots one after the other, each given
  // time to land; the slots tapped, or none when the level gives too few.
  std::vector<int> playAndTap(std::size_t count) {
    Diamond_Move* dm = play(1);
    if (dm == nullptr) return {};
    std::vector<int> slots = tappableSlots(dm, count);
    if (slots.size() != count) return {};
    for (int i : slots) {
      game().tap(onScreen(dm, i));
      game().advance(0.1);
    }
    return slots;
  }
  // Slots of the selected kind that a tap fills alone, last first.
  std::vector<int> tappableSlots(Diamond_Move* dm, std::size_t count) {
    std::vector<int> found;
    for (int i = _Total_Diamond; i >= 1 && found.size() < count; --i) {
      if (kindOf(i) != dm->selectedKind()) continue;
      bool alone = true;
      for (int j = 1; j <= _Total_Diamond && alone; ++j) {
        alone = j == i || kindOf(j) != kindOf(i) || !slot(dm, j)->boundingBox().contains(slot(dm, i)->position());
      }
      if (alone) found.push_back(i);
    }
    return found;
  }
};

TEST_F(DecorationOrder, EachStoneStoresItsTurnInTheFlushThatSavesItsSlot) {
  FlushRecord record;
  store().setObserver(&record);
  const std::vector<int> slots = playAndTap(3);
  ASSERT_EQ(slots.size(), 3u);

  for (std::size_t turn = 0; turn < slots.size(); ++turn) {
    const int slotNumber = slots[turn];
    const int expected = static_cast<int>(turn) + 1;
    EXPECT_EQ(store().getInt(keys::Diamond_Order(1, slotNumber)), expected) << "slot " << slotNumber;
    const int slotFlush = record.flushOf(keys::Diamond_Enable(1, slotNumber), 1);
    ASSERT_GE(slotFlush, 0) << "slot " << slotNumber;
    EXPECT_EQ(record.flushOf(keys::Diamond_Order(1, slotNumber), expected), slotFlush) << "slot " << slotNumber;
  }
}

TEST_F(DecorationOrder, TheTurnsGoOnFromTheStonesSavedBefore) {
  saveProgress(1, [](int i) { return i == 1; });
  const std::vector<int> slots = playAndTap(1);
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(store().getInt(keys::Diamond_Order(1, slots[0])), 2);
}

TEST_F(DecorationOrder, TheResetWipesTheOrderWithTheSlots) {
  const std::vector<int> slots = playAndTap(2);
  ASSERT_EQ(slots.size(), 2u);
  ASSERT_EQ(store().getInt(keys::Diamond_Order(1, slots[1])), 2);

  scene()->User_Default_Reset();
  for (int i : slots) EXPECT_EQ(store().getInt(keys::Diamond_Order(1, i)), 0) << "slot " << i;
}

}  // namespace
}  // namespace gem::testing
