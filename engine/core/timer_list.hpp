#pragma once
// The keyed timers of one node: every frame, every interval, or once.
// Timers may be scheduled and cancelled from their own callbacks.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/deferred_list.hpp"

namespace engine {

class Node;

// Receives the seconds the timer stands for: the frame's length for a
// per-frame timer, the interval for the others.
using TimerCallback = std::function<void(double seconds)>;

class TimerList {
 public:
  enum class Kind { EveryFrame, Interval, Once };

  // Replaces any timer under the same key.
  void schedule(std::string key, Kind kind, double interval, TimerCallback callback);
  void unschedule(std::string_view key);
  void unscheduleAll();
  bool isScheduled(std::string_view key) const;
  bool empty() const { return timers_.empty(); }

  // Advances every timer by `seconds`; an interval timer fires once for
  // every whole interval, stopping early when `owner` leaves the stage.
  void step(double seconds, const Node& owner);

 private:
  struct Timer {
    std::string key;
    Kind kind;
    double interval;
    double elapsed;
    TimerCallback callback;
    bool cancelled;
  };

  bool advance(Timer& timer, double seconds, const Node& owner);

  // Mutable so that lookups can share DeferredList::find.
  mutable DeferredList<Timer> timers_;
};

}  // namespace engine
