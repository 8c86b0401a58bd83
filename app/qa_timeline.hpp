#pragma once
// A parsed QA script laid out on the frame clock, for a runner that steps
// the director one 1/60 s frame at a time. For every frame f from 0 to
// lastFrame() the runner does:
//
//   FrameEvents due = timeline.eventsAt(f);
//   inject due.inputs (toPlatformEvent), in order;
//   step the director by one frame, which dispatches them;
//   run due.outputs, in order (a shot shows the frame just stepped);
//   stop after a Quit.
//
// Timing. The script's own clock is exact: it starts at 0 and every command
// moves it on by durationOf(command), summed in whole microseconds, so a
// thousand "wait 0.01" lines add up to exactly 10 s. An event happens at a
// moment of that clock and is due at the frame nearest to it (frameAt,
// halves rounding up); rounding never accumulates from line to line.
//  - tap: down at the start, up 0.05 s later (always 3 frames after).
//  - drag: down at the start point; a move in each following frame up to
//    the frame of its end, along the straight line, the last move exactly
//    at the end point; the up at the end point in that last frame. A drag
//    shorter than half a frame may have no move at all.
//  - pinch: like drag, for fingers 1 (left) and 2 (right), both at each
//    step, symmetric around the centre on a horizontal line.
//  - key back: pressed and released in the same frame.
//  - down, move, up, shot, tree, store, log, quit: at the current moment.
// Commands after the first quit are never due.
//
// Memory stays proportional to the number of lines: moves are computed per
// frame, so a drag of an hour costs no more than one of a second.

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "app/qa_script.hpp"
#include "engine/core/design_fit.hpp"
#include "engine/platform/platform.hpp"

namespace gem::app {

using Frame = std::int64_t;
inline constexpr int kFramesPerSecond = 60;

// The frame nearest to a moment of the script clock (halves round up).
Frame frameAt(Micros moment);

using InputEvent = std::variant<Touch, engine::KeyInput>;

struct OutputStep {
  std::size_t line = 0;  // the script line, for messages about a failed dump
  std::variant<Dump, Quit> command;
  friend bool operator==(const OutputStep&, const OutputStep&) = default;
};

// "line N: shot a.png", for failing test assertions.
std::ostream& operator<<(std::ostream& out, const OutputStep& step);

struct FrameEvents {
  std::vector<InputEvent> inputs;    // inject before stepping the frame
  std::vector<OutputStep> outputs;   // run after stepping it
};

class Timeline {
 public:
  explicit Timeline(const Script& script);

  // The last frame the runner steps: where quit is due, or where the script
  // clock stands after the last line.
  Frame lastFrame() const { return lastFrame_; }

  FrameEvents eventsAt(Frame frame) const;

 private:
  struct Entry {
    Frame first = 0;  // frame at which the command starts
    Frame last = 0;   // frame at which it ends (== first when it takes no time)
    std::size_t line = 0;
    Command command;
  };

  std::vector<Entry> entries_;  // in script order; first and last never decrease
  Frame lastFrame_ = 0;
};

// A due input as the platform delivers it: touch points turn from design
// points into window pixels through `fit` (the director's screen fit).
engine::PlatformEvent toPlatformEvent(const InputEvent& input, const engine::DesignFit& fit);

}  // namespace gem::app
