// The processor time of a standing decoration screen at 60 frames a
// second: the real program in a 640 x 1136 window on a virtual display,
// the largest design open and nothing touched, drawn by SDL's software
// renderer (budget: 10 % of one core) and by its OpenGL renderer on the
// software rasteriser with four threads. The program's processor time
// (every thread, user and system) is read while it runs, from 4 s after
// its start (the entry animation is over) to 7 s, and divided by the wall
// time between the readings. The whole run's frames over its wall time is
// a counter as well, which shows that the screen kept its 60 frames.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "bench/support/bench_budget.hpp"
#include "bench/support/program_run.hpp"
#include "tests/support/virtual_display.hpp"
#include "tests/support/temporary_folder.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLargestLevel = 37;
constexpr double kRunSeconds = 7.5;
constexpr auto kFirstReading = std::chrono::seconds(4);
constexpr auto kSecondReading = std::chrono::seconds(7);
constexpr double kFramesPerSecond = 60.0;
constexpr double kSoftwareBudgetPercent = 10.0;

// User and system time of every thread of `process` in seconds, from
// /proc (fields 14 and 15, after the parenthesised name), or nullopt.
std::optional<double> processorSeconds(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(nameEnd + 2));
  std::string field;
  for (int skipped = 3; skipped < 14 && fields >> field; ++skipped) {
  }
  long long user = 0;
  long long system = 0;
  if (!(fields >> user >> system)) return std::nullopt;
  return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

struct Reading {
  double seconds = 0.0;         // wall time since the start of the process
  double processorTime = 0.0;
};

std::optional<Reading> readAt(const gem::bench::StartedProgram& program, std::chrono::seconds after) {
  std::this_thread::sleep_until(program.start + after);
  const std::optional<double> processor = processorSeconds(program.process);
  if (!processor) return std::nullopt;
  return Reading{std::chrono::duration<double>(Clock::now() - program.start).count(), *processor};
}

void standingScreen(benchmark::State& state, const char* renderDriver, std::optional<double> budgetPercent) {
  const gem::testing::VirtualDisplay& display = gem::testing::sharedVirtualDisplay();
  if (!display.ready()) {
    state.SkipWithError(display.problem().c_str());
    return;
  }
  const gem::testing::TemporaryFolder folder;
  const std::filesystem::path script = folder.path() / "stand.qa";
  gem::testing::writeText(script, "wait " + std::to_string(kRunSeconds) + "\nquit\n");
  const gem::bench::ProgramSetting setting = gem::bench::inWindow(
      {"--open-level", std::to_string(kLargestLevel)}, display.environmentFor(renderDriver));
  double percent = 0.0;
  double framesPerSecond = 0.0;
  for (auto _ : state) {
    const gem::bench::StartedProgram program = gem::bench::startProgram(script, folder.path() / "data", setting);
    const std::optional<Reading> first = program.process > 0 ? readAt(program, kFirstReading) : std::nullopt;
    const std::optional<Reading> second = first ? readAt(program, kSecondReading) : std::nullopt;
    const std::optional<gem::bench::ProgramRun> run = gem::bench::finishProgram(program);
    if (!first || !second || !run) {
      state.SkipWithError("the program did not run to its end, or its processor time could not be read");
      break;
    }
    const double wall = second->seconds - first->seconds;
    percent = 100.0 * (second->processorTime - first->processorTime) / wall;
    framesPerSecond = kRunSeconds * kFramesPerSecond / run->seconds;
    state.SetIterationTime(wall);
  }
  state.counters["cpu_percent_of_core"] = percent;
  state.counters["frames_per_second_whole_run"] = framesPerSecond;
  if (budgetPercent) gem::bench::setCounterBudget(state, "cpu_percent_of_core", *budgetPercent);
}

void BM_StandingDesignCpu_Software(benchmark::State& state) {
  standingScreen(state, "software", kSoftwareBudgetPercent);
}
void BM_StandingDesignCpu_OpenGL(benchmark::State& state) { standingScreen(state, "opengl", std::nullopt); }

void oneProgramRun(benchmark::internal::Benchmark* benchmark) {
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(gem::bench::medianOfFive);
}

BENCHMARK(BM_StandingDesignCpu_Software)->Apply(oneProgramRun);
BENCHMARK(BM_StandingDesignCpu_OpenGL)->Apply(oneProgramRun);

}  // namespace

BENCHMARK_MAIN();
