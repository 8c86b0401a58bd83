#include "tests/crash/program_run.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "app/store_record.hpp"
#include "tests/support/program_start.hpp"
#include "tests/support/temporary_folder.hpp"

namespace gem::crash {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

std::uintmax_t recordSize(const std::filesystem::path& record) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(record, error);
  return error ? 0 : size;
}

// The longest wait between two looks at the run when nothing wakes the
// watch sooner (a missed event costs no more than this).
constexpr std::chrono::milliseconds kLongestPause{10};

// Wakes the kill watch as soon as anything it looks at may have changed: a
// file made or written in the store record's folder, a file made in the
// folder of the temporary files, or the program's end. Waiting on these
// instead of looking every few microseconds leaves the cores to the program.
class RunEvents {
 public:
  RunEvents(const std::filesystem::path& recordFolder, const std::optional<std::filesystem::path>& temporaryFolder)
      : events_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (events_ < 0) throw std::runtime_error(std::string("inotify: ") + std::strerror(errno));
    if (temporaryFolder) temporaryWatch_ = addWatch(*temporaryFolder, IN_CREATE);
    addWatch(recordFolder, IN_CREATE | IN_MODIFY);
  }
  ~RunEvents() {
    ::close(events_);
    if (program_ >= 0) ::close(program_);
  }
  RunEvents(const RunEvents&) = delete;
  RunEvents& operator=(const RunEvents&) = delete;

  // The program started, whose end wakes the wait too. (This C library's
  // pidfd_open has no C linkage for C++, so the system call is made as is.)
  void follow(pid_t program) { program_ = static_cast<int>(::syscall(SYS_pidfd_open, program, 0)); }

  // Waits at most `most` for an event or the program's end.
  void wait(std::chrono::nanoseconds most) {
    pollfd ready[] = {{events_, POLLIN, 0}, {program_, POLLIN, 0}};
    const timespec timeout{most.count() / 1'000'000'000, most.count() % 1'000'000'000};
    ::ppoll(ready, 2, &timeout, nullptr);
    readEvents();
  }

  // Whether a file whose name holds ".tmp-" (atomic_write.hpp) was made in
  // the folder of the temporary files.
  bool sawTemporaryFile() const { return sawTemporary_; }

 private:
  // IN_MASK_ADD: the two folders may be one.
  int addWatch(const std::filesystem::path& folder, std::uint32_t events) {
    const int watch = ::inotify_add_watch(events_, folder.c_str(), events | IN_MASK_ADD);
    if (watch < 0) throw std::runtime_error("inotify on " + folder.string() + ": " + std::strerror(errno));
    return watch;
  }

  void readEvents() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t length; (length = ::read(events_, buffer, sizeof buffer)) > 0;) {
      for (const char* at = buffer; at < buffer + length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->wd == temporaryWatch_ && (event->mask & IN_CREATE) && event->len > 0 &&
            std::string_view(event->name).find(".tmp-") != std::string_view::npos) {
          sawTemporary_ = true;
        }
        at += sizeof(inotify_event) + event->len;
      }
    }
  }

  int events_;
  int program_ = -1;  // a process file descriptor (poll skips it while negative)
  int temporaryWatch_ = -1;
  bool sawTemporary_ = false;
};

// Watches the run for its kill moment; made before the program starts.
class KillWatch {
 public:
  KillWatch(const KillMoment& kill, std::filesystem::path record)
      : kill_(kill), record_(std::move(record)), events_(record_.parent_path(), kill.temporaryFileIn) {}

  bool isDue() {
    if (kill_.seconds && secondsSince(started_) >= *kill_.seconds) return true;
    if (kill_.recordBytes && recordSize(record_) >= *kill_.recordBytes) return true;
    if (kill_.temporaryFileIn && events_.sawTemporaryFile()) return true;
    return kill_.recordText && sawText() && secondsSince(*textSeen_) >= kill_.secondsAfterText;
  }

  void follow(pid_t program) { events_.follow(program); }

  // Waits until the kill may be due, or the program ends.
  void pause() { events_.wait(untilDue()); }

 private:
  // The time to the moment when a kill given in seconds falls due, at most
  // the longest pause.
  std::chrono::nanoseconds untilDue() const {
    double seconds = std::chrono::duration<double>(kLongestPause).count();
    if (kill_.seconds) seconds = std::min(seconds, *kill_.seconds - secondsSince(started_));
    if (textSeen_) seconds = std::min(seconds, kill_.secondsAfterText - secondsSince(*textSeen_));
    return std::chrono::nanoseconds(static_cast<std::int64_t>(std::max(seconds, 0.0) * 1e9));
  }

  // Notes when the record first holds the text; it is read again only as
  // it grows.
  bool sawText() {
    const std::uintmax_t size = recordSize(record_);
    if (!textSeen_ && size != sizeRead_) {
      sizeRead_ = size;
      if (testing::readText(record_).find(*kill_.recordText) != std::string::npos) textSeen_ = Clock::now();
    }
    return textSeen_.has_value();
  }

  const KillMoment& kill_;
  std::filesystem::path record_;
  Clock::time_point started_ = Clock::now();
  RunEvents events_;
  std::uintmax_t sizeRead_ = 0;
  std::optional<Clock::time_point> textSeen_;
};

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
  std::optional<KillWatch> watch;
  if (kill) watch.emplace(*kill, start.storeRecord);
  const pid_t child = testing::startChild({.program = start.program,
                                           .arguments = start.arguments,
                                           .environment = {std::string(app::kStoreRecordVariable) + "=" +
                                                           start.storeRecord.string()},
                                           .output = start.output,
                                           .errorsToOutput = true});
  if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));

  int status = 0;
  if (watch) watch->follow(child);
  while (watch && !watch->isDue()) {
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) return endOf(status, false, start, started);
    watch->pause();
  }
  if (kill) ::kill(child, SIGKILL);
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The program may have ended on its own just before the signal.
  return endOf(status, kill && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, start, started);
}

}  // namespace gem::crash
