// Frame pacing over a clock that the test moves: frames keep the 60 Hz
// cadence whether the sleeps wake late or not, with presents that wait for
// vsync or do not, on a display faster than the interval, and in a paused
// loop that presents nothing; no wait reads the clock in a loop (the spin
// that sleeping in whole milliseconds needed). A frame later than its
// deadline starts the cadence anew instead of hurrying the next ones.
#include "engine/platform/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kInterval = 1.0 / 60.0;

// Time moves by the frame's work, by a present that waits for the next
// vblank of the display, and by sleeps, which wake `oversleep` late.
class FakeClock final : public FrameClock {
 public:
  double now() override {
    ++reads;
    return time;
  }
  void sleepUntil(double moment) override {
    ++sleeps;
    time = std::max(time, moment + oversleep);
  }
  // A present on a display of that period (0: the present does not wait).
  void present(double vblankPeriod) {
    if (vblankPeriod > 0) time = std::ceil(time / vblankPeriod - 1e-9) * vblankPeriod;
  }

  double time = 0.0;
  double oversleep = 0.0;
  int reads = 0;
  int sleeps = 0;
};

struct PacingCase {
  const char* what;
  bool vsync;           // the renderer says its presents wait for vsync
  double vblankPeriod;  // of the display; 0: presents do not wait
  bool presents;        // false: a paused loop
  double oversleep;
  bool pacedByVsyncAtEnd;
};

TEST(FramePacer, KeepsTheCadenceWithoutSpinning) {
  const PacingCase cases[] = {
      {"no vsync, sleeps that wake on time", false, 0.0, true, 0.0, false},
      {"no vsync, sleeps that wake a millisecond late", false, 0.0, true, 0.001, false},
      {"vsync at 60 Hz", true, kInterval, true, 0.001, true},
      {"vsync reported, presents that do not wait", true, 0.0, true, 0.0005, false},
      {"vsync on a 120 Hz display", true, kInterval / 2, true, 0.0005, false},
      {"vsync, a paused loop that presents nothing", true, kInterval, false, 0.001, true},
  };
  constexpr int kFrames = 1200;
  constexpr double kWork = 0.004;
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeClock clock;
    clock.oversleep = c.oversleep;
    FramePacer pacer(clock, c.vsync);
    double gameTime = 0.0;
    int mostReads = 0;
    int mostSleeps = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      clock.time += kWork;
      if (c.presents) clock.present(c.vblankPeriod);
      clock.reads = clock.sleeps = 0;
      gameTime += pacer.waitForNextFrame(kInterval, c.presents);
      mostReads = std::max(mostReads, clock.reads);
      mostSleeps = std::max(mostSleeps, clock.sleeps);
    }
    EXPECT_NEAR(gameTime / kFrames, kInterval, 0.01 * kInterval) << "frames a second: " << kFrames / gameTime;
    EXPECT_NEAR(gameTime, clock.time, 1e-9) << "the frames' seconds add up to the time that passed";
    EXPECT_LE(mostReads, 2);
    EXPECT_LE(mostSleeps, 1);
    EXPECT_EQ(pacer.pacedByVsync(), c.pacedByVsyncAtEnd);
  }
}

TEST(FramePacer, ALateFrameStartsTheCadenceAgain) {
  FakeClock clock;
  FramePacer pacer(clock, false);
  for (int frame = 0; frame < 3; ++frame) pacer.waitForNextFrame(kInterval, true);
  clock.time += 0.1;  // a frame of six intervals
  EXPECT_NEAR(pacer.waitForNextFrame(kInterval, true), 0.1, 1e-9) << "it waits no more";
  for (int frame = 0; frame < 3; ++frame) {
    clock.time += 0.002;
    EXPECT_NEAR(pacer.waitForNextFrame(kInterval, true), kInterval, 1e-9) << "frame " << frame << " after it";
  }
}

}  // namespace
}  // namespace engine
