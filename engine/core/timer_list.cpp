#include "engine/core/timer_list.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/node.hpp"

namespace engine {
namespace {

// Sums of frame lengths land a hair short of an exact multiple.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

void TimerList::schedule(std::string key, Kind kind, double interval, TimerCallback callback) {
  unschedule(key);
  timers_.add(Timer{std::move(key), kind, std::max(interval, 0.0), 0.0, std::move(callback), false});
}

void TimerList::unschedule(std::string_view key) {
  timers_.removeIf([key](Timer& timer) {
    if (timer.key != key) {
      return false;
    }
    timer.cancelled = true;
    return true;
  });
}

void TimerList::unscheduleAll() {
  timers_.removeIf([](Timer& timer) {
    timer.cancelled = true;
    return true;
  });
}

bool TimerList::isScheduled(std::string_view key) const {
  return timers_.find([key](const Timer& timer) { return timer.key == key; }) != nullptr;
}

void TimerList::step(double seconds, const Node& owner) {
  timers_.forEach([&](Timer& timer) { return advance(timer, seconds, owner); });
}

// Returns false when the timer is used up.
bool TimerList::advance(Timer& timer, double seconds, const Node& owner) {
  if (timer.kind == Kind::EveryFrame) {
    timer.callback(seconds);
    return true;
  }
  timer.elapsed += seconds;
  while (timer.elapsed + kTimeTolerance >= timer.interval && !timer.cancelled && owner.isRunning()) {
    timer.elapsed -= timer.interval;
    // The callback may cancel or replace this very timer; keep it alive.
    const TimerCallback callback = timer.callback;
    callback(timer.interval);
    if (timer.kind == Kind::Once) {
      return false;
    }
    if (timer.interval <= 0.0) {
      break;  // a zero interval fires once per frame
    }
  }
  return true;
}

}  // namespace engine
