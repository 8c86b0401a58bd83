// The loupe over a filling finger: shown only while a finger fills on a
// page zoomed below 2.5, gone when it lifts, never over the finger, showing
// the page under the finger three times larger, and never changing which
// slots a touch fills.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/sprite.hpp"
#include "engine/widgets/magnifier.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "tests/decoration/decoration_fixture.hpp"

namespace gem::testing {
namespace {

class Loupe : public DecorationTest {
 protected:
  // Slots of the selected kind whose centres are on the screen, in order.
  std::vector<int> visibleSlotsOfSelectedKind(Diamond_Move* dm, std::size_t most) {
    std::vector<int> found;
    for (int i = 1; i <= dm->slotCount() && found.size() < most; ++i) {
      const engine::Vec2 p = onScreen(dm, i);
      if (kindOf(i) == dm->selectedKind() && p.x > 20 && p.x < 620 && p.y > 200 && p.y < 900) found.push_back(i);
    }
    return found;
  }

  // The loupe's disc on the screen, in design points: centre and radius.
  static std::pair<engine::Vec2, float> discOnScreen(const engine::Magnifier& loupe) {
    const engine::Vec2 centre = loupe.convertToWorldSpace({loupe.radius(), loupe.radius()});
    const engine::Vec2 edge = loupe.convertToWorldSpace({2.0f * loupe.radius(), loupe.radius()});
    return {centre, centre.distanceTo(edge)};
  }

  static bool shown(Diamond_Move* dm) { return dm->loupe() != nullptr && dm->loupe()->isVisible(); }

  std::set<int> filledSlots(Diamond_Move* dm) {
    std::set<int> filled;
    for (int i = 1; i <= dm->slotCount(); ++i) {
      if (slot(dm, i)->tag() == 1) filled.insert(i);
    }
    return filled;
  }
};

struct Zoom_Case {
  float zoom;
  bool expectLoupe;
};

TEST_F(Loupe, ShowsWhileAFingerFillsBelowTheZoomLimitAndLeavesWhenItLifts) {
  for (const Zoom_Case& c : {Zoom_Case{1.0f, true}, Zoom_Case{2.4f, true}, Zoom_Case{2.6f, false}}) {
    SCOPED_TRACE("zoom " + std::to_string(c.zoom));
    start({});
    Diamond_Move* dm = play(1);
    ASSERT_NE(dm, nullptr);
    ASSERT_NE(dm->loupe(), nullptr);
    EXPECT_FALSE(shown(dm)) << "before any touch";
    dm->panZoomLayer()->setScale(c.zoom);
    ASSERT_NEAR(dm->panZoomLayer()->scaleX(), c.zoom, 1e-3f);
    const std::vector<int> path = visibleSlotsOfSelectedKind(dm, 2);
    ASSERT_EQ(path.size(), 2u);
    game().touchDown(onScreen(dm, path[0]));
    game().frames(1);
    ASSERT_EQ(slot(dm, path[0])->tag(), 1) << "the touch fills";
    EXPECT_EQ(shown(dm), c.expectLoupe) << "on the filling touch";
    game().touchMove(onScreen(dm, path[1]));
    game().advance(0.5);
    EXPECT_EQ(shown(dm), c.expectLoupe) << "held after a move";
    game().touchUp(onScreen(dm, path[1]));
    game().frames(1);
    EXPECT_FALSE(shown(dm)) << "after the lift";
  }
}

TEST_F(Loupe, APanOrATapOnTheEmptyPageShowsNoLoupe) {
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  dm->panZoomLayer()->setScale(2.0f);
  const engine::Vec2 border{30.0f, 1000.0f};  // above the page, on the backdrop
  game().touchDown(border);
  game().frames(1);
  game().touchMove(border + engine::Vec2{0.0f, -300.0f});
  game().advance(0.2);
  EXPECT_FALSE(shown(dm));
  game().touchUp(border + engine::Vec2{0.0f, -300.0f});
  game().frames(1);
}

// Every filling point of the first kind, from the middle to the corners:
// the disc stays on the screen and keeps a fingertip's room from the point.
TEST_F(Loupe, NeverCoversTheFingerAndStaysOnTheScreen) {
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  const std::vector<int> path = visibleSlotsOfSelectedKind(dm, 40);
  ASSERT_GE(path.size(), 3u);
  std::vector<engine::Vec2> points;
  for (int i : path) points.push_back(onScreen(dm, i));
  game().touchDown(points[0]);
  for (const engine::Vec2 point : points) {
    game().touchMove(point);
    game().frames(1);
    if (!shown(dm)) continue;
    const auto [centre, radius] = discOnScreen(*dm->loupe());
    EXPECT_GE(centre.distanceTo(point), radius + 50.0f) << "finger at " << point;
    EXPECT_GE(centre.x - radius, -1.0f);
    EXPECT_LE(centre.x + radius, 641.0f);
    EXPECT_LE(centre.y + radius, 1137.0f);
  }
  game().touchUp(points.back());
  game().frames(1);
}

// A finger too near the top edge for the glass above it: the glass moves
// beside it instead.
TEST_F(Loupe, NearTheTopTheLoupeGoesBesideTheFinger) {
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  // A zoom at which a slot of the kind sits just under the top edge.
  int high = 0;
  for (float zoom = 1.0f; zoom < 2.5f && high == 0; zoom += 0.1f) {
    dm->panZoomLayer()->setScale(zoom);
    for (int i = 1; i <= dm->slotCount() && high == 0; ++i) {
      const engine::Vec2 p = onScreen(dm, i);
      if (kindOf(i) == dm->selectedKind() && p.y > 880 && p.y < 1120 && p.x > 20 && p.x < 620) high = i;
    }
  }
  ASSERT_NE(high, 0) << "no slot of the kind comes near the top";
  const engine::Vec2 point = onScreen(dm, high);
  game().touchDown(point);
  game().frames(1);
  ASSERT_TRUE(shown(dm));
  const auto [centre, radius] = discOnScreen(*dm->loupe());
  EXPECT_LE(centre.y + radius, 1137.0f);
  EXPECT_GE(centre.distanceTo(point), radius + 50.0f);
  EXPECT_GT(std::abs(centre.x - point.x), radius) << "beside the finger";
  game().touchUp(point);
}

// The glass shows the page under the finger three times larger: a point d
// from the finger on the screen is 3 d from the glass's centre in it (d
// measured in the glass's own points, which are round on the screen), on a
// window of the design's shape and on a taller one, where world space is
// stretched more up than across.
TEST_F(Loupe, ShowsThePageUnderTheFingerThreeTimesLarger) {
  for (const auto& [width, height] : {std::pair{640, 1136}, std::pair{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    HeadlessGame::Options window;
    window.windowWidth = width;
    window.windowHeight = height;
    start(window);
    Diamond_Move* dm = play(1);
    ASSERT_NE(dm, nullptr);
    const std::vector<int> path = visibleSlotsOfSelectedKind(dm, 1);
    ASSERT_EQ(path.size(), 1u);
    const engine::Vec2 finger = onScreen(dm, path[0]) + engine::Vec2{0.0f, 2.0f};
    game().touchDown(finger);
    game().advance(0.5);
    ASSERT_TRUE(shown(dm));
    const engine::Image seen = dm->loupe()->readPicture();
    // The screen without the glass over the finger's surroundings.
    dm->loupe()->setVisible(false);
    const engine::Image screen = game().screenshot();
    dm->loupe()->setVisible(true);
    ASSERT_FALSE(seen.empty());
    const engine::Magnifier& loupe = *dm->loupe();
    const engine::Vec2 centre = loupe.convertToWorldSpace({loupe.radius(), loupe.radius()});
    const float across = loupe.convertToWorldSpace({2.0f * loupe.radius(), loupe.radius()}).distanceTo(centre);
    const float upwards = loupe.convertToWorldSpace({loupe.radius(), 2.0f * loupe.radius()}).distanceTo(centre);
    // Points of the glass's inner part, a few points apart, each compared
    // with the screen where it should come from.
    double difference = 0.0;
    int compared = 0;
    const float reach = 0.8f * loupe.radius() / 3.0f;
    for (float dy = -reach; dy <= reach; dy += 3.0f) {
      for (float dx = -reach; dx <= reach; dx += 3.0f) {
        const engine::Vec2 onPage =
            game().director().worldToWindowPixel(finger + engine::Vec2{dx * across / loupe.radius(), dy * upwards / loupe.radius()});
        const int px = static_cast<int>(std::lround(static_cast<float>(seen.width) / 2.0f * (1.0f + 3.0f * dx / loupe.radius())));
        const int py = static_cast<int>(std::lround(static_cast<float>(seen.height) / 2.0f * (1.0f - 3.0f * dy / loupe.radius())));
        const engine::Color4B a = screen.pixel(static_cast<int>(onPage.x), static_cast<int>(onPage.y));
        const engine::Color4B b = seen.pixel(px, py);
        difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        ++compared;
      }
    }
    // Edges sampled at two resolutions keep the right view near 20; a view
    // stretched or enlarged by another factor comes out at 24 or more.
    EXPECT_LT(difference / compared, 22.5) << "mean difference over " << compared << " points";
    game().touchUp(finger);
    game().frames(1);
  }
}

// The same drag fills the same slots whether it comes through the touches
// (with the loupe following) or straight into the placement (no loupe).
TEST_F(Loupe, FillsExactlyWhatTheTouchFillsWithoutIt) {
  std::vector<engine::Vec2> points;
  std::set<int> byTouch;
  {
    Diamond_Move* dm = play(1);
    ASSERT_NE(dm, nullptr);
    for (int i : visibleSlotsOfSelectedKind(dm, 8)) {
      points.push_back(onScreen(dm, i));
      points.push_back(onScreen(dm, i) + engine::Vec2{7.0f, -5.0f});
    }
    game().touchDown(points[0]);
    for (const engine::Vec2 p : points) {
      game().touchMove(p);
      game().frames(1);
    }
    EXPECT_TRUE(shown(dm));
    game().touchUp(points.back());
    game().advance(0.5);
    byTouch = filledSlots(dm);
  }
  start({});
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  for (const engine::Vec2 p : points) {
    dm->Diamond_Move_Action(dm->panZoomLayer()->convertToNodeSpace(p));
    game().frames(1);
  }
  game().advance(0.5);
  EXPECT_FALSE(shown(dm));
  EXPECT_EQ(filledSlots(dm), byTouch);
  EXPECT_GE(byTouch.size(), 3u);
}

}  // namespace
}  // namespace gem::testing
