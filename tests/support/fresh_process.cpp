/*
 * Returns the game's globals to their starting values before each test, through a GoogleTest
 * listener registered during static initialisation.
 */
#include "tests/support/fresh_process.hpp"

#include <gtest/gtest.h>

#include "engine/widgets/particles/particle_seed.hpp"
#include "shell/game_state.hpp"
#include "shell/privacy_policy.hpp"
#include "shell/scene_links.hpp"

namespace gem::testing {
namespace {

class FreshProcess final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { resetProcessState(); }
};

// GoogleTest owns the listener from here on.
[[maybe_unused]] const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess);
  // The value is unused; the constant exists so that its initialiser runs.
  return true;
}();

}  // namespace

// A test that needs an opener or the address sets it after this.
void resetProcessState() {
  Reset_Game_State();
  Main_Menu_Opener = nullptr;
  Level_Screen_Opener = nullptr;
  Necklace_Scene_Opener = nullptr;
  Set_Privacy_Policy_Url("");
  engine::setParticleSeed(0);
}

}  // namespace gem::testing
