// The worker pool. Sections: the shared pool and its workers; handing back
// and finishing; cancelling; forks; the job handle.
//
// Every task moves through Queued -> Running -> WorkDone (only with a
// hand-back) -> Finished under the pool's lock; whoever takes a task out of
// a list (a worker, finish, runHandBacks, cancel) changes its state in the
// same step, so nothing runs twice. Work and hand-backs run with the lock
// released, and their closures are let go before it is taken again.
#include "engine/services/worker_pool.hpp"

#include <SDL.h>
#include <pthread.h>

#include <algorithm>
#include <new>

namespace engine {

struct WorkerPool::Task {
  enum class State { Queued, Running, WorkDone, Finished };

  std::function<void()> work;
  std::function<void()> handBack;
  State state = State::Queued;
};

namespace {

// Enough to decode a screen's pictures side by side, few enough to leave
// the machine to the rest of the game.
constexpr unsigned kSharedWorkers = 8;
// Two of the largest pictures the engine decodes, or dozens of the usual
// ones, at once.
constexpr std::uint64_t kSharedMemoryBytes = std::uint64_t{128} << 20;

}  // namespace

// ---- The shared pool and its workers --------------------------------------------

WorkerPool::WorkerPool(std::size_t mostWorkers, std::uint64_t memoryBytes)
    : mostWorkers_(mostWorkers), memory_(memoryBytes) {}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workQueued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

WorkerPool& WorkerPool::shared() {
  static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 1u, kSharedWorkers), kSharedMemoryBytes);
  static const bool forkSafe = [] {
    return ::pthread_atfork([] { shared().lockForFork(); }, [] { shared().unlockAfterFork(); },
                            [] { shared().startAfreshInChild(); }) == 0;
  }();
  (void)forkSafe;
  return pool;
}

std::size_t WorkerPool::startedWorkers() const {
  const std::lock_guard lock(mutex_);
  return workers_.size();
}

WorkerPool::Job WorkerPool::enqueue(std::function<void()> work, std::function<void()> handBack) {
  auto task = std::make_shared<Task>();
  task->work = std::move(work);
  task->handBack = std::move(handBack);
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(task);
    startWorkerIfNeeded();
  }
  workQueued_.notify_one();
  return {this, std::move(task)};
}

// Under the lock: one more worker when the queue holds more tasks than
// there are workers waiting for one.
void WorkerPool::startWorkerIfNeeded() {
  if (queue_.size() > idleWorkers_ && workers_.size() < mostWorkers_) workers_.emplace_back([this] { serve(); });
}

// A worker: tasks until the pool stops and the queue is empty. SDL keeps
// an error message for each thread that sets one (decoding does) and
// frees it only for threads it started itself, so a worker frees its own.
void WorkerPool::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idleWorkers_;
    workQueued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    --idleWorkers_;
    if (queue_.empty()) break;
    std::shared_ptr<Task> task = std::move(queue_.front());
    queue_.pop_front();
    run(lock, std::move(task));
  }
  lock.unlock();
  SDL_TLSCleanup();
}

// Under the lock, for a task just taken off the queue. Work that throws
// loses its hand-back and the exception goes on (on a worker it ends the
// program, as in any thread).
void WorkerPool::run(std::unique_lock<std::mutex>& lock, std::shared_ptr<Task> task) {
  task->state = Task::State::Running;
  running_.push_back(task);
  std::function<void()> work = std::move(task->work);
  lock.unlock();
  try {
    work();
  } catch (...) {
    work = nullptr;
    lock.lock();
    task->handBack = nullptr;
    recordWorkEnded(std::move(task));
    throw;
  }
  work = nullptr;
  lock.lock();
  recordWorkEnded(std::move(task));
}

// Under the lock.
void WorkerPool::recordWorkEnded(std::shared_ptr<Task> task) {
  std::erase(running_, task);
  if (task->handBack) {
    task->state = Task::State::WorkDone;
    handBacks_.push_back(std::move(task));
  } else {
    task->state = Task::State::Finished;
  }
  workEnded_.notify_all();
}

// ---- Handing back and finishing -------------------------------------------------------

namespace {

template <class Iterator, class Members>
Iterator firstMember(Iterator begin, Iterator end, const Members* members) {
  return std::find_if(begin, end, [members](const auto& task) {
    return members == nullptr || std::binary_search(members->begin(), members->end(), task.get());
  });
}

}  // namespace

bool WorkerPool::runOneHandBack(std::unique_lock<std::mutex>& lock, const Members* members) {
  const auto found = firstMember(handBacks_.begin(), handBacks_.end(), members);
  if (found == handBacks_.end()) return false;
  const std::shared_ptr<Task> task = std::move(*found);
  handBacks_.erase(found);
  task->state = Task::State::Finished;
  std::function<void()> handBack = std::move(task->handBack);
  lock.unlock();
  handBack();
  handBack = nullptr;
  lock.lock();
  return true;
}

// The newest queued task of `members`: the workers take the oldest first,
// so the finishing thread takes what they would reach last and is soon
// back to its hand-backs.
bool WorkerPool::runOneQueued(std::unique_lock<std::mutex>& lock, const Members& members) {
  const auto found = firstMember(queue_.rbegin(), queue_.rend(), &members);
  if (found == queue_.rend()) return false;
  std::shared_ptr<Task> task = std::move(*found);
  queue_.erase(std::next(found).base());
  run(lock, std::move(task));
  return true;
}

// Hand-backs that become ready while a hand-back runs wait for the next
// frame, so a chain of jobs cannot keep the frame from going on.
void WorkerPool::runHandBacks() {
  std::unique_lock lock(mutex_);
  for (std::size_t ready = handBacks_.size(); ready > 0; --ready) {
    if (!runOneHandBack(lock, nullptr)) break;
  }
}

void WorkerPool::finish(std::span<Job> jobs) {
  Members members;
  for (const Job& job : jobs) {
    if (job.task_) members.push_back(job.task_.get());
  }
  std::sort(members.begin(), members.end());
  const auto allFinished = [&] {
    return std::all_of(jobs.begin(), jobs.end(),
                       [](const Job& job) { return !job.task_ || job.task_->state == Task::State::Finished; });
  };
  std::unique_lock lock(mutex_);
  while (!allFinished()) {
    if (runOneHandBack(lock, &members) || runOneQueued(lock, members)) continue;
    workEnded_.wait(lock);
  }
}

// ---- Cancelling --------------------------------------------------------------------------

void WorkerPool::cancel(const std::shared_ptr<Task>& task) {
  std::unique_lock lock(mutex_);
  workEnded_.wait(lock, [&] { return task->state != Task::State::Running; });
  if (task->state == Task::State::Queued) std::erase(queue_, task);
  if (task->state == Task::State::WorkDone) std::erase(handBacks_, task);
  task->state = Task::State::Finished;
  const std::function<void()> work = std::move(task->work);
  const std::function<void()> handBack = std::move(task->handBack);
  lock.unlock();
}

bool WorkerPool::workDone(const Task& task) const {
  const std::lock_guard lock(mutex_);
  return task.state == Task::State::WorkDone || task.state == Task::State::Finished;
}

// ---- Forks ------------------------------------------------------------------------------

// The locks are held while the process is copied, so that no other thread
// holds them then; the pool's is always taken first.
void WorkerPool::lockForFork() {
  mutex_.lock();
  memory_.lockForFork();
}

void WorkerPool::unlockAfterFork() {
  memory_.unlockAfterFork();
  mutex_.unlock();
}

// The child has only the thread that forked. The workers' threads, and the
// waits on the condition variables, stayed with the parent: their objects
// are made anew without being joined or destroyed.
void WorkerPool::startAfreshInChild() {
  for (std::thread& worker : workers_) new (&worker) std::thread();
  workers_.clear();
  idleWorkers_ = 0;
  for (const std::shared_ptr<Task>& task : queue_) task->state = Task::State::Finished;
  for (const std::shared_ptr<Task>& task : running_) task->state = Task::State::Finished;
  queue_.clear();
  running_.clear();
  new (&workQueued_) std::condition_variable();
  new (&workEnded_) std::condition_variable();
  memory_.startAfreshInChild();
  mutex_.unlock();
}

// ---- The job handle ------------------------------------------------------------------------

WorkerPool::Job& WorkerPool::Job::operator=(Job&& other) noexcept {
  if (this != &other) {
    cancel();
    pool_ = other.pool_;
    task_ = std::move(other.task_);
  }
  return *this;
}

void WorkerPool::Job::finish() {
  if (task_) pool_->finish({this, 1});
}

void WorkerPool::Job::cancel() {
  if (!task_) return;
  pool_->cancel(task_);
  task_.reset();
}

bool WorkerPool::Job::workDone() const { return task_ && pool_->workDone(*task_); }

}  // namespace engine
