// Syncing files and folders. Sections: syncing now; the background thread.
#include "engine/services/atomic_write_sync.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

#include "engine/services/log.hpp"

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

// ---- The background thread -------------------------------------------------------

namespace {

class BackgroundSyncer {
 public:
  BackgroundSyncer();
  ~BackgroundSyncer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void request(const fs::path& file) {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) thread_ = std::thread([this] { serve(); });
      queue_.push_back(file);
      ++requested_;
    }
    wake_.notify_all();
  }

  void finish() {
    std::unique_lock lock(mutex_);
    const unsigned long long target = requested_;
    done_.wait(lock, [&] { return served_ >= target; });
  }

  // A forked child has only the thread that forked, which holds the lock
  // (taken before the fork, so that no other thread held it then). The
  // serving thread and its waits stayed behind: the child starts with
  // none, and leaves what was queued to the parent, which syncs it.
  void lockForFork() { mutex_.lock(); }
  void unlockAfterFork() { mutex_.unlock(); }
  void startAfreshInChild() {
    new (&thread_) std::thread();
    new (&wake_) std::condition_variable();
    new (&done_) std::condition_variable();
    queue_.clear();
    served_ = requested_;
    mutex_.unlock();
  }

 private:
  // Serves the queue until it is empty and the process is ending.
  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      const fs::path file = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      syncFileAndFolder(file);
      lock.lock();
      ++served_;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<fs::path> queue_;
  unsigned long long requested_ = 0;
  unsigned long long served_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

BackgroundSyncer& syncer() {
  static BackgroundSyncer instance;
  return instance;
}

BackgroundSyncer::BackgroundSyncer() {
  ::pthread_atfork([] { syncer().lockForFork(); }, [] { syncer().unlockAfterFork(); },
                   [] { syncer().startAfreshInChild(); });
}

}  // namespace

void syncInBackground(const fs::path& file) { syncer().request(file); }

void finishBackgroundSyncs() { syncer().finish(); }

}  // namespace engine
