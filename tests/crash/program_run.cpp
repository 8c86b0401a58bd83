#include "tests/crash/program_run.hpp"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "app/store_record.hpp"
#include "tests/support/program_start.hpp"

namespace gem::crash {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

std::uintmax_t recordSize(const std::filesystem::path& record) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(record, error);
  return error ? 0 : size;
}

bool isDue(const KillMoment& kill, const std::filesystem::path& record, Clock::time_point started) {
  if (kill.seconds && secondsSince(started) >= *kill.seconds) return true;
  return kill.recordBytes && recordSize(record) >= *kill.recordBytes;
}

ProgramEnd endOf(int status, bool killed, const ProgramStart& start, Clock::time_point started) {
  ProgramEnd end;
  end.killed = killed;
  end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  end.seconds = secondsSince(started);
  end.recordBytes = recordSize(start.storeRecord);
  return end;
}

}  // namespace

ProgramEnd runProgram(const ProgramStart& start, const std::optional<KillMoment>& kill) {
  const Clock::time_point started = Clock::now();
  const pid_t child = testing::startChild({.program = start.program,
                                           .arguments = start.arguments,
                                           .environment = {std::string(app::storeRecordVariable) + "=" +
                                                           start.storeRecord.string()},
                                           .output = start.output,
                                           .errorsToOutput = true});
  if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));

  int status = 0;
  while (kill && !isDue(*kill, start.storeRecord, started)) {
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) return endOf(status, false, start, started);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  if (kill) ::kill(child, SIGKILL);
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The program may have ended on its own just before the signal.
  return endOf(status, kill && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, start, started);
}

}  // namespace gem::crash
