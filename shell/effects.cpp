#include "shell/effects.hpp"

#include <cstdint>

#include "engine/core/actions.hpp"
#include "engine/core/node.hpp"

namespace gem {

namespace {

// The engine's repeat takes its count unsigned: -1 becomes 4294967295.
std::uint32_t repetitions(int count) { return static_cast<std::uint32_t>(count); }

// `count` cycles of: scale to `squeezed` in `half` s, back to `resting` in `half` s.
engine::ActionPtr scaleCycles(engine::Vec2 squeezed, engine::Vec2 resting, double half, int count) {
  return engine::repeat(engine::sequence(engine::scaleTo(half, squeezed.x, squeezed.y),
                                         engine::scaleTo(half, resting.x, resting.y)),
                        repetitions(count));
}

}  // namespace

void Scale_In_out(engine::Node* node, float delay, int count) {
  const engine::Vec2 resting{node->scaleX(), node->scaleY()};
  const engine::Vec2 squeezed{resting.x - 0.1f, resting.y - 0.1f};
  node->runAction(engine::sequence(engine::delay(delay), scaleCycles(squeezed, resting, 0.3, count)));
}

void Jelly_effect(engine::Node* node, float delay, int count) {
  const engine::Vec2 resting{node->scaleX(), node->scaleY()};
  const engine::Vec2 squeezed{resting.x - 0.1f, resting.y + 0.1f};
  node->runAction(engine::sequence(engine::delay(delay), scaleCycles(squeezed, resting, 0.5, count),
                                   engine::delay(delay)));
}

}  // namespace gem
