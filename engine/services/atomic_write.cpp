#include "engine/services/atomic_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/services/log.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

// A name no other writer in this or another process uses at the same time.
fs::path temporaryNameFor(const fs::path& file) {
  static std::atomic<unsigned> counter{0};
  fs::path temporary = file;
  temporary += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  return temporary;
}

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

}  // namespace engine
