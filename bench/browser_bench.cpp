// The web build in Debian's chromium, headless, in a phone's viewport (390 x
// 844 at three device pixels a point), each iteration one visit driven by
// bench/web/browser_frames.mjs, timed by the page's own clock around the
// frames the browser runs:
// - the start: from the start of the navigation to the end of the first
//   frame that shows the loading screen (budget 3 s);
// - the largest design (level 37) opened at start (?level=37): to the end
//   of the first frame that shows it;
// - the busiest frame: that design with its auto-fill placing its largest
//   kind's stones, frames a second over four seconds (budget: at least
//   30), the median work of a frame inside its callback a counter.
// Each row is shown beside the native row of the same run that measures
// the same thing (the accelerated renderer's for the busiest frame).
// Without chromium, node, playwright-core (tests/web) or the built web
// folder (bash tools/web.sh) each benchmark says which is missing and
// skips.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "bench/support/bench_budget.hpp"
#include "tests/support/program_start.hpp"
#include "tests/support/temporary_folder.hpp"
#include "json_value.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kChromium = "/usr/bin/chromium";

std::optional<fs::path> nodeOnPath() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path node = fs::path(folder) / "node";
    if (!folder.empty() && fs::exists(node)) return node;
  }
  return std::nullopt;
}

// What the visits need, or why they cannot run.
std::string missingForVisits() {
  if (!fs::exists(kChromium)) return "no chromium at /usr/bin/chromium (apt-get install chromium)";
  if (!nodeOnPath()) return "no node on the PATH";
  if (!fs::exists(GEM_WEB_DRIVER_MODULES)) return "no playwright-core in tests/web/node_modules (npm ci there)";
  if (!fs::exists(fs::path(GEM_WEB_FOLDER) / "index.html")) return "no web build in build/web (bash tools/web.sh)";
  return "";
}

struct Visit {
  double milliseconds = 0.0;
  bench_table::JsonValue counters;
  std::string error;
};

Visit visit(const std::string& measure, const gem::testing::TemporaryFolder& folder) {
  const fs::path result = folder / (measure + ".json");
  fs::remove(result);
  gem::testing::ChildStart driver;
  driver.program = *nodeOnPath();
  driver.arguments = {GEM_WEB_DRIVER, measure, GEM_WEB_FOLDER, result.string()};
  driver.output = folder / (measure + ".log");
  driver.errorsToOutput = true;
  driver.endsWithThisProcess = true;
  const pid_t process = gem::testing::startChild(driver);
  int status = 0;
  if (process < 0 || ::waitpid(process, &status, 0) != process || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      !fs::exists(result)) {
    return {0.0, {}, "the browser driver did not run to its end: " + gem::testing::readText(driver.output)};
  }
  const bench_table::JsonValue answer = bench_table::parseJson(gem::testing::readText(result));
  if (answer.find("error") != nullptr) return {0.0, {}, answer.textAt("error")};
  const bench_table::JsonValue* counters = answer.find("counters");
  return {answer.numberAt("milliseconds"), counters != nullptr ? *counters : bench_table::JsonValue{}, ""};
}

// Runs `measure` once an iteration; the counters are the last visit's.
void visits(benchmark::State& state, const std::string& measure) {
  const std::string missing = missingForVisits();
  if (!missing.empty()) {
    state.SkipWithError(missing.c_str());
    return;
  }
  const gem::testing::TemporaryFolder folder;
  Visit last;
  for (auto _ : state) {
    last = visit(measure, folder);
    if (!last.error.empty()) {
      state.SkipWithError(last.error.c_str());
      return;
    }
    state.SetIterationTime(last.milliseconds / 1000.0);
  }
  for (const auto& [name, value] : last.counters.members) state.counters[name] = value.number;
}

constexpr double kStartBudgetMs = 3000.0;
constexpr double kBusiestLeastFramesPerSecond = 30.0;

void BM_BrowserStartToFirstFrame(benchmark::State& state) {
  visits(state, "start");
  state.SetLabel(gem::bench::budgetWords(kStartBudgetMs, "time") + " " + gem::bench::besideWords("StartToFirstFrame"));
}

void BM_BrowserDesignOpenLargest(benchmark::State& state) {
  visits(state, "open");
  state.SetLabel(gem::bench::besideWords("DesignOpenLargest_FreshProcess"));
}

void BM_BrowserDesignBusiestFrame(benchmark::State& state) {
  visits(state, "busiest");
  state.SetLabel(gem::bench::atLeastWords(kBusiestLeastFramesPerSecond, "frames_per_second") + " " +
                 gem::bench::besideWords("DesignBusiestFrameOpenGLES2"));
}

// A visit is a browser started and a page loaded: a few a repetition.
void visited(benchmark::internal::Benchmark* benchmark) {
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(gem::bench::medianOfFive);
}

BENCHMARK(BM_BrowserStartToFirstFrame)->Apply(visited);
BENCHMARK(BM_BrowserDesignOpenLargest)->Apply(visited);
BENCHMARK(BM_BrowserDesignBusiestFrame)->Apply(visited);

}  // namespace

BENCHMARK_MAIN();
