/*
 * Checks that log lines reach the innermost LogCapture whole, whatever their length and whichever
 * thread wrote them. Captures nest: while the inner one lives the outer one receives nothing, and
 * it takes over again when the inner one ends.
 */
#include "engine/services/log.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

TEST(Log, ACaptureCollectsLinesAndGivesTheSinkBackWhenItEnds) {
  LogCapture outer;
  {
    LogCapture inner;
    logf("Key with keycode %d released", 6);
    log("is connected: 1");
    EXPECT_EQ(inner.lines(), (std::vector<std::string>{"Key with keycode 6 released", "is connected: 1"}));
    EXPECT_TRUE(inner.contains("keycode 6"));
    EXPECT_FALSE(inner.contains("keycode 7"));
  }
  log("after");
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"after"});
  outer.clear();
  EXPECT_TRUE(outer.lines().empty());
}

TEST(Log, LongFormattedLinesAreKeptWhole) {
  LogCapture capture;
  const std::string word(5000, 'w');
  logf("%s|%s", word.c_str(), word.c_str());
  ASSERT_EQ(capture.lines().size(), 1u);
  // Two words of 5000 characters and the bar between them, far more than a small fixed buffer
  // would hold.
  EXPECT_EQ(capture.lines().front().size(), 10001u);
}

TEST(Log, LinesFromManyThreadsArriveWhole) {
  LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 500; ++i) logf("thread %d line %d", t, i);
    });
  }
  // All writers are joined before the lines are read, so the count of 4 times 500 is final.
  for (std::thread& thread : threads) thread.join();
  const auto lines = capture.lines();
  EXPECT_EQ(lines.size(), 2000u);
  // Lines mixed into one another would not all begin with this word.
  for (const std::string& line : lines) ASSERT_EQ(line.rfind("thread ", 0), 0u) << line;
}

}  // namespace
}  // namespace engine
