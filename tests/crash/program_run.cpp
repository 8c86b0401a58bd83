#include "tests/crash/program_run.hpp"

#include "app/store_record.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "app/store_record.hpp"

namespace gem::crash {
namespace {

using Clock = std::chrono::steady_clock;

// In the child: never returns.
[[noreturn]] void becomeProgram(const ProgramStart& start) {
  const int output = ::open(start.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (output >= 0) {
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
  }
  ::setenv(app::storeRecordVariable, start.storeRecord.c_str(), 1);
  std::vector<char*> argv;
  std::string program = start.program.string();
  argv.push_back(program.data());
  std::vector<std::string> arguments = start.arguments;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  std::_Exit(127);
}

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
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (child == 0) becomeProgram(start);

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
