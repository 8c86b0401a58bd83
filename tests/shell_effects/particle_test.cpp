// The falling-star burst: stopped until its delay has passed, then at its
// place with its sound, and gone 1.0 s after its emission time.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/sprite.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "engine/services/file_system.hpp"
#include "shell/effects.hpp"
#include "tests/support/test_environment.hpp"
#include "tests/shell_effects/stage.hpp"

namespace gem::testing {
namespace {

using engine::Vec2;

class ParticleTest : public EffectStage {
 protected:
  // Finds the first particle system among the node's children, or null when there is none. The
  // tests use it both to get hold of a new burst and to see that it has removed itself.
  engine::ParticleSystem* burst() const {
    for (const auto& child : node->children()) {
      if (auto* system = dynamic_cast<engine::ParticleSystem*>(child.get())) return system;
    }
    return nullptr;
  }
  int starSounds() {
    int count = 0;
    for (const auto& call : game.audio().callsOf(engine::AudioCallKind::PlayEffect)) {
      // The comparison adds 1 for a match and 0 otherwise.
      count += call.file == "View_Done_Particle.mp3";
    }
    return count;
  }
};

// With a delay of 0.2 s, the checks at 0.15 s and 0.25 s lie just before and just after the start.
// Position, sound and particles must all wait for the delay.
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
  // Read while the system still exists; once it may have removed itself, only burst() is asked and
  // the pointer is not followed.
  const double lifetime = system->duration() + 1.0;
  // The burst is 0.05 s old by now, so this stops 0.05 s before its end and the next advance goes
  // 0.05 s beyond it.
  game.advance(lifetime - 0.1);
  EXPECT_EQ(burst(), system);
  game.advance(0.1);
  EXPECT_EQ(burst(), nullptr);
  EXPECT_EQ(starSounds(), 1);
}

// A falling-star description that emits until stopped, found before the
// game's own one.
class EndlessParticleTest : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    const std::filesystem::path folder = game.writableDirectory() / "endless";
    std::filesystem::create_directories(folder);
    std::ifstream original(std::filesystem::path(resourceDir()) / "fallingstar.plist");
    std::stringstream text;
    text << original.rdbuf();
    std::string description = text.str();
    const std::string finite = "<key>duration</key>\n\t\t<real>1.0000</real>";
    const auto at = description.find(finite);
    // Without this check a changed description would keep its finite duration, and the test would
    // not be about an endless burst.
    ASSERT_NE(at, std::string::npos) << "the falling-star description changed its duration";
    description.replace(at, finite.size(), "<key>duration</key><real>-1</real>");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(folder / "fallingstar.plist") << description;
    // The edited folder comes first in the search order; names it lacks are still found in the
    // game's resources.
    files = std::make_unique<engine::FileSystem>(std::vector<std::filesystem::path>{folder, resourceDir()},
                                                 game.writableDirectory());
  }

  // Only the file system differs from the game's context, so frames and sounds still go through
  // the game. SetUp must have filled files before this is called.
  engine::Context endlessContext() const {
    const engine::Context& c = game.context();
    return {c.platform, c.director, *files, c.textures, c.fonts, c.audio, c.store};
  }

  std::unique_ptr<engine::FileSystem> files;
};

TEST_F(EndlessParticleTest, EndlessBurstStillEnds) {
  Particle(endlessContext(), node, {100, 100}, 0.0f, 0);
  engine::ParticleSystem* system = burst();
  ASSERT_NE(system, nullptr);
  ASSERT_TRUE(system->emitsForever());
  game.advance(0.5);
  EXPECT_GT(system->particleCount(), 0u);
  // Together with the 0.5 s above this makes kEndlessParticleSeconds + 0.9, which is 0.1 s before
  // the removal; the next 0.2 s pass it by 0.1 s.
  game.advance(kEndlessParticleSeconds + 1.0 - 0.6);
  EXPECT_EQ(burst(), system);
  game.advance(0.2);
  EXPECT_EQ(burst(), nullptr);
}

}  // namespace
}  // namespace gem::testing
