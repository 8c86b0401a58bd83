// The memory budget of work running side by side: which claims are served
// at once, a waiting claim served before later ones, and reservations that
// give their bytes back however they end.

#include "engine/services/byte_budget.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "tests/support/eventually.hpp"

namespace engine {
namespace {

constexpr std::uint64_t kCapacity = 100;

struct Claim {
  std::vector<std::uint64_t> held;  // served before, still held
  std::uint64_t bytes;
  bool servedAtOnce;
};

TEST(ByteBudget, ServesAClaimAtOnceOnlyWhenItFitsOrNothingIsHeld) {
  const std::vector<Claim> claims{
      {{}, 100, true},       {{60}, 40, true},  {{60}, 41, false}, {{30, 30, 30}, 10, true},
      {{30, 30, 30}, 11, false}, {{}, 250, true}, {{1}, 250, false}, {{250}, 1, false},
      {{}, 0, true},         {{100}, 0, true},
  };
  for (const Claim& claim : claims) {
    SCOPED_TRACE(::testing::PrintToString(claim.held) + " held, " + std::to_string(claim.bytes) + " claimed");
    ByteBudget budget(kCapacity);
    std::vector<ByteBudget::Reservation> held;
    for (const std::uint64_t bytes : claim.held) held.push_back(budget.reserve(bytes));
    const std::optional<ByteBudget::Reservation> served = budget.tryReserve(claim.bytes);
    EXPECT_EQ(served.has_value(), claim.servedAtOnce);
    std::uint64_t heldBefore = 0;
    for (const std::uint64_t bytes : claim.held) heldBefore += bytes;
    EXPECT_EQ(budget.held(), heldBefore + (claim.servedAtOnce ? claim.bytes : 0));
  }
}

TEST(ByteBudget, AWaitingClaimIsServedBeforeALaterOneThatWouldFit) {
  ByteBudget budget(kCapacity);
  std::optional<ByteBudget::Reservation> first = budget.reserve(70);
  std::atomic<bool> served{false};
  std::thread large([&] {
    const ByteBudget::Reservation held = budget.reserve(50);
    served = true;
  });
  ASSERT_TRUE(gem::testing::eventually([&] { return budget.waiting() == 1; }));
  EXPECT_FALSE(budget.tryReserve(10).has_value()) << "10 bytes fit, but a claim made earlier waits";
  EXPECT_FALSE(served.load());
  first.reset();
  large.join();
  EXPECT_TRUE(served.load());
  EXPECT_EQ(budget.held(), 0u);
  EXPECT_EQ(budget.peak(), 70u);
  EXPECT_TRUE(budget.tryReserve(10).has_value());
}

TEST(ByteBudget, AReservationGivesItsBytesBackOnceWhereverItEnds) {
  ByteBudget budget(kCapacity);
  {
    ByteBudget::Reservation moved = budget.reserve(30);
    ByteBudget::Reservation into = std::move(moved);
    EXPECT_EQ(into.bytes(), 30u);
    EXPECT_EQ(moved.bytes(), 0u);  // a moved-from one holds nothing
    EXPECT_EQ(budget.held(), 30u);
    into = budget.reserve(20);  // the 30 go back as the 20 come in
    EXPECT_EQ(budget.held(), 20u);
  }
  EXPECT_EQ(budget.held(), 0u);
  EXPECT_EQ(budget.peak(), 50u);
}

}  // namespace
}  // namespace engine
