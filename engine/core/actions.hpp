#pragma once
// The ready-made actions, made by plain functions and run with
// Node::runAction, which takes ownership:
//
//   hand->runAction(sequence(delay(1.0), moveTo(0.8, p2), call([] { ... })));
//
// Sections: timed changes, instant changes, composition, eases.
// Durations are seconds. Positions and offsets are in the node's parent
// space; rotations are degrees, clockwise positive.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/action.hpp"
#include "engine/core/geometry.hpp"

namespace engine {

using ActionPtr = std::unique_ptr<Action>;
using IntervalActionPtr = std::unique_ptr<IntervalAction>;

// --- Timed changes (straight, linear progress) -----------------------------
IntervalActionPtr delay(double seconds);
IntervalActionPtr moveTo(double seconds, Vec2 position);
IntervalActionPtr moveBy(double seconds, Vec2 offset);
// Hops along the way: `jumps` arcs of `height` points above the straight line.
IntervalActionPtr jumpTo(double seconds, Vec2 position, float height, int jumps);
IntervalActionPtr jumpBy(double seconds, Vec2 offset, float height, int jumps);
IntervalActionPtr scaleTo(double seconds, float scaleX, float scaleY);
IntervalActionPtr scaleTo(double seconds, float scale);
// Turns linearly to exactly `degrees` (no shortcut across 360).
IntervalActionPtr rotateTo(double seconds, float degrees);
IntervalActionPtr rotateBy(double seconds, float degrees);
IntervalActionPtr fadeTo(double seconds, std::uint8_t opacity);
IntervalActionPtr fadeOut(double seconds);  // to opacity 0
IntervalActionPtr tintTo(double seconds, Color3B colour);
// Drives a node that implements ProgressDisplay (progress_display.hpp) to
// `percent`; on any other node it only takes its time and logs a warning.
IntervalActionPtr progressTo(double seconds, float percent);

// --- Instant changes (zero length) -----------------------------------------
IntervalActionPtr show();
IntervalActionPtr hide();
// Removes the node from its parent (destroyed at the end of the frame).
IntervalActionPtr removeSelf();
IntervalActionPtr call(std::function<void()> callback);

// --- Composition -----------------------------------------------------------
// One part after the other; each hands its unused time to the next.
ActionPtr sequence(std::vector<ActionPtr> parts);
// All parts at once; finishes with the longest.
ActionPtr spawn(std::vector<ActionPtr> parts);
// `times` cycles of `part`. An int -1 converts to 4294967295 cycles.
// Cycles that take no time run within one step, at most 10000 per step.
ActionPtr repeat(ActionPtr part, std::uint32_t times);
// Cycles without end; a cycle that takes no time ends the frame's step.
ActionPtr repeatForever(ActionPtr part);

// Variadic forms: sequence(moveTo(...), delay(...), call(...)).
template <class... Parts>
ActionPtr sequence(std::unique_ptr<Parts>... parts) {
  std::vector<ActionPtr> list;
  (list.push_back(std::move(parts)), ...);
  return sequence(std::move(list));
}
template <class... Parts>
ActionPtr spawn(std::unique_ptr<Parts>... parts) {
  std::vector<ActionPtr> list;
  (list.push_back(std::move(parts)), ...);
  return spawn(std::move(list));
}

// --- Eases -----------------------------------------------------------------
inline constexpr double kBackOvershoot = 1.70158;
// Curves on progress 0..1, exposed for widgets that animate by hand.
double backInCurve(double progress);   // pulls back first, then accelerates
double backOutCurve(double progress);  // overshoots the end, then settles
IntervalActionPtr backIn(IntervalActionPtr action);
IntervalActionPtr backOut(IntervalActionPtr action);

}  // namespace engine
