// The behaviour-test stage itself: touches land where the design says, on
// any screen shape, and a second game reads what the first one saved.
#include "tests/support/headless_game.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event_listener.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/touch.hpp"
#include "tests/support/temporary_folder.hpp"

namespace gem::testing {
namespace {

struct TouchProbe {
  std::vector<engine::Vec2> began;
  std::vector<engine::Vec2> ended;
};

void listen(HeadlessGame& game, TouchProbe& probe) {
  auto scene = engine::Scene::create();
  auto listener = std::make_unique<engine::TouchOneByOneListener>();
  listener->onBegan = [&probe](const engine::Touch& touch) {
    probe.began.push_back(touch.location());
    return true;
  };
  listener->onEnded = [&probe](const engine::Touch& touch) { probe.ended.push_back(touch.location()); };
  scene->addListener(std::move(listener));
  game.director().runWithScene(std::move(scene));
}

void expectNear(engine::Vec2 actual, engine::Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.6f) << actual;
  EXPECT_NEAR(actual.y, expected.y, 0.6f) << actual;
}

TEST(HeadlessGame, TouchesArriveInDesignPointsOnEveryScreenShape) {
  for (const auto& [width, height] : {std::pair{640, 1136}, std::pair{1080, 2340}, std::pair{1536, 2048}}) {
    HeadlessGame game({width, height, {}});
    TouchProbe probe;
    listen(game, probe);
    game.tap({100, 1000});
    ASSERT_EQ(probe.began.size(), 1u) << width << "x" << height;
    expectNear(probe.began[0], {100, 1000});
    ASSERT_EQ(probe.ended.size(), 1u);
  }
}

TEST(HeadlessGame, AdvanceRunsWholeFramesOfGameTime) {
  HeadlessGame game;
  game.director().runWithScene(engine::Scene::create());
  game.advance(2.0);
  EXPECT_EQ(game.director().frameCount(), 120u);
}

TEST(HeadlessGame, ASecondGameOnTheSameFolderReadsTheSavedStore) {
  // A folder of its own: two runs of this suite may play side by side.
  const TemporaryFolder folder;
  {
    HeadlessGame first({640, 1136, folder.path()});
    first.store().setInt("HINT_COUNTER", 3);
    first.store().flush();
  }
  HeadlessGame second({640, 1136, folder.path()});
  EXPECT_EQ(second.store().getInt("HINT_COUNTER"), 3);
}

}  // namespace
}  // namespace gem::testing
