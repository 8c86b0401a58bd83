#include "engine/services/atomic_write.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "engine/services/log.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

// A name no other writer in this or another process uses at the same time:
// "NAME.tmp-PID-N", N counting this process's writes.
fs::path temporaryNameFor(const fs::path& file) {
  static std::atomic<unsigned> counter{0};
  fs::path temporary = file;
  temporary += std::string(kTemporaryMark) + std::to_string(getpid()) + "-" + std::to_string(counter++);
  return temporary;
}

// The writer's process id in a temporary file's name; nullopt for any
// other name.
std::optional<pid_t> writerOf(std::string_view name) {
  const auto mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  const std::string_view tail = name.substr(mark + kTemporaryMark.size());
  const char* const last = tail.data() + tail.size();
  pid_t writer = 0;
  unsigned count = 0;
  const auto [dash, pidError] = std::from_chars(tail.data(), last, writer);
  if (pidError != std::errc{} || writer <= 0 || dash == last || *dash != '-') return std::nullopt;
  const auto [end, countError] = std::from_chars(dash + 1, last, count);
  if (countError != std::errc{} || end != last) return std::nullopt;
  return writer;
}

// This process has not written yet (see the header), so a file under its
// own id is an earlier process's.
bool hasEnded(pid_t writer) { return writer == getpid() || (::kill(writer, 0) != 0 && errno == ESRCH); }

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool fail(const fs::path& file, const char* what) {
  logf("atomic write: cannot %s for '%s' (%s); the old file is kept", what, file.c_str(), std::strerror(errno));
  return false;
}

// Writes the temporary file (synced when `sync`), then closes it.
bool fillTemporary(const fs::path& temporary, std::string_view bytes, const fs::path& file, bool sync) {
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0) return fail(file, "create a temporary file");
  if (!writeAll(descriptor, bytes) || (sync && ::fsync(descriptor) != 0)) {
    fail(file, "write the temporary file");
    ::close(descriptor);
    return false;
  }
  return ::close(descriptor) == 0 || fail(file, "close the temporary file");
}

// A rename would put the new file in place of whatever the name stands for,
// so only a missing target or a plain file may be replaced.
bool mayReplace(const fs::path& file) {
  struct stat existing {};
  if (::lstat(file.c_str(), &existing) != 0 || S_ISREG(existing.st_mode)) return true;
  logf("atomic write: '%s' is not a regular file; it is left as it is", file.c_str());
  return false;
}

}  // namespace

bool atomicWrite(const fs::path& file, std::string_view bytes, Durability durability) {
  if (!mayReplace(file)) return false;
  const bool syncNow = durability == Durability::Synced;
  const fs::path temporary = temporaryNameFor(file);
  const bool replaced = fillTemporary(temporary, bytes, file, syncNow) &&
                        (::rename(temporary.c_str(), file.c_str()) == 0 || fail(file, "put the new file in place"));
  if (!replaced) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (!syncNow) {
    syncInBackground(file);
    return true;
  }
  if (!syncFolder(file.parent_path())) {
    logf("atomic write: '%s' is replaced but its folder could not be synced (%s)", file.c_str(),
         std::strerror(errno));
    return false;
  }
  return true;
}

void removeLeftoverTemporaryFiles(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator at(folder, error), end; !error && at != end; at.increment(error)) {
    const fs::path& file = at->path();
    const std::optional<pid_t> writer = writerOf(file.filename().string());
    std::error_code notAFile;
    if (!writer || !hasEnded(*writer) || !at->is_regular_file(notAFile)) continue;
    if (::unlink(file.c_str()) == 0) {
      logf("atomic write: removed '%s', left by a writer that was stopped midway", file.c_str());
    } else {
      logf("atomic write: cannot remove the leftover '%s' (%s)", file.c_str(), std::strerror(errno));
    }
  }
}

}  // namespace engine
