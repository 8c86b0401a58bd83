#pragma once
// The tutorial hand: a pointing hand that glides along four points to teach
// the filling gesture. The necklace scene adds it at z-order 3 and keeps it
// in DM_Hand.
//
// Hidden sprites are parked far off screen at kParkedPosition rather than
// removed. Only the hand is ever shown; the ring, the second ring and the
// arrow stay as built and their hide operations only park them again.

#include <memory>

#include "engine/core/geometry.hpp"
#include "engine/core/layer.hpp"

namespace engine {
class Sprite;
struct Context;
}  // namespace engine

namespace gem {

class Hand_Indication : public engine::Layer {
 public:
  static constexpr engine::Vec2 kParkedPosition{10000.0f, 10000.0f};
  // One glide: 0.1 s rest at p1, three 0.8 s moves, a 0.8 s fade at p4.
  static constexpr double kCycleSeconds = 0.1 + 3 * 0.8 + 0.8;

  explicit Hand_Indication(const engine::Context& context);
  static std::unique_ptr<Hand_Indication> create(const engine::Context& context);

  // Restarts the glide: parks the hand transparent with the given rotation
  // (degrees) and scale, waits `delay`, places it at p1 and runs `count`
  // cycles p1 -> p2 -> p3 -> p4 (count taken unsigned), then parks it.
  void FourMove(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4, int rotation, float delay,
                float scale, int count);
  void HideHand();
  void HideRound1();
  void HideRound2();
  void HideArrow1();

  engine::Sprite* hand() const { return hand_; }
  engine::Sprite* ring() const { return ring_; }
  engine::Sprite* secondRing() const { return secondRing_; }
  engine::Sprite* arrow() const { return arrow_; }

 private:
  engine::Sprite* hand_ = nullptr;
  engine::Sprite* ring_ = nullptr;
  engine::Sprite* secondRing_ = nullptr;
  engine::Sprite* arrow_ = nullptr;
};

}  // namespace gem
