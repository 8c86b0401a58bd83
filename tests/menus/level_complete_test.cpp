// The level-complete popup: when it shows, the rating prompt, the choice of
// the next level and the one-shot buttons.

#include <gtest/gtest.h>

#include "engine/core/event_listener.hpp"
#include "host/test_host.hpp"
#include "tests/menus/overlay_fixture.hpp"

namespace gem::testing {
namespace {

class LevelCompleteTest : public OverlayTest {
 protected:
  // What the necklace scene does when the last stone is placed, then the
  // wait until the popup has opened.
  void completeLevel() {
    panel->Hide_All_Btn();
    panel->Level_Complete_Call();
    game.advance(2.0 + 1.0);
  }

  // A point on a button of the popup below the exit popup's Yes and No,
  // which lie over the popup's buttons while both popups are open.
  static engine::Vec2 lowerEdgeOf(const engine::Node* button) {
    return button->convertToWorldSpace({button->contentSize().width / 2.0f, 8.0f});
  }
};

TEST_F(LevelCompleteTest, PopupShowsTwoSecondsAfterTheCallWithTheTopButtonsHidden) {
  build(kLevel);
  game.advance(2.5);
  game.host().clearCalls();
  panel->Hide_All_Btn();
  panel->Level_Complete_Call();
  EXPECT_TRUE(Apply_Photo);
  EXPECT_FALSE(panel->settingButton()->isVisible());
  EXPECT_FALSE(panel->previousButton()->isVisible());
  EXPECT_FALSE(panel->homeButton()->isVisible());
  game.advance(1.95);
  EXPECT_EQ(panel->completeOpen(), 0);
  EXPECT_EQ(panel->completePopup()->scaleX(), 0.0f);
  game.advance(0.1);
  EXPECT_EQ(panel->completeOpen(), 1);
  EXPECT_TRUE(PopupOpen);
  EXPECT_EQ(promovaRewardListener.load(), nullptr);
  EXPECT_EQ(game.host().describedCalls(),
            (std::vector<std::string>{"AdBridge.rectangleBannerHide()", "AdBridge.hideBanner()"}));
  EXPECT_EQ(effectsPlayed("PanelIn.mp3"), 1);
  game.advance(0.5);
  EXPECT_FLOAT_EQ(panel->completePopup()->scaleX(), Item_Scale);
  EXPECT_EQ(panel->completeShade()->opacity(), 200);
  EXPECT_TRUE(panel->touchListener()->isEnabled());
}

TEST_F(LevelCompleteTest, NoTopBannerOverThePopup) {
  // The exit popup closes after the last stone: its banner timer would run
  // out while the level-complete popup shows.
  build(kLevel);
  game.pressBack();
  game.advance(2.1);
  panel->Level_Complete_Call();
  game.advance(0.4);
  ASSERT_EQ(panel->exitOpen(), 1);
  game.pressBack();
  EXPECT_EQ(panel->exitOpen(), 0);
  game.host().clearCalls();
  game.advance(5.0);
  EXPECT_EQ(panel->completeOpen(), 1);
  EXPECT_EQ(hostCallsNamed("bannerAdTop"), 0);
}

TEST_F(LevelCompleteTest, RatingPromptComesFromTheThirdCompletion) {
  const std::vector<int> promptsAfter{0, 0, 1, 2};
  int prompts = 0;
  for (std::size_t run = 0; run < promptsAfter.size(); ++run) {
    build(kLevel);
    completeLevel();
    prompts += hostCallsNamed("Review_Popup");
    EXPECT_EQ(prompts, promptsAfter[run]) << "completion " << run + 1;
  }
  EXPECT_EQ(PLAY_CNT, 4);
}

TEST_F(LevelCompleteTest, NextLevelFollowsTheLevelScreenOrder) {
  struct Case {
    int clickBefore;
    const char* entry;  // LVL_Value at the next place
    int clickAfter;
    int level;
  };
  for (const Case& c : {Case{48, "17", 1, 17}, Case{3, "  +12 rest", 4, 12}, Case{3, "", 4, 1},
                        Case{3, "ruby", 4, 1}, Case{3, "99999999999", 4, 1}, Case{3, "0", 4, 1},
                        Case{-7, "9", 1, 9}}) {
    SCOPED_TRACE(c.entry);
    openings.clear();
    LVL_Value.fill("30");
    LVL_Value[c.clickAfter] = c.entry;
    Click_LVL = c.clickBefore;
    build(kLevel);
    completeLevel();
    tapOn(panel->completeNextButton());
    EXPECT_EQ(Click_LVL, c.clickAfter);
    EXPECT_EQ(Selected_Level, c.level);
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].scene, "necklace");
    EXPECT_EQ(openings[0].level, c.level);
    EXPECT_EQ(openings[0].fadeSeconds, 0.5);
  }
}

TEST_F(LevelCompleteTest, EachButtonWorksOnce) {
  LVL_Value[1] = std::string("2");
  build(kLevel);
  completeLevel();
  tapOn(panel->completeNextButton());
  EXPECT_EQ(panel->completeNextButton()->tag(), 1);
  EXPECT_FALSE(panel->touchListener()->isEnabled());
  panel->touchListener()->setEnabled(true);  // even with touches back on
  game.advance(6.0);
  tapOn(panel->completeNextButton());
  EXPECT_EQ(openings.size(), 1u);
  EXPECT_EQ(effectsPlayed("Button_Press.mp3"), 1);
}

TEST_F(LevelCompleteTest, LevelsButtonReturnsToTheLevelScreen) {
  build(kLevel);
  completeLevel();
  tapOn(panel->completeLevelsButton());
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].scene, "level screen");
  EXPECT_EQ(openings[0].fadeSeconds, 0.5);
  EXPECT_EQ(Selected_Level, 0);
  EXPECT_EQ(panel->completeLevelsButton()->tag(), 1);
}

// The exit and settings popups around the hand-over to the level-complete
// popup, in every order: a popup that closes over it leaves it working (it
// once cleared PopupOpen, and Next, Levels and Back were dead for good),
// Yes leaves once, and no top banner is left showing over the popup.
enum class Step { LastStone, Back, No, Yes, Gear, Close };

struct Move {
  Step step;
  double waitAfter;
};

struct OrderCase {
  const char* name;
  std::vector<Move> moves;
  bool tapNext;       // or Levels, once every move is over
  const char* leadsTo;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class LevelCompleteOrder : public LevelCompleteTest, public ::testing::WithParamInterface<OrderCase> {
 protected:
  void play(const Move& move) {
    if (move.step == Step::LastStone) {
      panel->Hide_All_Btn();
      panel->Level_Complete_Call();
    } else if (move.step == Step::Back) {
      game.pressBack();
    } else {
      tapOn(buttonFor(move.step));
    }
    game.advance(move.waitAfter);
  }

  const engine::Node* buttonFor(Step step) const {
    switch (step) {
      case Step::No: return panel->noButton();
      case Step::Yes: return panel->yesButton();
      case Step::Gear: return panel->settingButton();
      case Step::Close: return panel->closeButton();
      default: return nullptr;  // the last stone and Back are no taps
    }
  }

  // Whether the host was last asked to show the top banner rather than to
  // hide it.
  bool topBannerShowing() {
    bool showing = false;
    for (const host::HostCall& call : game.host().calls()) {
      if (call.name == "bannerAdTop") showing = true;
      if (call.name == "hideBanner") showing = false;
    }
    return showing;
  }
};

TEST_P(LevelCompleteOrder, ThePopupsButtonsWorkWhateverCameBefore) {
  const OrderCase& c = GetParam();
  LVL_Value[1] = "2";
  build(kLevel);
  game.advance(2.5);  // past the first banner
  for (const Move& move : c.moves) play(move);
  game.advance(3.0);
  EXPECT_FALSE(topBannerShowing());
  game.tap(lowerEdgeOf(c.tapNext ? panel->completeNextButton() : panel->completeLevelsButton()));
  game.advance(1.5);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].scene, c.leadsTo);
}

using enum Step;
constexpr const char* kNecklace = "necklace";
constexpr const char* kLevelScreenScene = "level screen";

INSTANTIATE_TEST_SUITE_P(
    Orders, LevelCompleteOrder,
    ::testing::Values(
        OrderCase{"BackThePopupThenNo", {{LastStone, 0.1}, {Back, 2.5}, {No, 0.0}}, true, kNecklace},
        OrderCase{"BackThenNoClosingAsThePopupOpens", {{LastStone, 1.0}, {Back, 0.6}, {No, 0.0}}, false,
                  kLevelScreenScene},
        OrderCase{"BackAndNoBeforeTheLastStone", {{Back, 0.6}, {No, 0.6}, {LastStone, 0.0}}, true, kNecklace},
        OrderCase{"BackThePopupThenYes", {{LastStone, 0.1}, {Back, 2.5}, {Yes, 0.0}}, true, kLevelScreenScene},
        // Yes is leaving: the popup does not open in the second before.
        OrderCase{"BackThenYesBeforeThePopup", {{LastStone, 0.9}, {Back, 0.6}, {Yes, 0.0}}, true, kLevelScreenScene},
        // An auto-fill finishes the design while the settings popup is open.
        OrderCase{"SettingsOpenAtTheLastStoneThenClosed", {{Gear, 1.0}, {LastStone, 2.5}, {Close, 0.0}}, false,
                  kLevelScreenScene}),
    [](const ::testing::TestParamInfo<OrderCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(LevelCompleteTest, ItsButtonsIgnoreTapsWhileTheExitPopupCoversThem) {
  LVL_Value[1] = "2";
  build(kLevel);
  panel->Hide_All_Btn();
  panel->Level_Complete_Call();
  game.pressBack();
  game.advance(2.5);
  ASSERT_EQ(panel->completeOpen(), 1);
  ASSERT_EQ(panel->exitOpen(), 1);
  const engine::Vec2 uncovered = lowerEdgeOf(panel->completeNextButton());
  ASSERT_FALSE(panel->noButton()->boundingBox().contains(panel->noButton()->parent()->convertToNodeSpace(uncovered)));
  ASSERT_TRUE(panel->exitPopup()->boundingBox().contains(panel->panelLayer()->convertToNodeSpace(uncovered)));
  game.tap(uncovered);
  game.advance(1.0);
  EXPECT_TRUE(openings.empty());
  EXPECT_EQ(panel->completeNextButton()->tag(), -1);

  tapOn(panel->noButton());
  game.advance(1.0);
  game.tap(uncovered);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].scene, "necklace");
}

TEST_F(LevelCompleteTest, BackDoesNothingWhileThePopupIsOpen) {
  build(kLevel);
  completeLevel();
  game.pressBack();
  game.advance(1.0);
  EXPECT_EQ(panel->exitOpen(), 0);
  EXPECT_EQ(panel->exitPopup()->scaleX(), 0.0f);
}

TEST_F(LevelCompleteTest, BackStillOpensTheExitPopupBeforeThePopupShows) {
  build(kLevel);
  panel->Hide_All_Btn();
  panel->Level_Complete_Call();
  game.pressBack();
  game.advance(0.6);
  EXPECT_EQ(panel->exitOpen(), 1);
}

}  // namespace
}  // namespace gem::testing
