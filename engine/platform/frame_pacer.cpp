#include "engine/platform/frame_pacer.hpp"

#include <chrono>
#include <thread>

namespace engine {
namespace {

using Seconds = std::chrono::duration<double>;

// A frame whose present returned this much sooner than the interval did
// not wait for a display of that rate; this many in a row and vsync does
// not pace the frames (a few may be short after a slow one).
constexpr double kShortPresentShare = 0.9;
constexpr int kShortPresentsToDistrust = 8;

}  // namespace

double SteadyFrameClock::now() { return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void SteadyFrameClock::sleepUntil(double moment) {
  std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(moment))));
}

FramePacer::FramePacer(FrameClock& clock, bool vsync)
    : clock_(clock), vsync_(vsync), deadline_(clock.now()), lastStart_(deadline_) {}

double FramePacer::waitForNextFrame(double interval, bool presented) {
  double now = clock_.now();
  const bool presentWaited = vsync_ && presented;
  if (presentWaited) judgeVsync(now - lastStart_, interval);
  if (presentWaited && vsync_) {
    deadline_ = now;
  } else {
    const double due = deadline_ + interval;
    if (due > now) {
      clock_.sleepUntil(due);
      deadline_ = due;
      now = clock_.now();
    } else {
      deadline_ = now;
    }
  }
  const double elapsed = now - lastStart_;
  lastStart_ = now;
  return elapsed;
}

void FramePacer::judgeVsync(double elapsed, double interval) {
  shortPresents_ = elapsed < kShortPresentShare * interval ? shortPresents_ + 1 : 0;
  if (shortPresents_ >= kShortPresentsToDistrust) vsync_ = false;
}

}  // namespace engine
