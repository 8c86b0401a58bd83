/*
 * Owns a node's running actions, steps them with the frame's time and drops those that finish.
 * Every way of stopping goes through stopWhere, which cancels an action before removing it.
 */
#include "engine/core/action_list.hpp"

#include <utility>

namespace engine {

Action* ActionList::add(std::unique_ptr<Action> action, Node& target) {
  Action* raw = action.get();
  raw->start(target);
  actions_.add(std::move(action));
  return raw;
}

void ActionList::step(double seconds) {
  actions_.forEach([seconds](std::unique_ptr<Action>& action) {
    // Each action gets its own copy, so time one leaves unused never reaches another.
    double remaining = seconds;
    return !action->step(remaining);
  });
}

template <class Predicate>
void ActionList::stopWhere(Predicate matches) {
  actions_.removeIf([&](std::unique_ptr<Action>& action) {
    if (!matches(*action)) {
      return false;
    }
    // Removal waits while the list is being stepped, so the cancel is what keeps a composite from
    // starting further parts.
    action->cancel();
    return true;
  });
}

void ActionList::stop(const Action* action) {
  stopWhere([action](const Action& candidate) { return &candidate == action; });
}

void ActionList::stopAll() {
  stopWhere([](const Action&) { return true; });
}

void ActionList::stopByTag(int tag) {
  stopWhere([tag](const Action& candidate) { return candidate.tag() == tag; });
}

Action* ActionList::findByTag(int tag) {
  auto* found = actions_.find([tag](const std::unique_ptr<Action>& action) { return action->tag() == tag; });
  return found != nullptr ? found->get() : nullptr;
}

}  // namespace engine
