#pragma once
// The engine's one pool of worker threads, for work that would hold the
// frame thread up: decoding pictures, deflating a photo, syncing saved files
// to the disk.
//
// Only the frame thread touches game state, so what the work gives goes back
// to it: a job's work runs on a worker and touches nothing but what the job
// carries; its hand-back, given the work's result, runs on the frame thread
// once the work is done - in the director's runHandBacks() at the start of
// the next frame's timers, or at once when the frame thread finishes the
// job. A job whose handle goes before that is cancelled: its hand-back never
// runs, so a hand-back may use the object that owns the handle.
//
// A thread that finishes a job no worker has started does the work itself,
// so waiting never depends on a free worker (a pool without workers does
// every job so). Workers start one by one as jobs find none free and stay
// until the pool goes.
//
// Jobs that allocate much (decoding a picture) claim their bytes from the
// pool's memory budget first (byte_budget.hpp).
//
// The shared pool survives a fork: the child has no workers until a job
// needs one, and the work that was queued or under way stays with the
// parent, which does it; in the child those jobs count as finished without
// their hand-backs.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/services/byte_budget.hpp"

namespace engine {

class WorkerPool {
 public:
  class Job;

  // Up to `mostWorkers` threads; `memoryBytes` for memory().
  WorkerPool(std::size_t mostWorkers, std::uint64_t memoryBytes);
  // Work still queued is done and the workers stop; hand-backs no longer
  // run. Every Job handle must be gone first.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The pool of the process: a worker for each hardware thread, up to
  // eight, and 128 MB for the pictures decoded on it at once.
  static WorkerPool& shared();

  // Queues `work` and returns its handle at once. `handBack` receives what
  // `work` returns (nothing when it returns void). Both must be copyable;
  // work should not throw (see run in the source).
  template <class Work, class HandBack>
  Job submit(Work work, HandBack handBack);
  // Work without a hand-back: finishing it only waits for it.
  template <class Work>
  Job submit(Work work);

  // On the frame thread, once a frame: the hand-backs of the jobs whose
  // work was done by now, in the order the work ended.
  void runHandBacks();
  // Returns when every job of `jobs` is finished: the work of each done
  // (here, when no worker has started it) and then its hand-back run here,
  // each as soon as its work is done. Jobs with a hand-back are finished on
  // the frame thread; any thread may finish the others.
  void finish(std::span<Job> jobs);

  // What the jobs may hold at once.
  ByteBudget& memory() { return memory_; }
  std::size_t mostWorkers() const { return mostWorkers_; }
  std::size_t startedWorkers() const;

 private:
  struct Task;
  // The tasks of the jobs a call to finish waits for, sorted.
  using Members = std::vector<const Task*>;

  Job enqueue(std::function<void()> work, std::function<void()> handBack);
  void startWorkerIfNeeded();
  void serve();
  void run(std::unique_lock<std::mutex>& lock, std::shared_ptr<Task> task);
  void recordWorkEnded(std::shared_ptr<Task> task);
  // The first waiting hand-back or queued task of `members` (of any task
  // when null), run; false when there is none.
  bool runOneHandBack(std::unique_lock<std::mutex>& lock, const Members* members);
  bool runOneQueued(std::unique_lock<std::mutex>& lock, const Members& members);
  void cancel(const std::shared_ptr<Task>& task);
  bool workDone(const Task& task) const;
  void lockForFork();
  void unlockAfterFork();
  void startAfreshInChild();

  const std::size_t mostWorkers_;
  ByteBudget memory_;
  mutable std::mutex mutex_;
  std::condition_variable workQueued_;
  std::condition_variable workEnded_;
  std::deque<std::shared_ptr<Task>> queue_;      // not started, oldest first
  std::vector<std::shared_ptr<Task>> running_;   // work under way
  std::deque<std::shared_ptr<Task>> handBacks_;  // work done, hand-back waiting
  std::vector<std::thread> workers_;
  std::size_t idleWorkers_ = 0;
  bool stopping_ = false;
};

// The handle of a submitted job; moving it moves the job, dropping it
// cancels the job.
class WorkerPool::Job {
 public:
  Job() = default;
  Job(Job&& other) noexcept = default;
  Job& operator=(Job&& other) noexcept;
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  ~Job() { cancel(); }

  // As WorkerPool::finish of this job alone.
  void finish();
  // Work no worker has started is dropped; work under way is waited for.
  // The hand-back never runs.
  void cancel();
  // Whether the work has ended (its hand-back may still wait).
  bool workDone() const;

 private:
  friend class WorkerPool;
  Job(WorkerPool* pool, std::shared_ptr<Task> task) : pool_(pool), task_(std::move(task)) {}

  WorkerPool* pool_ = nullptr;
  std::shared_ptr<Task> task_;
};

template <class Work, class HandBack>
WorkerPool::Job WorkerPool::submit(Work work, HandBack handBack) {
  using Result = std::invoke_result_t<Work&>;
  if constexpr (std::is_void_v<Result>) {
    return enqueue(std::move(work), std::move(handBack));
  } else {
    // Written by the work, read by the hand-back, which runs after it.
    auto result = std::make_shared<std::optional<Result>>();
    return enqueue([work = std::move(work), result]() mutable { result->emplace(work()); },
                   [handBack = std::move(handBack), result]() mutable { handBack(std::move(**result)); });
  }
}

template <class Work>
WorkerPool::Job WorkerPool::submit(Work work) {
  return enqueue(std::move(work), {});
}

}  // namespace engine
