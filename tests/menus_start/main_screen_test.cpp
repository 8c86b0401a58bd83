// The main menu: what building it sets, its entry effect, Play, the privacy
// button, the popups of its overlay and the way out of the app.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event_listener.hpp"
#include "engine/core/sprite.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "menus/main_screen.hpp"
#include "menus/setting_panel.hpp"
#include "shell/stored_keys.hpp"
#include "tests/menus_start/menus_start_fixture.hpp"

namespace gem::testing {
namespace {

using engine::Vec2;

constexpr const char* kPrivacyAddress = "https://gem-atelier.example/privacy.html";

TEST_F(MenusStartTest, BuildingSetsTheMenuContextMusicAndBanners) {
  // Both passes share one game, so the globals are set to wrong values again in each pass; the
  // expected ones can then come from the build alone.
  for (const bool musicOn : {true, false}) {
    SCOPED_TRACE(musicOn ? "music on" : "music off");
    game->store().setBool(keys::MusicOn, musicOn);
    Direction = 1;
    Selected_Level = 7;
    _Diamond_Level = 7;
    AD_SHOW = true;
    game->host().clearCalls();
    MainScreen* menu = run<MainScreen>();
    EXPECT_EQ(Direction, 4);
    EXPECT_EQ(Selected_Level, -1);
    EXPECT_EQ(_Diamond_Level, 0);
    EXPECT_FALSE(AD_SHOW);
    EXPECT_FLOAT_EQ(game->audio().musicVolume(), musicOn ? 0.05f : 0.0f);
    EXPECT_EQ(menu->overlay()->zOrder(), 3);
    EXPECT_EQ(menu->overlay()->buttonAnchor(), (Vec2{590, 970}));  // the main-menu layout
    // Title hidden and both buttons at scale zero is the starting state that the entry effect
    // works from.
    EXPECT_FALSE(menu->title()->isVisible());
    EXPECT_EQ(menu->playButton()->scaleX(), 0.0f);
    EXPECT_EQ(menu->privacyButton()->scaleX(), 0.0f);
  }
}

TEST_F(MenusStartTest, OnATallScreenTheLayerCarriesTheFitAndTheOverlayItsInverse) {
  startGame(1080, 2340);
  MainScreen* menu = run<MainScreen>();
  EXPECT_FLOAT_EQ(menu->scaleY(), Max_ScaleY);
  // The overlay is a child of the scaled layer; a product of 1 means that its own scale cancels
  // the layer's vertical fit.
  EXPECT_FLOAT_EQ(menu->overlay()->scaleY() * menu->scaleY(), 1.0f);
  // The title waits 1000 points above its resting height, which is 810 on the 640x1136 screen.
  EXPECT_FLOAT_EQ(menu->title()->position().y, Max_Gap_HEIGHT + 1810.0f);
  EXPECT_EQ(menu->privacyButton()->position(), (Vec2{50.0f - Max_Gap_WIDTH, Max_Gap_HEIGHT + 970.0f}));
}

TEST_F(MenusStartTest, TheEntryEffectDropsTheTitleThenRaisesPlayAndThePrivacyButton) {
  MainScreen* menu = run<MainScreen>();
  // The checks fall at 1.05, 2.05, 2.6, 3.05 and 3.35 seconds, each just after a step of the
  // effect should have begun or ended.
  game->advance(1.05);
  EXPECT_EQ(effectsPlayed("PanelIn.mp3"), 1);
  EXPECT_TRUE(menu->title()->isVisible());
  game->advance(1.0);
  EXPECT_NEAR(menu->title()->position().y, 810.0f, 0.5f);
  EXPECT_EQ(menu->playButton()->scaleX(), 0.0f);
  game->advance(0.55);
  EXPECT_EQ(effectsPlayed("Button_Scale.mp3"), 1);
  EXPECT_GT(menu->playButton()->scaleX(), 0.0f);
  EXPECT_EQ(menu->privacyButton()->scaleX(), 0.0f);
  game->advance(0.45);
  EXPECT_EQ(effectsPlayed("Button_Scale.mp3"), 2);
  // Compared with a tolerance because the pulse may already be moving the scale; the privacy
  // button, which comes to rest, is compared exactly below.
  EXPECT_NEAR(menu->playButton()->scaleX(), Item_Scale, 0.01f);
  game->advance(0.3);
  EXPECT_FLOAT_EQ(menu->privacyButton()->scaleX(), Item_Scale);
  EXPECT_FALSE(menu->privacyButton()->hasRunningActions());
  // The title keeps hopping and rocking, the Play button keeps pulsing.
  EXPECT_TRUE(menu->title()->hasRunningActions());
  EXPECT_TRUE(menu->playButton()->hasRunningActions());
}

TEST_F(MenusStartTest, PlayIsDeafForTheFirstThreeSecondsThenLeadsToTheLevelScreen) {
  MainScreen* menu = run<MainScreen>();
  game->advance(2.9);
  ASSERT_GT(menu->playButton()->scaleX(), 0.3f);  // drawn, but taps still locked out
  tapOn(menu->playButton());
  // Takes the clock to 3.4 seconds, past the lock, so a tap that was merely delayed would show up
  // here too.
  game->advance(0.5);
  EXPECT_EQ(effectsPlayed("Sparkle.mp3"), 0);
  EXPECT_EQ(menu->playButton()->tag(), -1);
  EXPECT_TRUE(openings.empty());

  tapOn(menu->playButton());
  EXPECT_EQ(effectsPlayed("Sparkle.mp3"), 1);
  EXPECT_EQ(menu->playButton()->tag(), 1);
  EXPECT_TRUE(menu->playSparkle()->isActive());
  // The whole listener is switched off by the accepted tap, which also shuts out the other buttons
  // it serves.
  EXPECT_FALSE(menu->touchListener()->isEnabled());
  EXPECT_TRUE(openings.empty());  // the bounce comes first
  game->advance(0.3);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].scene, "level screen");
  EXPECT_EQ(openings[0].fadeSeconds, 0.0);
}

TEST_F(MenusStartTest, TappingPlayTwiceStartsOneSceneChange) {
  MainScreen* menu = run<MainScreen>();
  game->advance(3.5);
  tapOn(menu->playButton());
  tapOn(menu->playButton());
  game->advance(0.5);
  // The recording link has left this menu running, so a third tap after the opening still reaches
  // the same button.
  tapOn(menu->playButton());
  game->advance(0.5);
  EXPECT_EQ(openings.size(), 1u);
  EXPECT_EQ(effectsPlayed("Sparkle.mp3"), 1);
}

TEST_F(MenusStartTest, WhileAPopupIsOpenPlayAndPrivacyIgnoreTaps) {
  Set_Privacy_Policy_Url(kPrivacyAddress);
  struct Case {
    const char* popup;
    bool byBackKey;  // the exit popup; else the gear's settings popup
  };
  // A fresh menu is run for each popup, so the second case does not inherit an open one.
  for (const Case& c : {Case{"settings popup", false}, Case{"exit popup", true}}) {
    SCOPED_TRACE(c.popup);
    MainScreen* menu = run<MainScreen>();
    game->advance(3.5);
    if (c.byBackKey) {
      game->pressBack();
    } else {
      tapOn(menu->overlay()->settingButton());
    }
    game->advance(1.0);
    // Without an open popup the ignored taps below would prove nothing, so the test stops here.
    ASSERT_TRUE(PopupOpen);
    tapOn(menu->playButton());
    tapOn(menu->privacyButton());
    // Longer than the bounce of either button, so a late opening or address would be seen.
    game->advance(1.0);
    EXPECT_EQ(menu->playButton()->tag(), -1);
    EXPECT_EQ(effectsPlayed("Sparkle.mp3"), 0);
    EXPECT_TRUE(openings.empty());
    EXPECT_TRUE(game->platform().openedUrls().empty());
  }
}

TEST_F(MenusStartTest, ThePrivacyButtonOpensTheAddressOncePerBounce) {
  Set_Privacy_Policy_Url(kPrivacyAddress);
  MainScreen* menu = run<MainScreen>();
  game->advance(3.5);
  tapOn(menu->privacyButton());
  EXPECT_EQ(effectsPlayed("Button_Press.mp3"), 1);
  EXPECT_TRUE(game->platform().openedUrls().empty());  // the bounce comes first
  // The second tap falls inside the first bounce and must add neither a sound nor an address.
  game->advance(0.1);
  tapOn(menu->privacyButton());
  game->advance(0.3);
  EXPECT_EQ(game->platform().openedUrls(), std::vector<std::string>{kPrivacyAddress});
  EXPECT_EQ(effectsPlayed("Button_Press.mp3"), 1);

  // Now 1.1 seconds after the first tap; unlike Play, this button can be used again.
  game->advance(0.7);  // the touch lock is over
  tapOn(menu->privacyButton());
  game->advance(0.4);
  EXPECT_EQ(game->platform().openedUrls().size(), 2u);
  EXPECT_TRUE(openings.empty());
}

TEST_F(MenusStartTest, BackOpensTheExitPopupAndYesEndsTheApp) {
  MainScreen* menu = run<MainScreen>();
  // Back is pressed well inside the three seconds in which Play ignores taps, and still works.
  game->advance(0.5);
  game->pressBack();
  game->advance(0.6);
  ASSERT_EQ(menu->overlay()->exitOpen(), 1);
  tapOn(menu->overlay()->yesButton());
  // Still running at 0.9 seconds and ended at 1.1, so the app closes about one second after Yes.
  game->advance(0.9);
  EXPECT_FALSE(game->director().hasEnded());
  game->advance(0.2);
  EXPECT_TRUE(game->director().hasEnded());
}

// The overlay's Home and Yes reach the main menu through this link.
TEST_F(MenusStartTest, TheLinkedMainMenuOpensWithTheFadeItIsGiven) {
  // Gives the fade a scene to leave; the link is then called directly, without a tap.
  run<MainScreen>();
  Link_Game_Scenes();
  Open_Main_Menu(game->context(), 1.0);
  game->frames(1);
  MainScreen* opened = running<MainScreen>();
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(game->director().isInTransition());
  game->advance(0.9);
  EXPECT_TRUE(game->director().isInTransition());
  game->advance(0.15);
  EXPECT_FALSE(game->director().isInTransition());
  // The same layer before and after the fade shows that the menu was opened once and not rebuilt.
  EXPECT_EQ(running<MainScreen>(), opened);
}

}  // namespace
}  // namespace gem::testing
