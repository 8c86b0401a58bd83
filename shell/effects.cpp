/*
 * Builds short scale animations and a one-shot particle burst from engine actions. The pulse and
 * the wobble share one squeeze-and-return cycle and differ in direction, timing and closing wait.
 * They start their action on the node at once, while the bounce is only returned for the caller to
 * run.
 */
#include "shell/effects.hpp"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/actions.hpp"
#include "engine/core/node.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "shell/resource_names.hpp"

namespace gem {

namespace {

constexpr double kBounceHalf = 0.15;

// The engine's repeat takes its count unsigned: -1 becomes 4294967295.
std::uint32_t repetitions(int count) { return static_cast<std::uint32_t>(count); }

// `count` cycles of: scale to `squeezed` in `half` s, back to `resting` in `half` s.
engine::ActionPtr scaleCycles(engine::Vec2 squeezed, engine::Vec2 resting, double half, int count) {
  // Each cycle ends at the resting scale, so a finished run leaves the node as it began. With half
  // 0.3 and count 2 this takes 4 x 0.3 = 1.2 s.
  return engine::repeat(engine::sequence(engine::scaleTo(half, squeezed.x, squeezed.y),
                                         engine::scaleTo(half, resting.x, resting.y)),
                        repetitions(count));
}

}  // namespace

// The caller passes the resting scale instead of having it read from the node, so a tap during a
// bounce still ends at the right size. For 0.6 the path is 0.5, then 0.6.
engine::ActionPtr buttonBounce(float resting) {
  return engine::sequence(engine::scaleTo(kBounceHalf, resting - 0.1f), engine::scaleTo(kBounceHalf, resting));
}

void Scale_In_out(engine::Node* node, float delay, int count) {
  // Whatever scale the node has now becomes the one each pulse returns to, so call this while the
  // node is at rest.
  const engine::Vec2 resting{node->scaleX(), node->scaleY()};
  const engine::Vec2 squeezed{resting.x - 0.1f, resting.y - 0.1f};
  node->runAction(engine::sequence(engine::delay(delay), scaleCycles(squeezed, resting, 0.3, count)));
}

void Jelly_effect(engine::Node* node, float delay, int count) {
  const engine::Vec2 resting{node->scaleX(), node->scaleY()};
  const engine::Vec2 squeezed{resting.x - 0.1f, resting.y + 0.1f};
  // The closing wait changes no scale, it only keeps the action running longer: delay 1 and count
  // 2 give 1 + 2 + 1 = 4 s.
  node->runAction(engine::sequence(engine::delay(delay), scaleCycles(squeezed, resting, 0.5, count),
                                   engine::delay(delay)));
}

void Particle(const engine::Context& context, engine::Node* parent, engine::Vec2 position, float delay,
              int zOrder) {
  using namespace engine;
  auto made = ParticleSystem::create(context, resources::fallingstar);
  made->setScale(1.0f);
  // Stopped before it joins the scene, so that it does not emit during the delay.
  made->stopSystem();
  ParticleSystem* burst = parent->addChild(std::move(made), zOrder);
  const double emission = burst->emitsForever() ? kEndlessParticleSeconds : burst->duration();
  AudioPlayer& audio = context.audio;
  // The action runs on the burst itself, so the captured pointer is used only while the burst
  // exists. The audio player is held by reference and must outlive the action. Removal has to stay
  // last, as it takes away the node that runs the sequence.
  burst->runAction(sequence(engine::delay(delay), moveTo(0.0, position), call([burst, &audio] {
                              burst->resetSystem();
                              audio.playEffect(std::string(resources::View_Done_Particle));
                            }),
                            engine::delay(emission), call([burst] { burst->stopSystem(); }), engine::delay(1.0),
                            removeSelf()));
}

}  // namespace gem
