// Starting the game: the real program, headless, from the start of its
// process to the first drawn frame of the loading screen, on a fresh
// writable folder each time (so the first run's install defaults are
// written). The script saves that frame and quits, so the time also holds
// the frame's PNG and the program's exit: an upper bound of the start.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/bench_budget.hpp"
#include "bench/support/program_run.hpp"
#include "tests/support/temporary_folder.hpp"

namespace {

constexpr double kBudgetMilliseconds = 400.0;

void BM_StartToFirstFrame(benchmark::State& state) {
  const gem::testing::TemporaryFolder folder;
  const std::filesystem::path script = folder.path() / "first_frame.qa";
  gem::testing::writeText(script, "shot " + (folder.path() / "first_frame.png").string() + "\nquit\n");
  int run = 0;
  for (auto _ : state) {
    const auto result = gem::bench::runProgram(script, folder.path() / ("data-" + std::to_string(++run)));
    if (!result) {
      state.SkipWithError("the program did not run to its end");
      break;
    }
    state.SetIterationTime(result->seconds);
  }
  if (!std::filesystem::exists(folder.path() / "first_frame.png")) state.SkipWithError("no first frame was saved");
  gem::bench::setTimeBudget(state, kBudgetMilliseconds);
}

BENCHMARK(BM_StartToFirstFrame)->Apply([](auto* benchmark) { gem::bench::timedByProgramRuns(benchmark, 3); });

}  // namespace

BENCHMARK_MAIN();
