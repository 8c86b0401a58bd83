// Choosing a level: which taps count, the hand-over with or without an ad,
// the list while a popup is open, and the scroll back to the last level.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/event_dispatcher.hpp"
#include "engine/services/log.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "menus/setting_panel.hpp"
#include "shell/stored_keys.hpp"
#include "tests/level_screen/level_screen_fixture.hpp"

namespace gem::testing {
namespace {

const char* const kSwappedOrder =
    "2,1,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,"
    "41,42,43,44,45,46,47,48";

class LevelChoiceTest : public LevelScreenTest {
 protected:
  int hostCallsNamed(const std::string& name) {
    int count = 0;
    for (const auto& call : game.host().calls()) count += call.name == name;
    return count;
  }

  int effectsPlayed(const std::string& file) {
    int count = 0;
    for (const auto& call : game.audio().callsOf(engine::AudioCallKind::PlayEffect)) count += call.file == file;
    return count;
  }
};

TEST_F(LevelChoiceTest, TwoQuickTapsOpenOnlyTheFirstChosenLevel) {
  hostOrder(kSwappedOrder);
  build();
  tapBox(1);  // shown at place 2
  game.advance(0.3);
  tapBox(2);
  EXPECT_TRUE(screen->selectBurst()->isActive());
  game.advance(0.8);
  EXPECT_TRUE(openings.empty()) << "the decoration scene opens one second after the press animation";
  game.advance(0.2);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].level, 1);
  EXPECT_EQ(Selected_Level, 1);
  EXPECT_EQ(_Diamond_Level, 1);
  EXPECT_EQ(Click_LVL, 2);
  EXPECT_EQ(effectsPlayed("Button_Press.mp3"), 1);
  EXPECT_FALSE(game.director().eventDispatcher().isEnabled());
  game.advance(5.0);
  EXPECT_EQ(openings.size(), 1u);
}

TEST_F(LevelChoiceTest, FadeDependsOnTheConnection) {
  struct Case {
    const char* name;
    void (*prepareHost)(host::TestHost&);
    double fade;
    const char* logLine;
    int interstitials;
  };
  const Case cases[] = {
      {"online", [](host::TestHost& h) { h.answer(host::methods::kIsConnectedToInternet, true); }, 0.0,
       "is connected: 1", 1},
      {"offline", [](host::TestHost& h) { h.answer(host::methods::kIsConnectedToInternet, false); }, 1.0,
       "is connected: 0", 0},
      {"no connectivity class", [](host::TestHost& h) { h.lackClass(host::methods::kConnectivityClass); }, 1.0,
       "is connected: 0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepareHost(game.host());
    build();
    game.director().eventDispatcher().setEnabled(true);
    game.host().clearCalls();
    openings.clear();
    engine::LogCapture log;
    tapBox(2);
    game.advance(1.5);
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].fadeSeconds, c.fade);
    EXPECT_TRUE(log.contains(c.logLine));
    EXPECT_EQ(hostCallsNamed("interstitialAd"), c.interstitials);
  }
}

TEST_F(LevelChoiceTest, AnOpenPopupStopsScrollingAndTaps) {
  build();
  screen->settingPanel()->Open_Setting_Popup();
  game.advance(1.0);
  ASSERT_TRUE(PopupOpen);
  const engine::Vec2 resting = screen->levelScroll()->innerContainerPosition();
  game.drag({320, 200}, {320, 700}, 0.3);
  game.advance(0.5);
  EXPECT_EQ(screen->levelScroll()->innerContainerPosition(), resting);
  EXPECT_FALSE(screen->levelScroll()->isEnabled());
  tapBox(1);
  game.advance(1.5);
  EXPECT_TRUE(openings.empty());
  EXPECT_EQ(Selected_Level, 0);

  screen->settingPanel()->Close_Setting_Popup();
  game.advance(1.0);
  ASSERT_FALSE(PopupOpen);
  EXPECT_TRUE(screen->levelScroll()->isEnabled());
  game.drag({320, 200}, {320, 700}, 0.3);
  EXPECT_NE(screen->levelScroll()->innerContainerPosition(), resting);
}

// Found by the monkey: the list lies under the settings popup and, being a
// one-at-a-time listener, took every tap before the overlay heard it, even
// while disabled; Close (and every other button of the popup) did nothing
// and Back is ignored while that popup is open, so nothing led out.
TEST_F(LevelChoiceTest, TheSettingsPopupOverTheListHearsItsButtons) {
  build();
  Setting_Panel& overlay = *screen->settingPanel();
  const auto centreOf = [](const engine::Node& node) {
    const engine::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
  };
  game.tap(centreOf(*overlay.settingButton()));
  game.advance(1.0);
  ASSERT_EQ(overlay.settingOpen(), 1);

  const bool soundWas = game.store().getBool(keys::SoundOn);
  game.tap(centreOf(*overlay.soundButton()));
  EXPECT_NE(game.store().getBool(keys::SoundOn), soundWas);
  game.tap(centreOf(*overlay.closeButton()));
  game.advance(1.0);
  EXPECT_EQ(overlay.settingOpen(), 0);
  EXPECT_FALSE(PopupOpen);
  tapBox(3);
  game.advance(1.5);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].level, 3);
}

TEST_F(LevelChoiceTest, FromTheMainScreenTheListStaysAtItsTop) {
  _Diamond_Level = 0;
  build();
  game.advance(1.0);
  const engine::ScrollView& list = *screen->levelScroll();
  EXPECT_EQ(list.innerContainerPosition(), (engine::Vec2{0, list.topEnd()}));
}

// Where the list comes to rest 0.5 s after the screen is built on the way
// back from a level.
enum class Rest { BoxInTheMiddle, AtTheTop, AtTheBottom };

struct Return_Case {
  int level;
  Rest rest;
};

// The box of the level just left comes to the middle of the screen, unless
// it lies in the first or the last row: the list then stops at its end
// instead of leaving an empty band above or below its boxes.
TEST_F(LevelChoiceTest, BackFromALevelItsBoxComesToTheMiddleAsFarAsTheListGoes) {
  hostOrder(kSwappedOrder);
  const Return_Case cases[] = {
      {2, Rest::AtTheTop},        // place 1, first row
      {1, Rest::AtTheTop},        // place 2, first row
      {3, Rest::BoxInTheMiddle},  // second row
      {37, Rest::BoxInTheMiddle},
      {46, Rest::BoxInTheMiddle},  // the row before the last
      {47, Rest::AtTheBottom},     // last row
      {48, Rest::AtTheBottom},
  };
  for (const Return_Case& back : cases) {
    SCOPED_TRACE(back.level);
    _Diamond_Level = back.level;
    build();  // 0.1 s
    game.advance(0.3);
    const engine::ScrollView& list = *screen->levelScroll();
    EXPECT_EQ(list.innerContainerPosition().y, list.topEnd());
    game.advance(0.2);
    const float y = list.innerContainerPosition().y;
    switch (back.rest) {
      case Rest::BoxInTheMiddle: EXPECT_FLOAT_EQ(boxOnScreen(back.level).y, 568.0f); break;
      case Rest::AtTheTop: EXPECT_EQ(y, list.topEnd()); break;
      case Rest::AtTheBottom: EXPECT_EQ(y, list.bottomEnd()); break;
    }
  }
}

}  // namespace
}  // namespace gem::testing
