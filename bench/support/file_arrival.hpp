#pragma once
// Tells when a file arrives in a folder, written there or renamed into it
// (as atomic writes do), so that a benchmark can time a program up to the
// moment it has saved something rather than up to its exit. Linux only
// (inotify), like the benchmarks that watch the real program. Header-only,
// like every benchmark helper.

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace gem::bench {

class FileArrival {
 public:
  // Starts watching `folder`, which must exist.
  explicit FileArrival(const std::filesystem::path& folder)
      : fd_(::inotify_init1(IN_CLOEXEC)),
        watch_(fd_ >= 0 ? ::inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) : -1) {}
  ~FileArrival() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileArrival(const FileArrival&) = delete;
  FileArrival& operator=(const FileArrival&) = delete;

  bool watching() const { return watch_ >= 0; }

  // The moment `name` arrived, or nullopt when it had not within `timeout`.
  std::optional<std::chrono::steady_clock::time_point> waitFor(const std::string& name,
                                                               std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (watching()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd ready{fd_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      if (arrivedIn(name)) return std::chrono::steady_clock::now();
    }
    return std::nullopt;
  }

 private:
  // Reads the events waiting; true when one names `name`.
  bool arrivedIn(const std::string& name) {
    alignas(inotify_event) char buffer[4096];
    const ssize_t length = ::read(fd_, buffer, sizeof buffer);
    bool arrived = false;
    for (ssize_t offset = 0; offset < length;) {
      inotify_event event{};
      std::memcpy(&event, buffer + offset, sizeof event);
      if (event.len > 0 && name == buffer + offset + sizeof(inotify_event)) arrived = true;
      offset += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
    }
    return arrived;
  }

  int fd_;
  int watch_;
};

}  // namespace gem::bench
