#pragma once
// The recurring effects of the scenes: a tapped button's bounce, a scale
// pulse for buttons and pieces, a jelly wobble for titles, and a one-shot falling-star burst with its
// sound. Each builds actions or nodes and hands them to the scene graph; the
// functions keep no state.
//
// The pulse and the wobble read the node's scales once, when called, and add
// their action to whatever else the node runs (stopping the node's actions
// ends them). A count of -1 passes through the engine's unsigned repeat as
// 4294967295 cycles, which is "without end" for any play session.

#include "engine/core/actions.hpp"
#include "engine/core/geometry.hpp"

namespace engine {
class Node;
struct Context;
}  // namespace engine

namespace gem {

// A tapped button's bounce: down to `resting - 0.1` and back, 0.15 s each.
engine::ActionPtr buttonBounce(float resting);

// Waits `delay`, then `count` times: shrinks both scales by 0.1 in 0.3 s and
// returns to the scales of the call in 0.3 s.
void Scale_In_out(engine::Node* node, float delay, int count);

// Waits `delay`, then `count` times: squeezes to (x - 0.1, y + 0.1) in 0.5 s
// and back in 0.5 s; then waits `delay` again.
void Jelly_effect(engine::Node* node, float delay, int count);

// Adds a stopped falling-star burst to `parent` at z-order `zOrder`; after
// `delay` it moves to `position`, starts from the beginning with its sound,
// and removes itself 1.0 s after its configured emission time. A burst
// described as emitting forever (duration -1) emits for
// kEndlessParticleSeconds instead and is then stopped, so that it still
// goes away: waiting "-1 + 1.0" would remove it the moment it starts.
inline constexpr double kEndlessParticleSeconds = 2.0;
void Particle(const engine::Context& context, engine::Node* parent, engine::Vec2 position, float delay,
              int zOrder);

}  // namespace gem
