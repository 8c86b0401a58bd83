#pragma once
// Steps the timers and actions of every node on the stage that has any.
// Nodes join when they get their first action or timer while on the stage
// (or enter the stage with some) and leave when they leave the stage, which
// is what pauses them off stage. Changes made while a frame is being
// stepped apply when that step ends.

#include <cstddef>

#include "engine/core/deferred_list.hpp"

namespace engine {

class Node;

class Scheduler {
 public:
  void track(Node& node);
  void untrack(Node& node);
  // Timers of all tracked nodes first, then their actions.
  void step(double seconds);
  std::size_t trackedCount() const { return nodes_.size(); }

 private:
  DeferredList<Node*> nodes_;
};

}  // namespace engine
