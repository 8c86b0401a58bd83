#pragma once
// Input listeners. A listener belongs to a node (Node::addListener) and
// hears only while that node is on the running stage and the listener is
// enabled. Listeners hear in scene-graph priority: what is drawn on top
// (higher z-order, added later, deeper in the tree) hears first; several
// listeners of one node hear in the order they were added. Visibility does
// not matter: hit tests are the listener's business.
//
// For every touch event the one-touch-at-a-time listeners come first, then
// the all-at-once listeners with the touches nobody swallowed.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform/platform.hpp"

namespace engine {

class Node;
class Touch;

class EventListener {
 public:
  virtual ~EventListener() = default;
  EventListener(const EventListener&) = delete;
  EventListener& operator=(const EventListener&) = delete;

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  // The node it belongs to; nullptr once removed.
  Node* node() const { return node_; }
  // Whether it hears now: enabled and its node on the stage.
  bool isListening() const;
  // Unique for the life of the process; the dispatcher remembers claims by
  // it, so a destroyed listener is never mistaken for a new one.
  std::uint64_t id() const { return id_; }

 protected:
  EventListener();

 private:
  friend class Node;
  Node* node_ = nullptr;
  bool enabled_ = true;
  std::uint64_t id_;
};

// One touch at a time. A listener claims a touch by returning true from
// onBegan and then receives that touch's moves and end. A claiming listener
// that swallows takes the touch away from every listener after it.
class TouchOneByOneListener : public EventListener {
 public:
  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  std::function<void(const Touch&)> onCancelled;

  bool swallowsTouches() const { return swallows_; }
  void setSwallowTouches(bool swallows) { swallows_ = swallows; }

 private:
  bool swallows_ = false;
};

// Every touch of an event that nobody swallowed, together.
class TouchAllAtOnceListener : public EventListener {
 public:
  using Handler = std::function<void(const std::vector<const Touch*>&)>;
  Handler onBegan;
  Handler onMoved;
  Handler onEnded;
  Handler onCancelled;
};

// Keys; the Back key (Escape or Backspace on the desktop) is KeyCode::Back, 6.
class KeyListener : public EventListener {
 public:
  std::function<void(KeyCode)> onPressed;
  std::function<void(KeyCode)> onReleased;
};

}  // namespace engine
