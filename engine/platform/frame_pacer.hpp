#pragma once
// Frames at the director's interval in a window, without spinning.
//
// Where the renderer presents with vsync, the present itself waits for the
// display, so a frame that presented needs no more waiting; only a frame
// that did not present (a paused loop) sleeps until it is due. When the
// presents turn out not to wait an interval (a vsync that does not block,
// or a display faster than the interval), the pacer stops relying on
// them. Without vsync it sleeps until absolute deadlines one interval
// apart: a late wake-up shortens the next sleep instead of delaying every
// later frame, so the cadence holds without the spin that sleeping in whole
// milliseconds needed. A frame later than its deadline starts the cadence
// again from its own start rather than hurrying the frames after it.

namespace engine {

// Seconds on a monotonic clock, and sleeping until a moment of it.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double now() = 0;
  virtual void sleepUntil(double moment) = 0;
};

// The clock of the real game: std::chrono::steady_clock.
class SteadyFrameClock final : public FrameClock {
 public:
  double now() override;
  void sleepUntil(double moment) override;
};

class FramePacer {
 public:
  // `vsync`: whether the renderer presents with vsync.
  FramePacer(FrameClock& clock, bool vsync);

  // Returns when the next frame is due, with the seconds since the previous
  // one began. `presented`: whether a frame was presented since the last
  // call.
  double waitForNextFrame(double interval, bool presented);

  // Whether the presents pace the frames (false once they stopped waiting).
  bool pacedByVsync() const { return vsync_; }

 private:
  void judgeVsync(double elapsed, double interval);

  FrameClock& clock_;
  bool vsync_;
  double deadline_;   // when the current frame was due
  double lastStart_;  // when it began
  int shortPresents_ = 0;
};

}  // namespace engine
