// The desktop's --open-level: start-up opens the design itself instead of
// the usual first scene.

#include <gtest/gtest.h>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/platform/headless_platform.hpp"
#include "necklace/diamond_move.hpp"
#include "game/game_application.hpp"
#include "shell/game_state.hpp"
#include "tests/support/temporary_folder.hpp"
#include "tests/support/test_environment.hpp"

namespace gem::testing {
namespace {

TEST(StartLevel, StartUpOpensTheChosenDesignAsTheFirstScene) {
  // Declared first, the folder is destroyed last and outlives the application that writes into it.
  TemporaryFolder data;
  engine::HeadlessPlatform platform(640, 1136);
  GameApplication application(platform, {{resourceDir()}, data.path(), engine::AudioOutput::Recording});
  // The level has to be chosen before launch, which already puts the first scene in place.
  application.Open_Level_At_Start(18);
  ASSERT_TRUE(application.launch());
  engine::Scene* first = application.context().director.runningScene();
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(first->children().empty());
  EXPECT_NE(dynamic_cast<Diamond_Move*>(first->children().front().get()), nullptr);
  EXPECT_EQ(_Diamond_Level, 18);
  EXPECT_EQ(Selected_Level, 18);
  EXPECT_EQ(_Total_Diamond_Shape, 14);
  // These pointers are global and outlive the local application. Clearing them keeps later tests
  // in the same process from meeting nodes of a destroyed scene.
  DM_STN = nullptr;
  DM_Hand = nullptr;
}

}  // namespace
}  // namespace gem::testing
