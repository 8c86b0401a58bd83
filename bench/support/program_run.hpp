#pragma once
// Runs the real desktop program (GEM_PROGRAM) on a QA script in a writable
// folder, headless or in a window, and reports its wall time from just
// before the start of the process to its exit, and its peak resident
// memory. A started program can be watched while it runs (its process id)
// before it is waited for. Header-only, like every benchmark helper.

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_budget.hpp"
#include "tests/support/program_start.hpp"

namespace gem::bench {

struct ProgramRun {
  double seconds = 0.0;
  double peakResidentMegabytes = 0.0;
};

// How the program runs besides its script and folder.
struct ProgramSetting {
  std::vector<std::string> arguments;    // after the script's
  std::vector<std::string> environment;  // NAME=value
  bool headless = true;                  // false: in a window (the environment names the display)
};

// In a 640 x 1136 window, `environment` naming its display and renderer.
inline ProgramSetting inWindow(std::vector<std::string> arguments, std::vector<std::string> environment) {
  arguments.insert(arguments.end(), {"--window", "640x1136"});
  return {std::move(arguments), std::move(environment), false};
}

struct StartedProgram {
  pid_t process = -1;  // below 0: it could not be started
  std::chrono::steady_clock::time_point start;
};

inline StartedProgram startProgram(const std::filesystem::path& script, const std::filesystem::path& dataDir,
                                   const ProgramSetting& setting = {}) {
  // Standard output goes to /dev/null: the program's own messages would
  // break the benchmark's JSON output.
  testing::ChildStart program;
  program.program = GEM_PROGRAM;
  if (setting.headless) program.arguments.emplace_back("--headless");
  program.arguments.insert(program.arguments.end(), {"--data-dir", dataDir.string(), "--script", script.string()});
  program.arguments.insert(program.arguments.end(), setting.arguments.begin(), setting.arguments.end());
  program.environment = setting.environment;
  const auto start = std::chrono::steady_clock::now();
  return {testing::startChild(program), start};
}

// Waits for the program's end; nullopt when it did not end well.
inline std::optional<ProgramRun> finishProgram(const StartedProgram& started) {
  if (started.process < 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  if (::wait4(started.process, &status, 0, &usage) != started.process) return std::nullopt;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started.start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return ProgramRun{elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// nullopt when the program could not be started or did not end well.
inline std::optional<ProgramRun> runProgram(const std::filesystem::path& script, const std::filesystem::path& dataDir,
                                            const ProgramSetting& setting = {}) {
  return finishProgram(startProgram(script, dataDir, setting));
}

// Each run of the program is one iteration, timed by runProgram.
inline void timedByProgramRuns(benchmark::internal::Benchmark* benchmark, int runs) {
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(runs)->Apply(medianOfFive);
}

}  // namespace gem::bench
