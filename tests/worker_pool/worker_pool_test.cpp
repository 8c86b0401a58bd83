// The worker pool: where work and hand-backs run, finishing and cancelling
// jobs, workers started only as jobs need them, and jobs given and
// finished from several threads at once. In the ThreadSanitizer tree
// (tools/test.sh) any race on the way is a report.

#include "engine/services/worker_pool.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "tests/support/eventually.hpp"

namespace engine {
namespace {

using gem::testing::eventually;

struct HandedBack {
  std::thread::id workedOn;
  std::thread::id handedBackOn;
};

TEST(WorkerPool, WorkRunsOnAWorkerAndItsResultComesBackOnTheFrameThreadOnce) {
  WorkerPool pool(2, 0);
  std::vector<HandedBack> handedBack;
  WorkerPool::Job job = pool.submit([] { return std::this_thread::get_id(); }, [&](std::thread::id worker) {
    handedBack.push_back({worker, std::this_thread::get_id()});
  });
  ASSERT_TRUE(eventually([&] { return job.workDone(); }));
  EXPECT_TRUE(handedBack.empty()) << "nothing but the frame thread runs a hand-back";

  pool.runHandBacks();
  ASSERT_EQ(handedBack.size(), 1u);
  EXPECT_NE(handedBack[0].workedOn, std::this_thread::get_id());
  EXPECT_EQ(handedBack[0].handedBackOn, std::this_thread::get_id());
  pool.runHandBacks();
  job.finish();
  EXPECT_EQ(handedBack.size(), 1u);
}

// Without workers (or with every worker busy) the thread that finishes a
// job does its work, then its hand-back; other jobs queued before and
// after it are left to the workers.
TEST(WorkerPool, FinishingDoesWorkNoWorkerHasStartedOnTheFinishingThread) {
  WorkerPool pool(0, 0);
  bool othersRan = false;
  WorkerPool::Job before = pool.submit([&] { othersRan = true; });
  std::vector<HandedBack> handedBack;
  WorkerPool::Job job = pool.submit([] { return std::this_thread::get_id(); }, [&](std::thread::id worker) {
    handedBack.push_back({worker, std::this_thread::get_id()});
  });
  WorkerPool::Job after = pool.submit([&] { othersRan = true; });
  pool.runHandBacks();
  EXPECT_TRUE(handedBack.empty());
  job.finish();
  ASSERT_EQ(handedBack.size(), 1u);
  EXPECT_EQ(handedBack[0].workedOn, std::this_thread::get_id());
  EXPECT_EQ(handedBack[0].handedBackOn, std::this_thread::get_id());
  EXPECT_FALSE(othersRan);
  EXPECT_EQ(pool.startedWorkers(), 0u);
}

TEST(WorkerPool, FinishingManyJobsHandsEachBackOnceWithItsOwnResult) {
  constexpr int kJobs = 40;
  WorkerPool pool(3, 0);
  std::vector<int> results(kJobs, -1);
  std::vector<int> handBacks(kJobs, 0);
  std::vector<WorkerPool::Job> jobs;
  for (int i = 0; i < kJobs; ++i) {
    jobs.push_back(pool.submit([i] { return i * i; }, [&, i](int square) {
      results[static_cast<std::size_t>(i)] = square;
      ++handBacks[static_cast<std::size_t>(i)];
    }));
  }
  pool.finish(jobs);
  pool.runHandBacks();
  for (int i = 0; i < kJobs; ++i) {
    EXPECT_EQ(results[static_cast<std::size_t>(i)], i * i) << i;
    EXPECT_EQ(handBacks[static_cast<std::size_t>(i)], 1) << i;
  }
}

// A job cancelled in any of its states, by cancel(), by a handle moved over
// it or by the handle's end: its hand-back never runs, work not started
// never runs, and work under way has ended by the time cancelling returns.
struct Cancelling {
  const char* name;
  enum class When { Queued, Running, WorkDone } when;
  std::function<void(WorkerPool::Job&)> cancel;
};

void PrintTo(const Cancelling& c, std::ostream* out) { *out << c.name; }

class CancelledJob : public ::testing::TestWithParam<Cancelling> {};

TEST_P(CancelledJob, NeverHandsBackAndLeavesNoWorkRunning) {
  const Cancelling& c = GetParam();
  WorkerPool pool(c.when == Cancelling::When::Queued ? 0 : 1, 0);
  std::atomic<bool> started{false}, release{false}, ended{false};
  bool handedBack = false;
  WorkerPool::Job job = pool.submit(
      [&] {
        started = true;
        while (c.when == Cancelling::When::Running && !release) std::this_thread::yield();
        ended = true;
      },
      [&] { handedBack = true; });
  std::thread releaser;
  if (c.when == Cancelling::When::Running) {
    ASSERT_TRUE(eventually([&] { return started.load(); }));
    releaser = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // while cancel waits
      release = true;
    });
  }
  if (c.when == Cancelling::When::WorkDone) {
    ASSERT_TRUE(eventually([&] { return job.workDone(); }));
  }

  c.cancel(job);
  EXPECT_EQ(ended.load(), c.when != Cancelling::When::Queued);
  EXPECT_FALSE(job.workDone());
  if (releaser.joinable()) releaser.join();
  pool.runHandBacks();
  job.finish();
  EXPECT_FALSE(handedBack);
  EXPECT_EQ(started.load(), c.when != Cancelling::When::Queued) << "work that had not started stays undone";
}

INSTANTIATE_TEST_SUITE_P(
    States, CancelledJob,
    ::testing::Values(Cancelling{"Queued", Cancelling::When::Queued, [](WorkerPool::Job& job) { job.cancel(); }},
                      Cancelling{"Running", Cancelling::When::Running, [](WorkerPool::Job& job) { job.cancel(); }},
                      Cancelling{"WorkDone", Cancelling::When::WorkDone, [](WorkerPool::Job& job) { job.cancel(); }},
                      Cancelling{"QueuedMovedOver", Cancelling::When::Queued,
                                 [](WorkerPool::Job& job) { job = WorkerPool::Job{}; }},
                      Cancelling{"RunningHandleEnds", Cancelling::When::Running,
                                 [](WorkerPool::Job& job) { [[maybe_unused]] const WorkerPool::Job gone = std::move(job); }}),
    [](const ::testing::TestParamInfo<Cancelling>& testCase) { return std::string(testCase.param.name); });

TEST(WorkerPool, StartsWorkersOnlyAsJobsFindNoneFree) {
  WorkerPool pool(4, 0);
  EXPECT_EQ(pool.startedWorkers(), 0u);
  WorkerPool::Job first = pool.submit([] {});
  EXPECT_EQ(pool.startedWorkers(), 1u);
  first.finish();

  std::atomic<bool> release{false};
  std::vector<WorkerPool::Job> blocked;
  for (int i = 0; i < 10; ++i) {
    blocked.push_back(pool.submit([&] {
      while (!release) std::this_thread::yield();
    }));
  }
  EXPECT_EQ(pool.startedWorkers(), 4u);
  release = true;
  pool.finish(blocked);
  EXPECT_EQ(pool.startedWorkers(), 4u);
}

// The PNG writer's way: threads that are no frame thread split work with
// the pool and finish their own jobs, all at once.
TEST(WorkerPool, JobsGivenAndFinishedFromSeveralThreadsAtOnceAllRunOnce) {
  constexpr int kThreads = 4;
  constexpr int kJobsEach = 25;
  WorkerPool pool(3, 0);
  std::atomic<int> runs{0};
  std::vector<std::thread> givers;
  for (int t = 0; t < kThreads; ++t) {
    givers.emplace_back([&] {
      std::vector<WorkerPool::Job> mine;
      for (int i = 0; i < kJobsEach; ++i) mine.push_back(pool.submit([&] { ++runs; }));
      pool.finish(mine);
    });
  }
  for (std::thread& giver : givers) giver.join();
  EXPECT_EQ(runs.load(), kThreads * kJobsEach);
}

// A child forked while the shared pool's workers run (the monkey plays
// each start of the game in one) has none of their threads: it does its
// own jobs, finds the parent's job finished without its hand-back, and
// ends through its exit handlers, the pool's end among them. Under
// ThreadSanitizer a forked child may start no thread, so tools/test.sh
// leaves this one out there.
TEST(WorkerPool, AForkedChildDoesItsOwnJobsAndEndsThroughItsExitHandlers) {
  WorkerPool& pool = WorkerPool::shared();
  std::atomic<bool> started{false}, release{false};
  bool parentsHandBack = false;
  WorkerPool::Job parents = pool.submit(
      [&] {
        started = true;
        while (!release) std::this_thread::yield();
      },
      [&] { parentsHandBack = true; });
  ASSERT_TRUE(eventually([&] { return started.load(); }));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(30);  // a child that waits for good ends by SIGALRM
    int answer = 0;
    WorkerPool::Job own = pool.submit([] { return 6 * 7; }, [&](int product) { answer = product; });
    own.finish();
    parents.finish();
    std::exit(answer == 42 && !parentsHandBack ? 0 : 1);
  }
  release = true;
  parents.finish();
  EXPECT_TRUE(parentsHandBack);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace engine
