// The loading screen: install defaults, the bar and the rise of Play, and
// the Play button on screens of other proportions.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/sprite.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "engine/widgets/progress_bar.hpp"
#include "menus/loading_screen.hpp"
#include "menus/main_screen.hpp"
#include "shell/stored_keys.hpp"
#include "tests/menus_start/menus_start_fixture.hpp"

namespace gem::testing {
namespace {

using engine::Vec2;

// Drives the loading screen by hand: a test builds it or runs it through the fixture, moves the
// headless clock with advance or frames, taps, and then reads the screen's nodes, the store and
// the recorded effects. Play's tag is the sign of an accepted tap, -1 before and 1 after. The
// fixture's scene links record an opening and leave the screen running, unless a test calls
// Link_Game_Scenes to reach the real main menu. Times add up from the moment the scene is run.
constexpr std::size_t kFirstRunKeys = 53;
// 34 levels times 25 kinds make 850 shape counters; the remaining key is the gate that stops a
// second installation.
constexpr std::size_t kInstallKeys = 851;

// The scene is created but not run, so a frame count of zero places the writing inside
// createScene.
TEST_F(MenusStartTest, AFreshInstallationGetsItsInstallKeysBeforeTheFirstFrame) {
  engine::SettingsStore& store = game->store();
  ASSERT_EQ(store.entries().size(), kFirstRunKeys);
  auto scene = Loading_Screen::createScene(game->context());
  EXPECT_EQ(game->director().frameCount(), 0u);
  EXPECT_EQ(store.entries().size(), kFirstRunKeys + kInstallKeys);
  EXPECT_TRUE(store.getBool(keys::Install_Defalut_Value));
  const std::vector<engine::StoreEntry> written = store.entries();
  for (int level = 1; level <= 34; ++level) {
    for (int kind = 1; kind <= 25; ++kind) {
      // Searches the entries themselves, so the key has to be present, whatever value it holds.
      const auto entry = std::find_if(written.begin(), written.end(),
                                      [&](const auto& e) { return e.key == keys::Shape_Counter(level, kind); });
      ASSERT_NE(entry, written.end()) << level << ", " << kind;
    }
  }
  // Everything written is durable: another store on the same file sees it.
  EXPECT_EQ(engine::SettingsStore(store.file()).entries().size(), kFirstRunKeys + kInstallKeys);
  // The pictures cached while the nodes were made were dropped first.
  EXPECT_EQ(game->context().textures.size(), 0u);

  // The next build finds the gate set and writes nothing: play progress stays.
  store.setInt(keys::Shape_Counter(3, 4), 7);
  store.flush();
  scene = Loading_Screen::createScene(game->context());
  // The entry count alone could not show this, since writing a default over an existing key leaves
  // the count unchanged.
  EXPECT_EQ(store.getInt(keys::Shape_Counter(3, 4)), 7);
  EXPECT_EQ(store.entries().size(), kFirstRunKeys + kInstallKeys);
  // Pictures cached by this build stay, unlike after the first one, so dropping them goes with the
  // installing path.
  EXPECT_GT(game->context().textures.size(), 0u);
}

TEST_F(MenusStartTest, TheBarFillsInThreeSecondsThenPlayRisesOntoItsSparkle) {
  Loading_Screen* screen = run<Loading_Screen>();
  // Half of the three seconds gives 50 percent; the tolerance of one point allows for the clock
  // moving in whole frames.
  game->advance(1.5);
  EXPECT_NEAR(screen->progressBar()->percentage(), 50.0f, 1.0f);
  EXPECT_TRUE(screen->title()->hasRunningActions());
  EXPECT_FALSE(screen->playButton()->isVisible());

  // The total is now 3.05 seconds, just past the end of the fill, so the swap from bar to button
  // has happened.
  game->advance(1.55);
  EXPECT_EQ(screen->progressBar()->percentage(), 100.0f);
  EXPECT_FALSE(screen->progressFrame()->isVisible());
  EXPECT_FALSE(screen->title()->hasRunningActions());
  EXPECT_FLOAT_EQ(screen->title()->scaleX(), Item_Scale);
  EXPECT_FLOAT_EQ(screen->title()->scaleY(), Item_Scale);
  EXPECT_TRUE(screen->playButton()->isVisible());

  game->advance(0.3);
  EXPECT_EQ(screen->playButton()->position(), screen->playSparkle()->position());
  // The fixed point is checked as well, because button and sparkle could agree with each other and
  // both be misplaced.
  EXPECT_EQ(screen->playButton()->position(), (Vec2{320, 150}));
  EXPECT_TRUE(screen->playButton()->hasRunningActions());  // its endless pulse
}

TEST_F(MenusStartTest, PlayAnswersOnlyOnceItRisesAndThenOpensTheMainMenu) {
  // Has to follow the fixture's set-up, which installs the recording links that this call
  // replaces.
  Link_Game_Scenes();
  Loading_Screen* screen = run<Loading_Screen>();
  // The bar still needs half a second, so both taps below come before Play is shown.
  game->advance(2.5);
  game->tap({320, 150});  // where Play comes to rest
  game->tap({320, 1});
  EXPECT_EQ(effectsPlayed("Tap_Button.mp3"), 0);
  EXPECT_EQ(screen->playButton()->tag(), -1);

  while (!screen->playButton()->isVisible()) game->frames(1);
  game->frames(5);  // on its way up, already on the screen
  // These two guards prove that the tap lands during the rise, between the bottom edge and the
  // resting height of 150.
  ASSERT_GT(worldOf(screen->playButton()).y, 0.0f);
  ASSERT_LT(screen->playButton()->position().y, 150.0f);
  tapOn(screen->playButton());
  EXPECT_EQ(effectsPlayed("Tap_Button.mp3"), 1);
  EXPECT_EQ(screen->playButton()->tag(), 1);
  EXPECT_TRUE(screen->playSparkle()->isActive());
  // The tap is accepted at once, but the scene change follows a moment later, within the next 0.1
  // seconds.
  EXPECT_EQ(running<MainScreen>(), nullptr);
  game->advance(0.1);
  EXPECT_NE(running<MainScreen>(), nullptr);
  EXPECT_TRUE(game->director().isInTransition());
  game->advance(1.0);
  EXPECT_FALSE(game->director().isInTransition());
}

TEST_F(MenusStartTest, ASecondTapBeforeTheSceneChangeIsIgnored) {
  Loading_Screen* screen = run<Loading_Screen>();
  game->advance(3.5);
  tapOn(screen->playButton());
  tapOn(screen->playButton());
  // Longer than the delay between tap and scene change, so a second opening would have been
  // recorded by now.
  game->advance(0.2);
  EXPECT_EQ(effectsPlayed("Tap_Button.mp3"), 1);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].scene, "main menu");
  EXPECT_EQ(openings[0].fadeSeconds, 1.0);
}

// The Play button as drawn on the screen, in design points.
engine::Rect drawnRect(const engine::Node* node) {
  const engine::Size size = node->contentSize();
  // Starts from the node's own box at the origin and carries it through the scales and positions
  // of its parents, so the screen fit is included.
  return node->nodeToWorldTransform().apply(engine::Rect{0, 0, size.width, size.height});
}

struct ScreenCase {
  int width;
  int height;
};

class PlayOnOtherScreens : public MenusStartTest, public ::testing::WithParamInterface<ScreenCase> {};

// Taps just inside each corner and the centre of Play as drawn hit it; taps
// just outside each side miss. Each tap gets a fresh screen, since the
// first hit uses the button up.
TEST_P(PlayOnOtherScreens, ATapAnywhereOnPlayAsDrawnHitsIt) {
  // SetUp has already started a 640x1136 game; this replaces it with one of the tested size.
  startGame(GetParam().width, GetParam().height);
  constexpr float inset = 2.0f;
  constexpr float outside = 4.0f;
  const auto tapAt = [this](auto where) {
    Loading_Screen* screen = run<Loading_Screen>();
    game->advance(3.5);
    // Play keeps pulsing, so its rectangle is measured after the advance and right before the tap.
    const engine::Rect drawn = drawnRect(screen->playButton());
    const Vec2 point = where(drawn);
    game->tap(point);
    const bool hit = screen->playButton()->tag() == 1;
    // The result carries both positions, so a failed EXPECT_FALSE also reports where the tap went.
    return (hit ? ::testing::AssertionSuccess() : ::testing::AssertionFailure())
           << "drawn " << drawn << ", tapped " << point << (hit ? ": hit" : ": missed");
  };
  using R = const engine::Rect&;
  EXPECT_TRUE(tapAt([](R r) { return Vec2{r.minX() + inset, r.minY() + inset}; }));
  EXPECT_TRUE(tapAt([](R r) { return Vec2{r.maxX() - inset, r.minY() + inset}; }));
  EXPECT_TRUE(tapAt([](R r) { return Vec2{r.minX() + inset, r.maxY() - inset}; }));
  EXPECT_TRUE(tapAt([](R r) { return Vec2{r.maxX() - inset, r.maxY() - inset}; }));
  EXPECT_TRUE(tapAt([](R r) { return Vec2{r.midX(), r.midY()}; }));
  EXPECT_FALSE(tapAt([](R r) { return Vec2{r.minX() - outside, r.midY()}; }));
  EXPECT_FALSE(tapAt([](R r) { return Vec2{r.maxX() + outside, r.midY()}; }));
  EXPECT_FALSE(tapAt([](R r) { return Vec2{r.midX(), r.minY() - outside}; }));
  EXPECT_FALSE(tapAt([](R r) { return Vec2{r.midX(), r.maxY() + outside}; }));
}

// Width over height is about 0.46 and 0.75, one narrower and one wider than the 0.56 of 640x1136.
INSTANTIATE_TEST_SUITE_P(Screens, PlayOnOtherScreens, ::testing::Values(ScreenCase{1080, 2340}, ScreenCase{1536, 2048}),
                         [](const auto& testCase) {
                           // Gives names such as 1080x2340; GoogleTest wants letters, digits or
                           // underscores here.
                           return std::to_string(testCase.param.width) + "x" + std::to_string(testCase.param.height);
                         });

}  // namespace
}  // namespace gem::testing
