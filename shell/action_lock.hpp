#pragma once
// A node running an action as a lock. A handler that must not run again
// too soon (a placement, a chime, a second level choice, the Back key) or
// input that must wait (the decoration scene's start) starts a wait on a
// node of its own and, on entry, tests whether that node still runs an
// action. The lock dies with its node, and so with the scene.

namespace engine {
class Node;
}

namespace gem {

// Held while `node` runs any action.
bool isLocked(const engine::Node& node);

// Holds `node` locked for `seconds`: a wait of that length runs on it.
void lockFor(engine::Node& node, double seconds);

}  // namespace gem
