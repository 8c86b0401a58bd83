// The settings overlay on its three hosts: layout, the banner timer, the
// settings popup's buttons, the Back key and the exit popup.

#include <gtest/gtest.h>

#include "engine/core/event_listener.hpp"
#include "engine/services/log.hpp"
#include "tests/menus/overlay_fixture.hpp"

namespace gem::testing {
namespace {

using engine::Vec2;

TEST_F(OverlayTest, TopButtonsFollowDirectionAndScreenGaps) {
  // Both gaps are set before the first build and have fractions, yet whole positions are expected.
  Max_Gap_WIDTH = 10.7f;
  Max_Gap_HEIGHT = 20.9f;
  build(kMainMenu);
  EXPECT_EQ(panel->settingButton()->position(), (Vec2{600, 990}));
  // In the main menu the second button sits 100 below the gear; in a level it sits 100 to its
  // right.
  EXPECT_EQ(panel->previousButton()->position(), (Vec2{600, 890}));
  build(kLevel);
  EXPECT_EQ(panel->settingButton()->position(), (Vec2{39, 990}));
  EXPECT_EQ(panel->previousButton()->position(), (Vec2{139, 990}));
}

TEST_F(OverlayTest, WhatShowsDependsOnThePlace) {
  struct Case {
    Place place;
    bool previous, home, resume;
    float homeX;
  };
  // Home moves to x = 478 only on the level screen, where it shows without previous and resume. In
  // the main menu it is hidden but still placed at 340.
  for (const Case& c : {Case{kMainMenu, false, false, false, 340}, Case{kLevelScreen, false, true, false, 478},
                        Case{kLevel, true, true, true, 340}}) {
    SCOPED_TRACE(c.place.name);
    build(c.place);
    EXPECT_EQ(panel->previousButton()->isVisible(), c.previous);
    EXPECT_EQ(panel->homeButton()->isVisible(), c.home);
    EXPECT_EQ(panel->resumeButton()->isVisible(), c.resume);
    EXPECT_EQ(panel->homeButton()->position().x, c.homeX);
    EXPECT_TRUE(panel->soundButton()->isVisible());
    EXPECT_TRUE(panel->musicButton()->isVisible());
    EXPECT_TRUE(panel->closeButton()->isVisible());
  }
}

TEST_F(OverlayTest, TopBannerIsRequestedTwoSecondsAfterBuildingInALevel) {
  build(kLevel);
  // The two waits close in on the two seconds from both sides: nothing after 1.9 s, one request
  // after 2.05 s.
  game.advance(1.9);
  EXPECT_EQ(hostCallsNamed("bannerAdTop"), 0);
  game.advance(0.15);
  EXPECT_EQ(hostCallsNamed("bannerAdTop"), 1);
}

TEST_F(OverlayTest, OutsideALevelTheTimerHidesTheBanner) {
  for (const Place& place : {kMainMenu, kLevelScreen}) {
    SCOPED_TRACE(place.name);
    build(place);
    game.advance(2.05);
    EXPECT_EQ(hostCallsNamed("bannerAdTop"), 0);
    // build() clears the recorded calls after its one frame, so the single hideBanner counted here
    // comes from the wait that follows.
    EXPECT_EQ(hostCallsNamed("hideBanner"), 1);
  }
}

TEST_F(OverlayTest, SettingsPopupSwapsTheTopBannerForTheRectangleAndBack) {
  build(kLevel);
  // Waiting past the two-second timer puts the first banner request before clearCalls, so the list
  // below holds only what opening the popup asks for.
  game.advance(2.5);
  game.host().clearCalls();
  openSettings();
  EXPECT_EQ(panel->settingOpen(), 1);
  EXPECT_TRUE(PopupOpen);
  EXPECT_FLOAT_EQ(panel->settingPopup()->scaleX(), Item_Scale);
  EXPECT_EQ(panel->settingShade()->opacity(), 200);
  // The whole list is compared, so the order matters and an additional host call would fail the
  // test too.
  EXPECT_EQ(game.host().describedCalls(),
            (std::vector<std::string>{"AdBridge.rectangleBannerHide()", "AdBridge.hideBanner()",
                                      "AdBridge.showRectangleBanner(5)", "AdBridge.hideBanner()"}));
  game.host().clearCalls();
  tapOn(panel->closeButton());
  // The rectangle goes with the tap itself, before the popup has finished closing.
  EXPECT_EQ(hostCallsNamed("rectangleBannerHide"), 1);
  game.advance(1.0);
  EXPECT_FALSE(PopupOpen);
  EXPECT_EQ(panel->settingPopup()->scaleX(), 0.0f);
  // Closing starts a new two-second wait: 1.0 + 0.85 = 1.85 s after the tap there is no top banner
  // yet, and 0.2 s later there is one.
  game.advance(0.85);
  EXPECT_EQ(hostCallsNamed("bannerAdTop"), 0);
  game.advance(0.2);
  EXPECT_EQ(hostCallsNamed("bannerAdTop"), 1);
}

TEST_F(OverlayTest, APopupWithinTheFirstTwoSecondsCancelsTheBannerTimer) {
  build(kLevel);
  game.advance(0.5);
  openSettings();
  // By now 0.5 + 1.0 + 2.0 = 3.5 s have passed since building, well beyond the timer's two
  // seconds, so a missing request means that opening the popup stopped it.
  game.advance(2.0);
  EXPECT_EQ(hostCallsNamed("bannerAdTop"), 0);
  tapOn(panel->closeButton());
  // The wait after closing is a full two seconds again, not the 1.5 s that were left when the
  // popup opened.
  game.advance(1.9);
  EXPECT_EQ(hostCallsNamed("bannerAdTop"), 0);
  game.advance(0.2);
  EXPECT_EQ(hostCallsNamed("bannerAdTop"), 1);
}

TEST_F(OverlayTest, TheGearOpensOnceAndTouchesWaitForItsBounce) {
  build(kLevel);
  tapOn(panel->settingButton());
  game.advance(0.1);
  // This second tap comes while the popup is still opening and must not start it again, hence the
  // single PanelIn.mp3 below.
  tapOn(panel->settingButton());
  game.advance(0.3);
  // The shade has re-enabled touches, but the gear still bounces (0.3 s)
  // and waits (0.33 s): a tap on close is ignored as a whole.
  tapOn(panel->closeButton());
  EXPECT_EQ(effectsPlayed("PanelIn.mp3"), 1);
  EXPECT_EQ(effectsPlayed("PanelOut.mp3"), 0);
  // About 0.7 s after the first tap the gear has finished both its bounce and its wait, so the
  // same tap on close now works.
  game.advance(0.3);
  tapOn(panel->closeButton());
  EXPECT_EQ(effectsPlayed("PanelOut.mp3"), 1);
}

TEST_F(OverlayTest, MainMenuPopupHasNoHomeButton) {
  build(kMainMenu);
  openSettings();
  // The tap lands where the hidden button is placed, so this checks that an invisible button takes
  // no taps.
  tapOn(panel->homeButton());
  // Long enough for a working Home button to have left, which takes less than 1.4 s in the level
  // screen's test below.
  game.advance(2.5);
  EXPECT_TRUE(openings.empty());
  EXPECT_EQ(effectsPlayed("Button_Press.mp3"), 0);
  EXPECT_EQ(panel->settingOpen(), 1);
}

TEST_F(OverlayTest, HomeLeavesForTheMainMenuAfterItsBounce) {
  build(kLevelScreen);
  openSettings();
  tapOn(panel->homeButton());
  // The photo flag and the reward listener change with the tap, while the scene itself changes
  // only after more than 1.2 s.
  EXPECT_TRUE(Apply_Photo);
  EXPECT_EQ(promovaRewardListener.load(), nullptr);
  game.advance(1.2);
  EXPECT_TRUE(openings.empty());
  game.advance(0.2);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].scene, "main menu");
  EXPECT_EQ(openings[0].fadeSeconds, 1.0);
}

TEST_F(OverlayTest, MusicSwitchedOffAndOnPlaysAtTheSceneVolume) {
  build(kLevel);
  // A volume unlike the one expected at the end: switching music back on must set 0.02 and not
  // bring back the 0.05 found here.
  game.audio().setMusicVolume(0.05f);
  openSettings();
  tapOn(panel->musicButton());
  EXPECT_FALSE(game.store().getBool(keys::MusicOn));
  EXPECT_EQ(game.audio().musicVolume(), 0.0f);
  tapOn(panel->musicButton());
  EXPECT_TRUE(game.store().getBool(keys::MusicOn));
  EXPECT_FLOAT_EQ(game.audio().musicVolume(), 0.02f);
}

TEST_F(OverlayTest, SoundSwitchedOffClicksQuietly) {
  build(kLevel);
  openSettings();
  tapOn(panel->soundButton());
  EXPECT_FALSE(game.store().getBool(keys::SoundOn));
  // Each recorded effect carries the effects volume it was played at. The click is still played
  // when sound goes off, only at 0.001, so the test looks at the volume and not for a missing
  // call.
  const auto effects = game.audio().callsOf(engine::AudioCallKind::PlayEffect);
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects.back().file, "Button_Press.mp3");
  EXPECT_FLOAT_EQ(effects.back().effectsVolume, 0.001f);
  tapOn(panel->soundButton());
  EXPECT_TRUE(game.store().getBool(keys::SoundOn));
  EXPECT_FLOAT_EQ(game.audio().effectsVolume(), 1.0f);
}

TEST_F(OverlayTest, SwitchesShowTheStoredChoiceWhenBuilt) {
  // The choices must be stored before build(), because this test is about the state the switches
  // start in.
  game.store().setBool(keys::MusicOn, false);
  game.store().setBool(keys::SoundOn, false);
  game.audio().setMusicVolume(0.0f);
  build(kLevel);
  // Building with music off must leave the volume at zero.
  EXPECT_EQ(game.audio().musicVolume(), 0.0f);
  tapOn(panel->settingButton());
  game.advance(1.0);
  tapOn(panel->soundButton());
  // One tap turns the sound on, which shows that the switch started from the stored "off" and not
  // from a default "on".
  EXPECT_TRUE(game.store().getBool(keys::SoundOn));
}

TEST_F(OverlayTest, BackTwiceWithinTwoSecondsOpensTheExitPopupOnce) {
  build(kLevel);
  // Capturing starts after build(), so the first line logged belongs to the first Back press.
  engine::LogCapture log;
  game.pressBack();
  game.advance(0.8);
  // Only 0.8 s after the first press, so it is ignored; otherwise it would close the popup that
  // the first one opened.
  game.pressBack();
  game.advance(0.5);
  EXPECT_EQ(panel->exitOpen(), 1);
  EXPECT_FLOAT_EQ(panel->exitPopup()->scaleX(), Item_Scale);
  EXPECT_EQ(effectsPlayed("PanelIn.mp3"), 1);
  EXPECT_EQ(log.lines().front(), "Key with keycode 6 released");
  // The third press comes 0.8 + 0.5 + 1.0 = 2.3 s after the first but only 1.5 s after the second.
  // It closes the popup, so an ignored press does not prolong the two-second block.
  game.advance(1.0);
  game.pressBack();
  game.advance(1.0);
  EXPECT_EQ(panel->exitOpen(), 0);
  EXPECT_FALSE(PopupOpen);
}

TEST_F(OverlayTest, BackDoesNothingWhileTheSettingsPopupIsOpen) {
  build(kLevel);
  openSettings();
  game.pressBack();
  game.advance(1.0);
  EXPECT_EQ(panel->exitOpen(), 0);
  EXPECT_EQ(panel->exitPopup()->scaleX(), 0.0f);
}

TEST_F(OverlayTest, BackButtonOpensTheExitPopupAfterItsBounce) {
  build(kLevel);
  tapOn(panel->previousButton());
  // Touches go off with the tap, but the popup counts as open only once the bounce is over,
  // between 0.2 and 0.4 s later.
  EXPECT_FALSE(panel->touchListener()->isEnabled());
  EXPECT_EQ(effectsPlayed("Button_Press.mp3"), 1);
  game.advance(0.2);
  EXPECT_EQ(panel->exitOpen(), 0);
  game.advance(0.2);
  EXPECT_EQ(panel->exitOpen(), 1);
  EXPECT_TRUE(PopupOpen);
}

class ExitPopupTest : public OverlayTest {
 protected:
  // The full second lets the popup finish opening; until then Yes does nothing, as
  // YesWhileThePopupStillOpensDoesNothing shows.
  void openExit() {
    game.pressBack();
    game.advance(1.0);
  }
};

TEST_F(ExitPopupTest, YesInTheMainMenuEndsTheApplication) {
  build(kMainMenu);
  openExit();
  tapOn(panel->yesButton());
  // PopupOpen is cleared by the tap, about a second before the application ends.
  EXPECT_FALSE(PopupOpen);
  EXPECT_TRUE(Apply_Photo);
  EXPECT_EQ(effectsPlayed("Button_Press.mp3"), 1);
  game.advance(0.9);
  EXPECT_FALSE(game.director().hasEnded());
  game.advance(0.2);
  EXPECT_TRUE(game.director().hasEnded());
  EXPECT_EQ(promovaRewardListener.load(), nullptr);
}

TEST_F(ExitPopupTest, YesInALevelLeadsToTheLevelScreen) {
  build(kLevel);
  openExit();
  tapOn(panel->yesButton());
  tapOn(panel->yesButton());  // PopupOpen is false now: ignored
  game.advance(1.1);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].scene, "level screen");
  EXPECT_EQ(openings[0].fadeSeconds, 0.5);
  EXPECT_EQ(Selected_Level, 0);
  // Yes blocks the Back key for 2 s.
  game.pressBack();
  EXPECT_EQ(effectsPlayed("PanelOut.mp3"), 0);
}

TEST_F(ExitPopupTest, NoClosesThePopupAndBlocksBackForTwoSeconds) {
  build(kLevel);
  openExit();
  tapOn(panel->noButton());
  // exitOpen drops to 0 at the tap, ahead of the closing animation; the popup's scale is checked a
  // second later.
  EXPECT_EQ(panel->exitOpen(), 0);
  game.advance(1.0);
  EXPECT_FALSE(PopupOpen);
  EXPECT_EQ(panel->exitPopup()->scaleX(), 0.0f);
  // One second after No this press is ignored. The next, at two seconds, opens the popup again.
  game.pressBack();
  EXPECT_EQ(panel->exitOpen(), 0);
  game.advance(1.0);
  game.pressBack();
  EXPECT_EQ(panel->exitOpen(), 1);
  EXPECT_TRUE(openings.empty());
}

TEST_F(ExitPopupTest, YesWhileThePopupStillOpensDoesNothing) {
  build(kLevel);
  game.pressBack();
  // Three frames leave the popup in the middle of its opening.
  game.frames(3);
  // The handler is called directly and not through a tap, so the result does not depend on whether
  // touches are enabled at this moment.
  panel->YesClick(panel->yesButton());
  game.advance(2.0);
  EXPECT_TRUE(openings.empty());
  EXPECT_TRUE(PopupOpen);
}

TEST_F(OverlayTest, LeavingTheSceneTakesTheRouteOfThePlace) {
  struct Case {
    Place place;
    const char* scene;
    double fade;
    int selectedAfter;
  };
  for (const Case& c : {Case{kLevel, "level screen", 0.5, 0}, Case{kLevelScreen, "main menu", 1.0, 0}}) {
    SCOPED_TRACE(c.place.name);
    // Both cases share one fixture, so the openings of the previous round must go before exactly
    // one is expected.
    openings.clear();
    build(c.place);
    panel->Replace_Sceen();
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].scene, c.scene);
    EXPECT_EQ(openings[0].fadeSeconds, c.fade);
    EXPECT_EQ(Selected_Level, c.selectedAfter);
    EXPECT_EQ(promovaRewardListener.load(), nullptr);
  }
  // The main menu is kept out of the table because leaving it opens no scene: it ends the
  // application, which is checked after one more frame.
  openings.clear();
  build(kMainMenu);
  panel->Replace_Sceen();
  game.frames(1);
  EXPECT_TRUE(game.director().hasEnded());
  EXPECT_TRUE(openings.empty());
}

TEST_F(OverlayTest, UnlinkedSceneIsLoggedAndTheSceneStays) {
  // SetUp has linked all three openers, so this one is unlinked again before the overlay is used.
  Level_Screen_Opener = nullptr;
  build(kLevel);
  engine::LogCapture log;
  panel->Replace_Sceen();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("level screen"), std::string::npos);
}

TEST_F(OverlayTest, TheOverlayRegistersForRewardsAndUnregistersOnlyItself) {
  build(kLevel);
  EXPECT_EQ(promovaRewardListener.load(), panel);
  Setting_Panel* first = panel;
  auto second = Setting_Panel::create(game.context());
  // Creating a second overlay is enough to take over the registration, even though it is in no
  // scene.
  EXPECT_EQ(promovaRewardListener.load(), second.get());
  first->removeFromParent();
  game.frames(1);
  // Removing the first overlay must not clear a registration that has since passed to the second,
  // or rewards would reach nobody.
  EXPECT_EQ(promovaRewardListener.load(), second.get());
  // The second overlay is held only by this pointer, so reset() destroys it, and as the registered
  // one it leaves null behind.
  second.reset();
  EXPECT_EQ(promovaRewardListener.load(), nullptr);
}

}  // namespace
}  // namespace gem::testing
