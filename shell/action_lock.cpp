// Locks held by a wait that runs on a node.
#include "shell/action_lock.hpp"

#include "engine/core/actions.hpp"
#include "engine/core/node.hpp"

namespace gem {

bool isLocked(const engine::Node& node) { return node.hasRunningActions(); }

void lockFor(engine::Node& node, double seconds) { node.runAction(engine::delay(seconds)); }

}  // namespace gem
