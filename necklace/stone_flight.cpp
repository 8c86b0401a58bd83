/*
 * Flies a stone as a temporary sprite that runs one action sequence and removes itself at the end.
 */
#include "necklace/stone_flight.hpp"

#include <utility>

#include "engine/core/actions.hpp"
#include "engine/core/context.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/texture_cache.hpp"

namespace gem {

namespace {

constexpr float kFlightHeight = 150.0f;
constexpr float kFlightStartScale = 0.3f;
constexpr float kFlightEndScale = 0.1f;

}  // namespace

void Fly_Stone(const engine::Context& ctx, engine::Node& parent, const std::string& picture, engine::Vec2 from,
               engine::Vec2 to, float rotation, std::function<void()> landed) {
  auto stone = engine::Sprite::create(ctx.textures.get(picture));
  stone->setScale(kFlightStartScale);
  stone->setPosition(from);
  // The parent owns the sprite from here on, so the action is started through the returned
  // pointer.
  engine::Sprite* flying = parent.addChild(std::move(stone));
  // The three spawned actions last equally long, so position, size and angle are all final when
  // landed runs. removeSelf must stay last, because it takes away the node that runs the sequence.
  flying->runAction(engine::sequence(
      engine::spawn(engine::jumpTo(Stone_Flight_Seconds, to, kFlightHeight, 1),
                    engine::scaleTo(Stone_Flight_Seconds, kFlightEndScale),
                    engine::rotateTo(Stone_Flight_Seconds, rotation)),
      engine::call(std::move(landed)), engine::removeSelf()));
}

}  // namespace gem
