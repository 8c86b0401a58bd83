// The level screen decodes its pictures in one batch before it builds: the
// batch must name every picture the screen and its overlay load, or the
// ones it leaves out are decoded one after the other on the way.
#include <gtest/gtest.h>

#include "engine/core/context.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "shell/resource_names.hpp"
#include "tests/level_screen/level_screen_fixture.hpp"

namespace gem::testing {
namespace {

using LevelPicturesTest = LevelScreenTest;

TEST_F(LevelPicturesTest, BuildingLoadsNoPictureBeyondTheBatchAndTheBurst) {
  engine::TextureCache& textures = game.context().textures;
  textures.removeAll();
  textures.preload(LevelScreen::Pictures());
  // The selection burst's picture is named by its particle description.
  const auto burst = engine::ParticleSystem::create(game.context(), resources::Tool_Complete_3);
  const std::size_t cachedBefore = textures.size();

  build();

  EXPECT_EQ(textures.size(), cachedBefore);
  for (const std::string& name : LevelScreen::Pictures()) {
    const engine::TextureFrame picture = textures.get(name);
    EXPECT_FALSE(picture.missing) << name;
  }
}

}  // namespace
}  // namespace gem::testing
