// The falling-star burst: stopped until its delay has passed, then at its
// place with its sound, and gone 1.0 s after its emission time.

#include <gtest/gtest.h>

#include "engine/core/sprite.hpp"
#include "engine/widgets/particle_system.hpp"
#include "shell/effects.hpp"
#include "tests/shell_effects/stage.hpp"

namespace gem::testing {
namespace {

using engine::Vec2;

class ParticleTest : public EffectStage {
 protected:
  engine::ParticleSystem* burst() const {
    for (const auto& child : node->children()) {
      if (auto* system = dynamic_cast<engine::ParticleSystem*>(child.get())) return system;
    }
    return nullptr;
  }
  int starSounds() {
    int count = 0;
    for (const auto& call : game.audio().callsOf(engine::AudioCallKind::PlayEffect)) {
      count += call.file == "View_Done_Particle.mp3";
    }
    return count;
  }
};

TEST_F(ParticleTest, BurstsAfterItsDelayAndRemovesItself) {
  Particle(game.context(), node, {320, 600}, 0.2f, 7);
  engine::ParticleSystem* system = burst();
  ASSERT_NE(system, nullptr);
  ASSERT_TRUE(system->hasDescription());
  ASSERT_FALSE(system->emitsForever());
  EXPECT_EQ(system->zOrder(), 7);
  game.advance(0.15);
  EXPECT_EQ(system->particleCount(), 0u);
  EXPECT_EQ(starSounds(), 0);
  EXPECT_NE(system->position(), (Vec2{320, 600}));
  game.advance(0.1);
  EXPECT_EQ(system->position(), (Vec2{320, 600}));
  EXPECT_EQ(starSounds(), 1);
  EXPECT_GT(system->particleCount(), 0u);
  const double lifetime = system->duration() + 1.0;
  game.advance(lifetime - 0.1);
  EXPECT_EQ(burst(), system);
  game.advance(0.1);
  EXPECT_EQ(burst(), nullptr);
  EXPECT_EQ(starSounds(), 1);
}

}  // namespace
}  // namespace gem::testing
