#pragma once
// A stone's flight into its slot, the same whether the player places it or
// a finished design is played back: a jump from where it sets off,
// shrinking and turning to the slot's angle, then the landing and the
// flying stone's removal.

#include <functional>
#include <string>

#include "engine/core/geometry.hpp"

namespace engine {
class Node;
struct Context;
}  // namespace engine

namespace gem {

inline constexpr double Stone_Flight_Seconds = 0.3;

// Adds a stone of `picture` to `parent` at `from` and flies it to `to`
// (both in `parent`'s space), turning to `rotation`; `landed` runs as it
// arrives, just before the flying stone goes.
void Fly_Stone(const engine::Context& ctx, engine::Node& parent, const std::string& picture, engine::Vec2 from,
               engine::Vec2 to, float rotation, std::function<void()> landed);

}  // namespace gem
