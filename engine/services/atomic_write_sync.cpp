// Syncing files and folders. Sections: syncing now; in the background.
#include "engine/services/atomic_write_sync.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/services/log.hpp"
#include "engine/services/worker_pool.hpp"

namespace engine {
namespace fs = std::filesystem;

// ---- Syncing now -----------------------------------------------------------------

namespace {

bool syncPath(const fs::path& path, int flags) {
  const int descriptor = ::open(path.empty() ? "." : path.c_str(), flags | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  return synced;
}

void syncFileAndFolder(const fs::path& file) {
  // A file or folder removed since needs no sync.
  if (!syncPath(file, O_RDONLY) && errno != ENOENT) {
    logf("background sync: cannot sync '%s' (%s)", file.c_str(), std::strerror(errno));
  }
  if (!syncFolder(file.parent_path()) && errno != ENOENT) {
    logf("background sync: cannot sync the folder of '%s' (%s)", file.c_str(), std::strerror(errno));
  }
}

}  // namespace

bool syncFolder(const fs::path& folder) { return syncPath(folder, O_RDONLY | O_DIRECTORY); }

// ---- In the background ----------------------------------------------------------

namespace {

// The sync jobs not known to be done yet. Any thread may ask for a sync.
class BackgroundSyncs {
 public:
  // The pool is made first, so that it outlives this list.
  BackgroundSyncs() : pool_(WorkerPool::shared()) {}
  ~BackgroundSyncs() { finish(); }

  void request(const fs::path& file) {
    WorkerPool::Job job = pool_.submit([file] { syncFileAndFolder(file); });
    const std::lock_guard lock(mutex_);
    std::erase_if(pending_, [](const WorkerPool::Job& done) { return done.workDone(); });
    pending_.push_back(std::move(job));
  }

  // One caller at a time: a second one waits for the jobs the first took.
  void finish() {
    const std::lock_guard oneAtATime(finishing_);
    std::vector<WorkerPool::Job> waiting;
    {
      const std::lock_guard lock(mutex_);
      waiting.swap(pending_);
    }
    pool_.finish(waiting);
  }

 private:
  WorkerPool& pool_;
  std::mutex finishing_;
  std::mutex mutex_;  // of pending_
  std::vector<WorkerPool::Job> pending_;
};

BackgroundSyncs& backgroundSyncs() {
  static BackgroundSyncs instance;
  return instance;
}

}  // namespace

void syncInBackground(const fs::path& file) { backgroundSyncs().request(file); }

void finishBackgroundSyncs() { backgroundSyncs().finish(); }

}  // namespace engine
