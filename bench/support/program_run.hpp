#pragma once
// Runs the real desktop program (GEM_PROGRAM) headless on a QA script in a
// writable folder and reports its wall time from just before the start of
// the process to its exit, and its peak resident memory. Header-only, like
// every benchmark helper.

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_budget.hpp"
#include "tests/support/program_start.hpp"

namespace gem::bench {

struct ProgramRun {
  double seconds = 0.0;
  double peakResidentMegabytes = 0.0;
};

// nullopt when the program could not be started or did not end well.
inline std::optional<ProgramRun> runProgram(const std::filesystem::path& script, const std::filesystem::path& dataDir,
                                            const std::vector<std::string>& extraArguments = {}) {
  // Standard output goes to /dev/null: the program's own messages would
  // break the benchmark's JSON output.
  testing::ChildStart program;
  program.program = GEM_PROGRAM;
  program.arguments = {"--headless", "--data-dir", dataDir.string(), "--script", script.string()};
  program.arguments.insert(program.arguments.end(), extraArguments.begin(), extraArguments.end());

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = testing::startChild(program);
  if (child < 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return std::nullopt;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return ProgramRun{elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// Each run of the program is one iteration, timed by runProgram.
inline void timedByProgramRuns(benchmark::internal::Benchmark* benchmark, int runs) {
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(runs)->Apply(medianOfFive);
}

}  // namespace gem::bench
