/*
 * Numbers listeners as they are built and decides whether one hears now, from its own switch and
 * its node's stage state.
 */
#include "engine/core/event_listener.hpp"

#include <ostream>

#include "engine/core/node.hpp"
#include "engine/core/touch.hpp"

namespace engine {

EventListener::EventListener() {
  // Counting starts at 1, so no listener gets id 0.
  static std::uint64_t nextId = 1;  // listeners are made on the frame thread only
  id_ = nextId++;
}

bool EventListener::isListening() const { return enabled_ && node_ != nullptr && node_->isRunning(); }

std::ostream& operator<<(std::ostream& out, const Touch& touch) {
  return out << "touch " << touch.id() << " at " << touch.location() << " from " << touch.startLocation();
}

}  // namespace engine
