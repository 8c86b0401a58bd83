// The stone panel's art runs across the whole width of every window and
// down past its bottom edge, and no part of a kind box the player can see
// hangs past it: tested on the design with the most kinds, whose boxes reach far
// beyond the design area on a wide window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/sprite.hpp"
#include "engine/widgets/button.hpp"
#include "shell/resource_names.hpp"
#include "tests/window_edges/window_fixture.hpp"

namespace gem::testing {
namespace {

constexpr int kMostKindsLevel = 18;  // fourteen kinds

// The panel's art: the panel picture itself and the strip drawn inside it.
engine::Rect panelArt(const Diamond_Move& dm) {
  engine::Rect art = worldBox(*dm.panelSprite());
  for (const auto& child : dm.panelSprite()->children()) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
    if (sprite == nullptr || sprite->pictureName() != resources::DM_Panel_Use) continue;
    const engine::Rect strip = worldBox(*sprite);
    const float minX = std::min(art.minX(), strip.minX());
    const float maxX = std::max(art.maxX(), strip.maxX());
    art = {minX, std::min(art.minY(), strip.minY()), maxX - minX,
           std::max(art.maxY(), strip.maxY()) - std::min(art.minY(), strip.minY())};
  }
  return art;
}

class StonePanelReach : public ::testing::TestWithParam<Window>, public WindowTest {
 protected:
  StonePanelReach() : WindowTest(GetParam()) {}
};

TEST_P(StonePanelReach, ItsArtSpansTheWindowAndHoldsEveryBoxInSight) {
  Diamond_Move* dm = openDesign(kMostKindsLevel, false);
  ASSERT_NE(dm, nullptr);
  game().advance(5.1 + 0.6);  // the panel has come up and its boxes have scrolled in
  const engine::Rect art = panelArt(*dm);
  EXPECT_LE(art.minX(), kWindowInPoints.minX()) << "the panel's art ends short of the left edge";
  EXPECT_GE(art.maxX(), kWindowInPoints.maxX()) << "the panel's art ends short of the right edge";
  EXPECT_LE(art.minY(), kWindowInPoints.minY()) << "the panel's art ends above the bottom edge";

  int inSight = 0;
  for (int kind = 1; kind <= _Total_Diamond_Shape; ++kind) {
    const engine::Button* box = dm->kindBoxes()[kind];
    // What the window shows of the box: one cut by the window's edge is
    // fine, one whose visible part runs off the tray is not.
    const engine::Rect seen = worldBox(*box).intersection(kWindowInPoints);
    if (!box->isVisible() || seen.size.width <= 0.0f) continue;
    ++inSight;
    SCOPED_TRACE("kind " + std::to_string(kind));
    EXPECT_GE(seen.minX(), art.minX());
    EXPECT_LE(seen.maxX(), art.maxX());
    EXPECT_GE(seen.minY(), art.minY());
    EXPECT_LE(seen.maxY(), art.maxY());
  }
  EXPECT_GE(inSight, 4) << "the panel shows too few boxes to tell";
}

INSTANTIATE_TEST_SUITE_P(Windows, StonePanelReach, ::testing::ValuesIn(kTestedWindows),
                         [](const ::testing::TestParamInfo<Window>& testCase) {
                           return std::to_string(testCase.param.width) + "x" + std::to_string(testCase.param.height);
                         });

}  // namespace
}  // namespace gem::testing
