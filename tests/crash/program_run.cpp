#include "tests/crash/program_run.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <thread>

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

constexpr std::chrono::microseconds kPollInterval{100};

// Tells when a file whose name holds ".tmp-" (atomic_write.hpp) is made in
// a folder: the kill then falls while the file is written, or just after.
class TemporaryFileWatch {
 public:
  explicit TemporaryFileWatch(const std::filesystem::path& folder)
      : events_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (events_ < 0 || ::inotify_add_watch(events_, folder.c_str(), IN_CREATE) < 0) {
      throw std::runtime_error("inotify on " + folder.string() + ": " + std::strerror(errno));
    }
  }
  ~TemporaryFileWatch() { ::close(events_); }
  TemporaryFileWatch(const TemporaryFileWatch&) = delete;
  TemporaryFileWatch& operator=(const TemporaryFileWatch&) = delete;

  // Waits at most `most` for the folder to change.
  void wait(std::chrono::microseconds most) const {
    pollfd ready{events_, POLLIN, 0};
    const timespec timeout{0, std::chrono::duration_cast<std::chrono::nanoseconds>(most).count()};
    ::ppoll(&ready, 1, &timeout, nullptr);
  }

  bool sawOne() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t length; !seen_ && (length = ::read(events_, buffer, sizeof buffer)) > 0;) {
      for (const char* at = buffer; at < buffer + length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0 && std::string_view(event->name).find(".tmp-") != std::string_view::npos) seen_ = true;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return seen_;
  }

 private:
  int events_;
  bool seen_ = false;
};

// Watches the run for its kill moment; made before the program starts.
class KillWatch {
 public:
  KillWatch(const KillMoment& kill, std::filesystem::path record) : kill_(kill), record_(std::move(record)) {
    if (kill.temporaryFileIn) files_.emplace(*kill.temporaryFileIn);
  }

  bool isDue() {
    if (kill_.seconds && secondsSince(started_) >= *kill_.seconds) return true;
    if (kill_.recordBytes && recordSize(record_) >= *kill_.recordBytes) return true;
    if (files_ && files_->sawOne()) return true;
    return kill_.recordText && sawText() && secondsSince(*textSeen_) >= kill_.secondsAfterText;
  }

  void pause() const {
    if (files_) {
      files_->wait(kPollInterval);
    } else {
      std::this_thread::sleep_for(kPollInterval);
    }
  }

 private:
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
  std::optional<TemporaryFileWatch> files_;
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
