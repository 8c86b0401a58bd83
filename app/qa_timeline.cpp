// Sections: placing commands on frames; what a command does in one frame;
// the lookup by frame; printing and conversion for the platform.
#include "app/qa_timeline.hpp"

#include <algorithm>
#include <ostream>


namespace gem::app {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// ---- What a command does in one frame --------------------------------------

// Position along a straight line at progress t (0..1); exact at both ends.
Vec2 along(Vec2 from, Vec2 to, double t) {
  return {static_cast<float>(from.x * (1.0 - t) + to.x * t),
          static_cast<float>(from.y * (1.0 - t) + to.y * t)};
}

// The phases a gesture spanning [first, last] goes through in `frame`, in
// order: down at its first frame, a move in each later one, up in its last.
std::vector<TouchPhase> gesturePhasesAt(Frame first, Frame last, Frame frame) {
  std::vector<TouchPhase> phases;
  if (frame == first) {
    phases.push_back(TouchPhase::Began);
  } else {
    phases.push_back(TouchPhase::Moved);
  }
  if (frame == last) {
    phases.push_back(TouchPhase::Ended);
  }
  return phases;
}

double progressAt(Frame first, Frame last, Frame frame) {
  return last == first ? 1.0 : static_cast<double>(frame - first) / static_cast<double>(last - first);
}

struct FrameContext {
  Frame first;
  Frame last;
  Frame frame;
  std::size_t line;
  FrameEvents& out;
};

// Adds to ctx.out what one command does in ctx.frame.
struct CommandInFrame {
  const FrameContext& ctx;

  void operator()(const Wait&) const {}
  void operator()(const Touch& touch) const { ctx.out.inputs.push_back(touch); }
  void operator()(const Tap& tap) const {
    const TouchPhase phase = ctx.frame == ctx.first ? TouchPhase::Began : TouchPhase::Ended;
    if (ctx.frame == ctx.first || ctx.frame == ctx.last) {
      ctx.out.inputs.push_back(Touch{phase, kTapFinger, tap.point});
    }
  }
  void operator()(const Drag& drag) const {
    for (const TouchPhase phase : gesturePhasesAt(ctx.first, ctx.last, ctx.frame)) {
      const double t = phase == TouchPhase::Began ? 0.0 : progressAt(ctx.first, ctx.last, ctx.frame);
      ctx.out.inputs.push_back(Touch{phase, kTapFinger, along(drag.from, drag.to, t)});
    }
  }
  void operator()(const Pinch& pinch) const {
    for (const TouchPhase phase : gesturePhasesAt(ctx.first, ctx.last, ctx.frame)) {
      const double t = phase == TouchPhase::Began ? 0.0 : progressAt(ctx.first, ctx.last, ctx.frame);
      const double half = (pinch.fromDistance * (1.0 - t) + pinch.toDistance * t) / 2.0;
      const Vec2 offset{static_cast<float>(half), 0.0f};
      ctx.out.inputs.push_back(Touch{phase, kPinchLeftFinger, pinch.centre - offset});
      ctx.out.inputs.push_back(Touch{phase, kPinchRightFinger, pinch.centre + offset});
    }
  }
  void operator()(const BackKey&) const {
    ctx.out.inputs.push_back(engine::KeyInput{engine::KeyCode::Back, true});
    ctx.out.inputs.push_back(engine::KeyInput{engine::KeyCode::Back, false});
  }
  void operator()(const Dump& dump) const { output(dump); }
  void operator()(const Quit& quit) const { output(quit); }

  // Filled in place, as clang 14 (the fuzz build) cannot emplace an aggregate.
  void output(std::variant<Dump, Quit> command) const {
    OutputStep& step = ctx.out.outputs.emplace_back();
    step.line = ctx.line;
    step.command = std::move(command);
  }
};

}  // namespace

// ---- Placing commands on frames --------------------------------------------

namespace {

bool isOutput(const Command& command) {
  return std::holds_alternative<Dump>(command) || std::holds_alternative<Quit>(command);
}

}  // namespace

Frame frameAt(Micros moment) {
  constexpr std::int64_t perSecond = 1'000'000;
  return (moment.count() * kFramesPerSecond + perSecond / 2) / perSecond;
}

Timeline::Timeline(const Script& script) {
  Micros clock{0};
  for (const ScriptLine& line : script.lines) {
    const Micros end = clock + durationOf(line.command);
    if (isOutput(line.command)) {
      // An output reports the game as it stands at its moment: after the
      // frame that ends there (and after the gesture before it), before any
      // input due at that same moment.
      const Frame previousLast = entries_.empty() ? 0 : entries_.back().last;
      const Frame frame = std::max<Frame>(frameAt(clock) - 1, previousLast);
      entries_.push_back({frame, frame, line.line, line.command});
    } else if (!std::holds_alternative<Wait>(line.command)) {
      entries_.push_back({frameAt(clock), frameAt(end), line.line, line.command});
    }
    clock = end;
    if (std::holds_alternative<Quit>(line.command)) {
      lastFrame_ = entries_.back().last;
      return;
    }
  }
  lastFrame_ = frameAt(clock);
}

// ---- The lookup by frame ---------------------------------------------------

FrameEvents Timeline::eventsAt(Frame frame) const {
  FrameEvents due;
  auto entry = std::lower_bound(entries_.begin(), entries_.end(), frame,
                                [](const Entry& e, Frame f) { return e.last < f; });
  for (; entry != entries_.end() && entry->first <= frame; ++entry) {
    const FrameContext ctx{entry->first, entry->last, frame, entry->line, due};
    std::visit(CommandInFrame{ctx}, entry->command);
  }
  return due;
}

// ---- Printing and conversion for the platform ------------------------------

std::ostream& operator<<(std::ostream& out, const OutputStep& step) {
  out << "line " << step.line << ": ";
  std::visit([&](const auto& command) { out << Command(command); }, step.command);
  return out;
}

engine::PlatformEvent toPlatformEvent(const InputEvent& input, const engine::DesignFit& fit) {
  if (const auto* touch = std::get_if<Touch>(&input)) {
    return engine::TouchInput{touch->phase, touch->finger, fit.designToPixel(touch->point)};
  }
  return std::get<engine::KeyInput>(input);
}

}  // namespace gem::app
