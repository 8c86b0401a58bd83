// The level screen's slot counts of all 48 levels, as its boxes ask for
// them: from the table the generator writes beside the level files
// (Level_Slot_Counts: one small file read, each level file's size looked
// up), against reading every level file (Total_Diamond_return), which the
// screen does without the table and the plain way. The table must stay at
// least five times as fast (2 ms budget).
#include <benchmark/benchmark.h>

#include "bench/support/bench_budget.hpp"
#include "engine/services/file_system.hpp"
#include "necklace/level_data.hpp"
#include "necklace/level_slot_counts.hpp"
#include "tests/support/temporary_folder.hpp"
#include "tests/support/test_environment.hpp"

namespace {

constexpr int kLevels = gem::Level_Order::kLevelCount;

void BM_SlotCountsFromTable(benchmark::State& state) {
  const gem::testing::TemporaryFolder writable;
  const engine::FileSystem files({gem::testing::resourceDir()}, writable.path());
  for (auto _ : state) {
    const gem::Level_Slot_Counts counts(files);
    int total = 0;
    for (int level = 1; level <= kLevels; ++level) total += counts.of(level);
    benchmark::DoNotOptimize(total);
  }
  gem::bench::setTimeBudgetFasterThan(state, 2.0, "SlotCountsFromLevelFiles", 5);
}

void BM_SlotCountsFromLevelFiles(benchmark::State& state) {
  const gem::testing::TemporaryFolder writable;
  const engine::FileSystem files({gem::testing::resourceDir()}, writable.path());
  for (auto _ : state) {
    int total = 0;
    for (int level = 1; level <= kLevels; ++level) total += gem::Total_Diamond_return(files, level);
    benchmark::DoNotOptimize(total);
  }
}

BENCHMARK(BM_SlotCountsFromTable)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);
BENCHMARK(BM_SlotCountsFromLevelFiles)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);

}  // namespace

BENCHMARK_MAIN();
