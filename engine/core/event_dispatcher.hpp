#pragma once
// Turns platform input into listener calls on the running scene.
//
// Touches: for each event, every touch goes first to the one-at-a-time
// listeners (claim on began, swallow on claim), then the touches that remain
// go together to the all-at-once listeners. Keys go to key listeners. Each
// group hears in scene-graph priority, collected when the event arrives;
// listeners that are disabled or whose node left the stage in the meantime
// are skipped. The global switch silences all of it, while the touches
// themselves keep being tracked so their locations stay right.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/core/touch.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

class EventListener;
class Node;
class TouchOneByOneListener;
class TouchAllAtOnceListener;
class KeyListener;

// A finger in design points, as the director hands it over.
struct TouchPoint {
  std::int64_t finger = 0;
  Vec2 location;
};

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();

  // The global switch for all input.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // One event: all `points` share `phase`. `root` (the running scene, or
  // nullptr when nobody should hear) supplies the listeners.
  void dispatchTouches(Node* root, TouchPhase phase, std::span<const TouchPoint> points);
  void dispatchKey(Node* root, const KeyInput& key);

  // Takes `touch` away from the one-at-a-time listeners of `subtree` (the
  // node and everything below it) that claimed it, all but `keep`: each
  // hears onCancelled once and nothing more of that touch. A scroll view
  // calls this when a tap turns into a drag, so the buttons inside it
  // cancel their press.
  void cancelClaims(const Touch& touch, Node& subtree, const EventListener* keep = nullptr);

  // The touch a finger currently makes, or nullptr.
  const Touch* activeTouch(std::int64_t finger) const;
  // Forgets the touches that ended in this frame.
  void endFrame();

 private:
  struct Listeners {
    std::vector<TouchOneByOneListener*> oneByOne;
    std::vector<TouchAllAtOnceListener*> allAtOnce;
    std::vector<KeyListener*> keys;
  };

  static Listeners collect(Node& root);
  std::vector<Touch*> trackTouches(TouchPhase phase, std::span<const TouchPoint> points);
  void retireTouches(TouchPhase phase, const std::vector<Touch*>& touches);
  bool deliverOneByOne(const Listeners& listeners, TouchPhase phase, const Touch& touch);
  void deliverAllAtOnce(const Listeners& listeners, TouchPhase phase, const std::vector<const Touch*>& touches);

  bool enabled_ = true;
  std::map<std::int64_t, std::unique_ptr<Touch>> active_;
  std::vector<std::unique_ptr<Touch>> ended_;
  // Which one-at-a-time listeners (by id) claimed each active finger.
  std::map<std::int64_t, std::vector<std::uint64_t>> claims_;
};

}  // namespace engine
