// The pictures are sized so that the places the scenes give inside them land
// where they should: buttons inside their popups and on the popup's panel,
// the level list's container around its rows and columns, the stone panel
// around its boxes, marks and progress bars.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"
#include "tests/assets_ui/decoders.hpp"

namespace gem::testing {
namespace {

namespace names = gem::resources;

Picture load(std::string_view name) {
  auto picture = readPng(resourcePath(std::string(name)));
  if (!picture) ADD_FAILURE() << "cannot read " << name;
  return picture.value_or(Picture{});
}

struct Child {
  std::string_view picture;
  double x;  // centre, in the parent picture's pixels, origin bottom left
  double y;
};

// Each child lies wholly inside its parent picture, and its centre lies on
// the drawn (opaque) part of it, not in a transparent margin.
void expectInside(std::string_view parentName, std::initializer_list<Child> children) {
  const Picture parent = load(parentName);
  for (const Child& child : children) {
    const Picture picture = load(child.picture);
    SCOPED_TRACE(std::string(parentName) + " / " + std::string(child.picture));
    EXPECT_GE(child.x - picture.width / 2.0, 0.0);
    EXPECT_LE(child.x + picture.width / 2.0, parent.width);
    EXPECT_GE(child.y - picture.height / 2.0, 0.0);
    EXPECT_LE(child.y + picture.height / 2.0, parent.height);
    EXPECT_EQ(parent.alphaAt(child.x, child.y), 255);
  }
}

TEST(PictureLayout, SettingsPopupHoldsItsSwitchesAndButtons) {
  expectInside(names::BT_Setting_Popup, {{names::BT_ON, 750, 600},
                                         {names::BT_OFF, 750, 400},
                                         {names::BT_HOME, 340, 180},
                                         {names::BT_HOME, 340 + 138, 180},  // level-screen place
                                         {names::BT_RESUME, 570, 180},
                                         {names::BT_CLOSE, 910, 880}});
}

TEST(PictureLayout, ExitPopupHoldsYesAndNo) {
  expectInside(names::BT_EXIT_POPUP, {{names::BT_YES, 280, 240}, {names::BT_NO, 660, 240}});
  const Picture yes = load(names::BT_YES);
  EXPECT_LT(280 + yes.width / 2.0, 660 - load(names::BT_NO).width / 2.0) << "the two buttons overlap";
}

TEST(PictureLayout, LevelCompletePopupHoldsItsTwoButtonsApart) {
  expectInside(names::BT_LCPopup, {{names::LC_Level, 268.67, 189.33}, {names::LC_NEXT, 555.33, 189.33}});
  EXPECT_LT(268.67 + load(names::LC_Level).width / 2.0, 555.33 - load(names::LC_NEXT).width / 2.0);
}

TEST(PictureLayout, LevelListContainerHoldsEveryRowAndBothColumns) {
  constexpr double boxScale = 0.35;
  constexpr double topRow = 9000;
  constexpr double bottomRow = 9000 - 380 * 23;
  const Picture box = load(names::LS_Box);
  const Picture progress = load(names::LS_Progress_Back);
  const double width = box.width * boxScale;
  const double height = box.height * boxScale;
  // The container is 2 x 11.7 boxes; the top row's box must lie inside it.
  EXPECT_GE(11.7 * box.height, topRow + height / 2);
  // The list (965.6 points tall) shows the top of its container first: the
  // first row must rest near the top of the screen, below the top row of
  // buttons (centred at 970, 45 points in radius), not halfway down.
  const double firstRowOnScreen = 965.6 - 11.7 * box.height + topRow;
  EXPECT_LE(firstRowOnScreen + height / 2, 925.0);
  EXPECT_GE(firstRowOnScreen, 700.0);
  EXPECT_GE(2.0 * box.width, 470 + width / 2);
  // Two columns side by side within the 640-point screen.
  EXPECT_GE(175 - width / 2, 0.0);
  EXPECT_LT(175 + width / 2, 470 - width / 2);
  EXPECT_LE(470 + width / 2, 640.0);
  // A row with its progress bar below (at -75 of the box, scale 1.8) fits
  // the 380-point row pitch, and the bottom row stays above the container.
  const double below = (75 + progress.height * 1.8 / 2) * boxScale;
  EXPECT_LT(height + below, 380.0);
  EXPECT_GE(bottomRow - height / 2 - below, 0.0);
  // The bar sits on the back's track, 5 left and 5 up of its centre.
  expectInside(names::LS_Progress_Back, {{names::LS_Progress_Up, progress.width / 2.0 - 5, progress.height / 2.0 + 5}});
}

TEST(PictureLayout, StonePanelHoldsBoxesWithMarksAndProgressBars) {
  constexpr double panelScale = 0.6;
  const Picture panel = load(names::DM_Panel);
  const Picture box = load(names::DM_Panel_Box);
  const Picture mark = load(names::DM_Selection_Button);
  const Picture back = load(names::DM_Progress_Back);
  EXPECT_GE(panel.width * panelScale, 640.0) << "the panel spans the screen";
  // The strip, drawn at (1 / 0.6, 1) inside the panel and centred on it, is
  // as wide on the screen as its picture: it must reach both edges of a 16:9
  // landscape window, and cover the panel's own picture from top to bottom.
  const Picture strip = load(names::DM_Panel_Use);
  EXPECT_GE(strip.width, kDesignSize.width / Compute_Screen_Fit({1280, 720}).Max_ScaleX);
  EXPECT_EQ(strip.height, panel.height);
  for (const double y : {0.5, panel.height / 2.0, panel.height - 0.5}) {
    EXPECT_EQ(strip.alphaAt(0.5, y), 255) << y;
    EXPECT_EQ(strip.alphaAt(strip.width - 0.5, y), 255) << y;
  }
  EXPECT_LE(box.width, 235) << "neighbouring boxes overlap";
  EXPECT_LE(box.width, 230) << "the scroll width of 230 per kind cuts the last box";
  // Mark 135 above and bar 135 below the box centre at y 170, inside the panel.
  EXPECT_LE(170 + 135 + mark.height / 2.0, panel.height);
  EXPECT_GE(170 - 135 - back.height / 2.0, 0.0);
  EXPECT_LE(170 + box.height / 2.0, 170 + 135 - mark.height / 2.0 + 10) << "the mark hides the box";
  // Resting at y 100 with scale 0.6, the lowest bar is still on the screen.
  EXPECT_GE(100 - panel.height * panelScale / 2 + (170 - 135 - back.height / 2.0) * panelScale, 0.0);
  expectInside(names::DM_Progress_Back, {{names::DM_Progress_Up, back.width / 2.0, back.height / 2.0}});
  expectInside(names::LD_Progress_Back, {{names::LD_Progress_Up, load(names::LD_Progress_Back).width / 2.0,
                                          load(names::LD_Progress_Back).height / 2.0}});
}

// The desktop's reward popup: its ring in the middle, and on the ring twelve
// settings every 30 degrees, 140 pixels out, where the lit stones go side
// by side.
TEST(PictureLayout, RewardPopupHoldsItsRingAndTheRingItsStones) {
  expectInside(names::Reward_Popup, {{names::Reward_Ring, 450, 390}});
  const Picture ring = load(names::Reward_Ring);
  const Picture stone = load(names::Reward_Ring_Gem);
  for (int index = 0; index < 12; ++index) {
    const double angle = 2 * 3.14159265358979 * index / 12;
    const double x = ring.width / 2.0 + 140 * std::sin(angle);
    const double y = ring.height / 2.0 + 140 * std::cos(angle);
    SCOPED_TRACE(index);
    expectInside(names::Reward_Ring, {{names::Reward_Ring_Gem, x, y}});
  }
  EXPECT_GT(2 * 140 * std::sin(3.14159265358979 / 12), stone.width) << "neighbouring stones overlap";
}

TEST(PictureLayout, ShadeCoversTheScreenAtTheScalesItIsDrawnAt) {
  const Picture shade = load(names::Black_Screen);
  EXPECT_GE(shade.width, 640);
  EXPECT_GE(shade.height * 1.5, 1136 / 0.8);  // y-scale 1.5 on a screen taller than the design
  EXPECT_EQ(shade.alphaAt(shade.width / 2.0, shade.height / 2.0), 255);
}

TEST(PictureLayout, HandPointsWithItsFingertipAtItsAnchor) {
  // Anchored at (0.6, 1.0): the top edge, 60 % across, is the fingertip.
  const Picture hand = load(names::Hand_indication);
  EXPECT_GT(hand.alphaAt(hand.width * 0.6, hand.height - 8), 0);
  EXPECT_EQ(hand.alphaAt(hand.width * 0.1, hand.height - 8), 0);
}

}  // namespace
}  // namespace gem::testing
