// Opening the largest design (the level with the most slots, half of its
// slots filled), two ways, each with a 100 ms budget:
// - warm: the decoration scene's creation step (level file, pictures,
//   slots, panel) in a running process with no picture in the texture
//   cache, as the level screen leaves it; the scene is made, not run, and
//   destroyed untimed;
// - in a fresh process: the real program started headless on the design
//   (--open-level), timed from the start of its process until the first
//   frame that shows the design has been drawn and saved as a PNG (so the
//   time holds the saving too: an upper bound). A first run, untimed, has
//   written the first-start defaults.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bench/support/bench_budget.hpp"
#include "bench/support/design_stage.hpp"
#include "bench/support/file_arrival.hpp"
#include "bench/support/program_run.hpp"
#include "engine/core/layer.hpp"
#include "engine/render/texture_cache.hpp"
#include "shell/game_state.hpp"
#include "tests/support/temporary_folder.hpp"

namespace {

void BM_DesignOpenLargest(benchmark::State& state) {
  gem::bench::DesignStage stage;
  const int level = stage.levelWithMostSlots();
  stage.saveProgress(level, [](int slot) { return slot % 2 == 0; });
  for (auto _ : state) {
    state.PauseTiming();
    stage.context().textures.removeAll();
    gem::_Diamond_Level = level;
    state.ResumeTiming();
    std::unique_ptr<engine::Scene> scene = gem::Diamond_Move::createScene(stage.context());
    benchmark::DoNotOptimize(scene.get());
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  gem::bench::setTimeBudget(state, 100);
  state.counters["level"] = level;
  state.counters["slots"] = gem::_Total_Diamond;
  state.counters["textures"] = static_cast<double>(stage.context().textures.size());
}

constexpr auto kFrameTimeout = std::chrono::seconds(20);

// Starts the program on `level` and waits for its first frame in `shots`;
// the seconds from the start of its process, or nullopt when the frame
// never came or the program did not end well.
std::optional<double> firstFrameSeconds(const std::filesystem::path& script, const std::filesystem::path& shots,
                                        const std::filesystem::path& dataDir, int level) {
  std::filesystem::remove(shots / "first.png");
  gem::bench::FileArrival arrival(shots);
  const gem::bench::StartedProgram program =
      gem::bench::startProgram(script, dataDir, {{"--open-level", std::to_string(level)}, {}, true});
  const auto shown = arrival.waitFor("first.png", kFrameTimeout);
  const bool endedWell = gem::bench::finishProgram(program).has_value();
  if (!shown || !endedWell) return std::nullopt;
  return std::chrono::duration<double>(*shown - program.start).count();
}

// The largest level with half of its slots filled, saved in `folder` by a
// stage that is gone again, so that the program alone holds the folder.
int savedLargestLevel(const std::filesystem::path& folder) {
  gem::bench::DesignStage stage({}, folder);
  const int level = stage.levelWithMostSlots();
  stage.saveProgress(level, [](int slot) { return slot % 2 == 0; });
  return level;
}

void BM_DesignOpenLargest_FreshProcess(benchmark::State& state) {
  const gem::testing::TemporaryFolder work;
  const std::filesystem::path folder = work.path() / "data";
  const int level = savedLargestLevel(folder);
  const std::filesystem::path shots = work.path() / "shots";
  std::filesystem::create_directories(shots);
  const std::filesystem::path script = work.path() / "first_frame.qa";
  gem::testing::writeText(script, "shot " + (shots / "first.png").string() + "\nquit\n");
  if (!firstFrameSeconds(script, shots, folder, level)) {
    state.SkipWithError("the program showed no frame of the design");
    return;
  }
  for (auto _ : state) {
    const std::optional<double> seconds = firstFrameSeconds(script, shots, folder, level);
    if (!seconds) {
      state.SkipWithError("the program showed no frame of the design");
      break;
    }
    state.SetIterationTime(*seconds);
  }
  gem::bench::setTimeBudget(state, 100);
  state.counters["level"] = level;
}

BENCHMARK(BM_DesignOpenLargest)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);
BENCHMARK(BM_DesignOpenLargest_FreshProcess)->Apply([](auto* benchmark) {
  gem::bench::timedByProgramRuns(benchmark, 3);
});

}  // namespace
BENCHMARK_MAIN();
