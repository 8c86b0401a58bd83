#pragma once
// The actions one node runs. Actions may start or stop others (or
// themselves) while they are being stepped; such changes take effect when
// the step of the whole list ends.

#include <memory>

#include "engine/core/action.hpp"
#include "engine/core/deferred_list.hpp"

namespace engine {

class ActionList {
 public:
  // Starts `action` on `target` and keeps it until it finishes or is stopped.
  Action* add(std::unique_ptr<Action> action, Node& target);
  // Steps every action with `seconds`; finished ones are dropped.
  void step(double seconds);
  void stop(const Action* action);
  void stopAll();
  void stopByTag(int tag);
  Action* findByTag(int tag);
  int size() const { return static_cast<int>(actions_.size()); }
  bool empty() const { return actions_.empty(); }

 private:
  template <class Predicate>
  void stopWhere(Predicate matches);

  DeferredList<std::unique_ptr<Action>> actions_;
};

}  // namespace engine
