/*
 * Walks its list of borrowed node pointers twice per step, so the due timer callbacks have run
 * before any action advances; returning true keeps a node listed.
 */
#include "engine/core/scheduler.hpp"

#include "engine/core/node.hpp"

namespace engine {

void Scheduler::track(Node& node) { nodes_.add(&node); }

void Scheduler::untrack(Node& node) {
  nodes_.removeIf([&node](const Node* tracked) { return tracked == &node; });
}

void Scheduler::step(double seconds) {
  nodes_.forEach([seconds](Node* node) {
    node->stepTimers(seconds);
    return true;
  });
  nodes_.forEach([seconds](Node* node) {
    node->stepActions(seconds);
    return true;
  });
}

}  // namespace engine
