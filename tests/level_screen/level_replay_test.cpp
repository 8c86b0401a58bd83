// The replay button of the level screen: only a finished design's box has
// one, and a tap on it plays that design back instead of choosing it.

#include <gtest/gtest.h>

#include "engine/core/director.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/button.hpp"
#include "necklace/design_replay.hpp"
#include "necklace/level_data.hpp"
#include "shell/stored_keys.hpp"
#include "tests/level_screen/level_screen_fixture.hpp"

namespace gem::testing {
namespace {

class LevelReplayButton : public LevelScreenTest {
 protected:
  void storeFilled(int level, int filled) {
    game.store().setInt(keys::View_Done_Counter(level), filled);
    game.store().flush();
  }
  int slotsOf(int level) { return Total_Diamond_return(game.context().files, level); }
};

TEST_F(LevelReplayButton, OnlyAFinishedDesignsBoxHasOne) {
  storeFilled(2, slotsOf(2));
  storeFilled(3, slotsOf(3) - 1);
  storeFilled(4, slotsOf(4) + 3);  // more than it has: finished all the same
  build();
  const struct {
    int level;
    bool hasButton;
  } cases[] = {{1, false}, {2, true}, {3, false}, {4, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(screen->levelBox(c.level).replayButton != nullptr, c.hasButton) << "level " << c.level;
  }
}

TEST_F(LevelReplayButton, ATapPlaysTheDesignBackAndDoesNotChooseIt) {
  storeFilled(1, slotsOf(1));
  build();
  game.advance(0.6);  // the list has scrolled to its start
  const engine::Button* button = screen->levelBox(1).replayButton;
  ASSERT_NE(button, nullptr);
  game.tap(button->parent()->convertToWorldSpace(button->position()));
  game.advance(0.6);
  EXPECT_TRUE(openings.empty());
  engine::Scene* running = game.director().runningScene();
  ASSERT_NE(running, nullptr);
  ASSERT_FALSE(running->children().empty());
  const auto* replay = dynamic_cast<const Design_Replay*>(running->children().front().get());
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(replay->shownLevel(), 1);
}

}  // namespace
}  // namespace gem::testing
