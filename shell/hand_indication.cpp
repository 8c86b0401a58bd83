/*
 * Creates four indicator sprites hidden and parked, and animates the hand through a repeated glide
 * over four points. The layer owns the sprites as children, and the members are plain pointers to
 * them. A new glide and the hide calls for the hand and the rings go through the same parking
 * step, which ends whatever was running first.
 */
#include "shell/hand_indication.hpp"

#include <cstdint>

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/texture_cache.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"

namespace gem {

namespace {

// Stops everything the sprite runs, makes it transparent and parks it.
void parkTransparent(engine::Sprite* sprite) {
  // Stopping comes first: an action still running would go on changing the opacity and position
  // set below.
  sprite->stopAllActions();
  sprite->setOpacity(0);
  sprite->setPosition(Hand_Indication::kParkedPosition);
}

}  // namespace

Hand_Indication::Hand_Indication(const engine::Context& context) {
  const auto picture = [&](std::string_view name) {
    return engine::Sprite::create(context.textures.get(name));
  };
  hand_ = addChild(picture(resources::Hand_indication));
  // The hand has no size until FourMove gives it a scale.
  hand_->setScale(0.0f);
  hand_->setAnchorPoint({0.6f, 1.0f});
  hand_->setOpacity(0);

  ring_ = addChild(picture(resources::Round_Indication));
  ring_->setScale(Item_Scale);
  ring_->setOpacity(0);

  secondRing_ = addChild(engine::Sprite::create());
  secondRing_->setScale(0.0f);
  secondRing_->setOpacity(0);

  arrow_ = addChild(picture(resources::Arrow_Indication));
  arrow_->setAnchorPoint({0.5f, 0.0f});
  // The arrow is hidden by visibility and not by opacity, which is why HideArrow1 does not use
  // parkTransparent.
  arrow_->setVisible(false);

  for (engine::Sprite* sprite : {hand_, ring_, secondRing_, arrow_}) sprite->setPosition(kParkedPosition);
}

std::unique_ptr<Hand_Indication> Hand_Indication::create(const engine::Context& context) {
  return std::make_unique<Hand_Indication>(context);
}

void Hand_Indication::FourMove(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4, int rotation,
                               float delay, float scale, int count) {
  using namespace engine;
  parkTransparent(hand_);
  hand_->setRotation(static_cast<float>(rotation));
  hand_->setScale(scale);
  // The hand already stands at p1, so the 0.1 s move is a rest. The last move returns it there
  // while it is transparent, so the jump from p4 is not seen. Keep these times in step with
  // kCycleSeconds.
  auto glide = sequence(fadeTo(0.0, 255), moveTo(0.1, p1), moveTo(0.8, p2), moveTo(0.8, p3), moveTo(0.8, p4),
                        fadeTo(0.8, 0), moveTo(0.0, p1));
  // engine::delay is qualified because the parameter `delay` hides the name. With delay 1 and
  // count 2 the hand is parked after 1 + 2 x 3.3 = 7.6 s.
  hand_->runAction(sequence(engine::delay(delay), moveTo(0.0, p1),
                            repeat(std::move(glide), static_cast<std::uint32_t>(count)), fadeTo(0.0, 0),
                            moveTo(0.0, kParkedPosition)));
}

void Hand_Indication::HideHand() { parkTransparent(hand_); }
void Hand_Indication::HideRound1() { parkTransparent(ring_); }
void Hand_Indication::HideRound2() { parkTransparent(secondRing_); }

void Hand_Indication::HideArrow1() {
  arrow_->stopAllActions();
  arrow_->setVisible(false);
  arrow_->setPosition(kParkedPosition);
}

}  // namespace gem
