// Memory while the level with the most stone kinds (level 18, 14 kinds) is
// open: its decoration scene runs six seconds of game time (the entry
// animation and the first moves of the sparkles), drawing a frame every
// half second. Two measures of the peak resident memory: this process
// (VmHWM, the stage alone) with the picture cache's texture bytes, and the
// real program opening the level headless. The real program opens each
// level, and the largest design (level 37, the most slots), headless
// (SDL's software renderer) and in a window on a virtual display drawn by
// SDL's OpenGL renderer, where it draws every frame.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/support/bench_budget.hpp"
#include "bench/support/program_run.hpp"
#include "tests/support/virtual_display.hpp"
#include "engine/core/layer.hpp"
#include "engine/services/large_blocks.hpp"
#include "necklace/diamond_move.hpp"
#include "shell/game_state.hpp"
#include "tests/support/temporary_folder.hpp"
#include "tests/support/headless_game.hpp"

namespace {

constexpr int kBusiestLevel = 18;
constexpr int kLargestLevel = 37;
constexpr double kBudgetMegabytes = 200.0;
constexpr int kSecondsOpen = 6;
constexpr int kFramesPerSecond = 60;
constexpr int kDrawEvery = 30;

// VmHWM of /proc/self/status in megabytes, 0 when it cannot be read.
double peakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") {
      double kilobytes = 0.0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
  }
  return 0.0;
}

void BM_BusiestLevelOpen_InProcess(benchmark::State& state) {
  engine::returnLargeBlocksWhenFreed();  // as the program does at its start
  gem::testing::HeadlessGame game;
  double textureMegabytes = 0.0;
  for (auto _ : state) {
    gem::_Diamond_Level = kBusiestLevel;
    auto scene = gem::Diamond_Move::createScene(game.context());
    if (!scene) {
      state.SkipWithError("level 18 could not be opened");
      return;
    }
    game.director().runWithScene(std::move(scene));
    for (int frame = 0; frame < kSecondsOpen * kFramesPerSecond; ++frame) {
      if (frame % kDrawEvery == 0) game.platform().requestFrame();
      game.director().runFrame();
    }
    textureMegabytes = static_cast<double>(game.context().textures.textureBytes()) / (1 << 20);
  }
  state.counters["peak_rss_MB"] = peakResidentMegabytes();
  state.counters["texture_MB"] = textureMegabytes;
  gem::bench::setCounterBudget(state, "peak_rss_MB", kBudgetMegabytes);
}

// The program with `level` open for kSecondsOpen, headless or in a window
// drawn by `renderDriver` on the virtual display.
void programWithLevelOpen(benchmark::State& state, int level, const std::string& renderDriver) {
  const std::vector<std::string> arguments{"--open-level", std::to_string(level)};
  gem::bench::ProgramSetting setting;
  setting.arguments = arguments;
  if (!renderDriver.empty()) {
    const gem::testing::VirtualDisplay& display = gem::testing::sharedVirtualDisplay();
    if (!display.ready()) {
      state.SkipWithError(display.problem().c_str());
      return;
    }
    setting = gem::bench::inWindow(arguments, display.environmentFor(renderDriver));
  }
  const gem::testing::TemporaryFolder folder;
  const std::filesystem::path script = folder.path() / "open.qa";
  gem::testing::writeText(script, "wait " + std::to_string(kSecondsOpen) + "\nquit\n");
  double peak = 0.0;
  for (auto _ : state) {
    const auto result = gem::bench::runProgram(script, folder.path() / "data", setting);
    if (!result) {
      state.SkipWithError("the program did not run to its end");
      break;
    }
    state.SetIterationTime(result->seconds);
    peak = result->peakResidentMegabytes;
  }
  state.counters["level"] = level;
  state.counters["peak_rss_MB"] = peak;
  gem::bench::setCounterBudget(state, "peak_rss_MB", kBudgetMegabytes);
}

void BM_BusiestLevelOpen_Program(benchmark::State& state) { programWithLevelOpen(state, kBusiestLevel, ""); }
void BM_BusiestLevelOpen_ProgramOpenGL(benchmark::State& state) {
  programWithLevelOpen(state, kBusiestLevel, "opengl");
}
void BM_LargestLevelOpen_Program(benchmark::State& state) { programWithLevelOpen(state, kLargestLevel, ""); }
void BM_LargestLevelOpen_ProgramOpenGL(benchmark::State& state) {
  programWithLevelOpen(state, kLargestLevel, "opengl");
}

// Once: the peak of a process only grows, so a repetition would add what
// the earlier ones left behind.
BENCHMARK(BM_BusiestLevelOpen_InProcess)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_BusiestLevelOpen_Program)->Apply([](auto* benchmark) { gem::bench::timedByProgramRuns(benchmark, 1); });
BENCHMARK(BM_BusiestLevelOpen_ProgramOpenGL)->Apply([](auto* benchmark) {
  gem::bench::timedByProgramRuns(benchmark, 1);
});
BENCHMARK(BM_LargestLevelOpen_Program)->Apply([](auto* benchmark) { gem::bench::timedByProgramRuns(benchmark, 1); });
BENCHMARK(BM_LargestLevelOpen_ProgramOpenGL)->Apply([](auto* benchmark) {
  gem::bench::timedByProgramRuns(benchmark, 1);
});

}  // namespace

BENCHMARK_MAIN();
