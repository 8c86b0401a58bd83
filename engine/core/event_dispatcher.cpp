// Event dispatcher. Sections: collecting listeners, tracking touches,
// delivery.
#include "engine/core/event_dispatcher.hpp"

#include <algorithm>

#include "engine/core/event_listener.hpp"
#include "engine/core/node.hpp"

namespace engine {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

// --- Collecting listeners ------------------------------------------------------

namespace {

// Appends listeners in drawing order: what is drawn first comes first.
template <class Sink>
void collectInDrawOrder(Node& node, Sink& sink) {
  const std::vector<Node*>& children = node.childrenInDrawOrder();
  std::size_t next = 0;
  // Relies on the children being sorted with negative z-orders first; those are drawn beneath the
  // node itself. With child A at -1 and child B at 0, the order is A, node, B, so after the
  // reversal in collect B hears input first.
  for (; next < children.size() && children[next]->zOrder() < 0; ++next) {
    collectInDrawOrder(*children[next], sink);
  }
  // Reversed here so that, once the whole list is reversed, a node's own
  // listeners keep the order in which they were added.
  const auto& own = node.listeners();
  for (auto it = own.rbegin(); it != own.rend(); ++it) {
    sink.push_back(it->get());
  }
  for (; next < children.size(); ++next) {
    collectInDrawOrder(*children[next], sink);
  }
}

}  // namespace

// Walks the drawing order backwards so that the topmost listeners come first, then splits them by
// kind. The lists are a snapshot: listeners added by a callback during delivery wait for the next
// dispatch.
EventDispatcher::Listeners EventDispatcher::collect(Node& root) {
  std::vector<EventListener*> all;
  collectInDrawOrder(root, all);
  Listeners sorted;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (auto* one = dynamic_cast<TouchOneByOneListener*>(*it)) {
      sorted.oneByOne.push_back(one);
    } else if (auto* many = dynamic_cast<TouchAllAtOnceListener*>(*it)) {
      sorted.allAtOnce.push_back(many);
    } else if (auto* key = dynamic_cast<KeyListener*>(*it)) {
      sorted.keys.push_back(key);
    }
  }
  return sorted;
}

// --- Tracking touches ----------------------------------------------------------

std::vector<Touch*> EventDispatcher::trackTouches(TouchPhase phase, std::span<const TouchPoint> points) {
  std::vector<Touch*> touches;
  for (const TouchPoint& point : points) {
    if (phase == TouchPhase::Began) {
      // A finger that comes down again without having ended starts afresh.
      if (auto stale = active_.find(point.finger); stale != active_.end()) {
        // Moved and not destroyed, so pointers to the old touch stay valid until endFrame.
        ended_.push_back(std::move(stale->second));
        active_.erase(stale);
        claims_.erase(point.finger);
      }
      auto& touch = active_[point.finger];
      touch = std::make_unique<Touch>(point.finger, point.location);
      // The touch is held by its own unique_ptr, so this address survives changes to the map and
      // the later move into ended_.
      touches.push_back(touch.get());
      continue;
    }
    const auto found = active_.find(point.finger);
    if (found == active_.end()) {
      continue;  // a finger we never saw come down
    }
    found->second->moveTo(point.location);
    touches.push_back(found->second.get());
  }
  return touches;
}

void EventDispatcher::retireTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
  if (phase != TouchPhase::Ended && phase != TouchPhase::Cancelled) {
    return;
  }
  for (const Touch* touch : touches) {
    // The result is used unchecked: the touches come from trackTouches in the same dispatch, and a
    // batch must name each finger only once, as the director's batches do.
    const auto found = active_.find(touch->id());
    ended_.push_back(std::move(found->second));
    active_.erase(found);
    claims_.erase(touch->id());
  }
}

const Touch* EventDispatcher::activeTouch(std::int64_t finger) const {
  const auto found = active_.find(finger);
  return found != active_.end() ? found->second.get() : nullptr;
}

void EventDispatcher::endFrame() { ended_.clear(); }

// --- Delivery ------------------------------------------------------------------

void EventDispatcher::dispatchTouches(Node* root, TouchPhase phase, std::span<const TouchPoint> points) {
  // Tracking and retiring happen even when delivery is off or there is no root, so finger state
  // stays right. A finger that came down then has no claims, and one-by-one listeners ignore its
  // later phases.
  const std::vector<Touch*> touches = trackTouches(phase, points);
  if (enabled_ && root != nullptr && !touches.empty()) {
    const Listeners listeners = collect(*root);
    std::vector<const Touch*> remaining;
    for (const Touch* touch : touches) {
      // A swallowed touch is withheld from the all-at-once listeners too.
      if (!deliverOneByOne(listeners, phase, *touch)) {
        remaining.push_back(touch);
      }
    }
    if (!remaining.empty()) {
      deliverAllAtOnce(listeners, phase, remaining);
    }
  }
  retireTouches(phase, touches);
}

// Returns true when a listener swallowed the touch.
bool EventDispatcher::deliverOneByOne(const Listeners& listeners, TouchPhase phase, const Touch& touch) {
  // Claims are kept as listener ids, so one can outlast its listener without leaving a dangling
  // pointer.
  std::vector<std::uint64_t>& claimed = claims_[touch.id()];
  for (TouchOneByOneListener* listener : listeners.oneByOne) {
    // Asked again before each call, because an earlier callback may have switched off the
    // dispatcher or this listener.
    if (!enabled_ || !listener->isListening()) {
      continue;
    }
    if (phase == TouchPhase::Began) {
      // Only a listener whose onBegan returns true claims the touch and hears its later phases. If
      // A lies above B and claims without swallowing, B may claim as well; if A swallows, B never
      // hears of the touch.
      if (listener->onBegan && listener->onBegan(touch)) {
        claimed.push_back(listener->id());
        if (listener->swallowsTouches()) {
          return true;
        }
      }
      continue;
    }
    if (std::find(claimed.begin(), claimed.end(), listener->id()) == claimed.end()) {
      continue;
    }
    const auto& handler = phase == TouchPhase::Moved   ? listener->onMoved
                          : phase == TouchPhase::Ended ? listener->onEnded
                                                       : listener->onCancelled;
    if (handler) {
      handler(touch);
    }
    // Applies even when no handler is set for this phase: the claim alone keeps the touch from
    // those below.
    if (listener->swallowsTouches()) {
      return true;
    }
  }
  return false;
}

// Takes a touch away from the claiming listeners in the subtree, except `keep`, and tells each
// that it was cancelled. Claims outside the subtree stay.
void EventDispatcher::cancelClaims(const Touch& touch, Node& subtree, const EventListener* keep) {
  const auto found = claims_.find(touch.id());
  if (found == claims_.end()) {
    return;
  }
  for (TouchOneByOneListener* listener : collect(subtree).oneByOne) {
    std::vector<std::uint64_t>& claimed = found->second;
    const auto claim = std::find(claimed.begin(), claimed.end(), listener->id());
    if (listener == keep || claim == claimed.end()) {
      continue;
    }
    // Dropped before the callback, so a nested call cannot cancel the same claim twice, and
    // deliverOneByOne skips the listener from now on.
    claimed.erase(claim);
    if (listener->onCancelled) {
      listener->onCancelled(touch);
    }
  }
}

// There are no claims or swallowing here: each listener still listening gets the whole group,
// whether or not it heard the touches begin.
void EventDispatcher::deliverAllAtOnce(const Listeners& listeners, TouchPhase phase,
                                       const std::vector<const Touch*>& touches) {
  for (TouchAllAtOnceListener* listener : listeners.allAtOnce) {
    if (!enabled_ || !listener->isListening()) {
      continue;
    }
    const auto& handler = phase == TouchPhase::Began   ? listener->onBegan
                          : phase == TouchPhase::Moved ? listener->onMoved
                          : phase == TouchPhase::Ended ? listener->onEnded
                                                       : listener->onCancelled;
    if (handler) {
      handler(touches);
    }
  }
}

void EventDispatcher::dispatchKey(Node* root, const KeyInput& key) {
  if (!enabled_ || root == nullptr) {
    return;
  }
  // Keys go to every active listener, topmost first, and none can swallow one; a callback stops
  // the rest only by disabling the dispatcher or the listeners.
  for (KeyListener* listener : collect(*root).keys) {
    if (!enabled_ || !listener->isListening()) {
      continue;
    }
    const auto& handler = key.pressed ? listener->onPressed : listener->onReleased;
    if (handler) {
      handler(key.code);
    }
  }
}

}  // namespace engine
