// Scroll views: tap versus drag for the buttons inside, the enabled flag,
// bounce, inertia, jumps and timed scrolls to the ends, the scroll
// direction, and who hears a touch inside a layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event_listener.hpp"
#include "engine/core/layer.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "tests/engine_widgets_input/widget_stage.hpp"

namespace engine::testing {
namespace {

using Type = TouchEventType;

// A horizontal view of 600 x 200 at (20, 100) inside a layer that has a
// game listener of its own (claims everything, swallows nothing); the inner
// container is 1500 wide, so its right end is at x = -900. A button of
// 100 x 60 sits at (100, 100) in the container: world (120, 200).
class ScrollViewTest : public WidgetStage {
 protected:
  ScrollViewTest() {
    layer = scene->addChild(Layer::create());
    view = layer->addChild(ScrollView::create(ScrollView::Direction::Horizontal, {600, 200}));
    view->setPosition({20, 100});
    view->setInnerContainerSize({1500, 200});
    button = addButton(*view, {100, 100});
    auto* game = layer->addListener(std::make_unique<TouchOneByOneListener>());
    game->onBegan = [this](const Touch&) {
      ++heardByLayer;
      return true;
    };
  }

  float containerX() const { return view->innerContainerPosition().x; }

  // A horizontal fling to the left from the button: 200 points in 10 frames.
  void flingLeft() {
    down(onButton);
    slide(onButton, onButton + Vec2{-200, 0}, 10);
    up(onButton + Vec2{-200, 0});
  }

  const Vec2 onButton{120, 200};
  Layer* layer = nullptr;
  ScrollView* view = nullptr;
  Button* button = nullptr;
  int heardByLayer = 0;
};

TEST_F(ScrollViewTest, AShortTapReachesTheButtonAndScrollsNothing) {
  down(onButton);
  moveTo(onButton + Vec2{-6, 4});  // a finger's wobble, under the threshold
  up(onButton + Vec2{-6, 4});
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Ended}));
  EXPECT_EQ(view->innerContainerPosition(), (Vec2{0, 0}));
  EXPECT_EQ(heardByLayer, 0) << "the button swallows";
}

TEST_F(ScrollViewTest, ADragBeyondTheThresholdScrollsAndCancelsTheButton) {
  view->setInertiaEnabled(false);
  down(onButton);
  slide(onButton, onButton + Vec2{-100, 30}, 10);  // 10 points across each frame
  // The first move (10 points) is still a tap; from the second on the
  // container follows the finger across, never up or down.
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Canceled}));
  expectNear(view->innerContainerPosition(), {-90, 0});
  EXPECT_TRUE(view->isScrolling());
  up(onButton + Vec2{-100, 30});
  EXPECT_EQ(events.size(), 3u) << "nothing more after the cancel";
  EXPECT_EQ(heardByLayer, 0);
  EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, ATouchOnTheViewBesideTheButtonsStaysWithTheView) {
  down({400, 150});
  slide({400, 150}, {300, 150}, 5);
  up({300, 150});
  EXPECT_LT(containerX(), -50);
  EXPECT_EQ(heardByLayer, 0);

  tap({400, 500});  // above the view
  EXPECT_EQ(heardByLayer, 1);
}

TEST_F(ScrollViewTest, ADisabledViewNeitherScrollsNorLetsItsButtonsBeTapped) {
  view->setEnabled(false);
  tap(onButton);
  down(onButton);
  slide(onButton, onButton + Vec2{-100, 0}, 10);
  up(onButton + Vec2{-100, 0});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(containerX(), 0);
  EXPECT_EQ(heardByLayer, 0);

  view->setEnabled(true);
  tap(onButton);
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Ended}));
}

TEST_F(ScrollViewTest, DisablingDuringAPressCancelsTheButton) {
  down(onButton);
  view->setEnabled(false);
  up(onButton);
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Canceled}));
}

TEST_F(ScrollViewTest, PastAnEndTheContainerFollowsWithResistanceAndSpringsBack) {
  view->setInertiaEnabled(false);
  struct Case {
    bool bounce;
    float whileHeld;
  };
  // 90 points of the finger past the left end.
  for (const Case c : {Case{true, 45}, Case{false, 0}}) {
    view->setBounceEnabled(c.bounce);
    view->jumpToLeft();
    down(onButton);
    slide(onButton, onButton + Vec2{100, 0}, 10);
    EXPECT_FLOAT_EQ(containerX(), c.whileHeld) << "bounce " << c.bounce;
    up(onButton + Vec2{100, 0});
    runFrames(19);  // the spring back takes 0.3 s
    EXPECT_FLOAT_EQ(containerX(), 0) << "bounce " << c.bounce;
    EXPECT_FALSE(view->isScrolling());
  }
}

TEST_F(ScrollViewTest, InertiaKeepsTheContainerMovingAfterReleaseUntilItStops) {
  flingLeft();
  const float released = containerX();
  runFrames(1);
  const float afterOneFrame = containerX();
  EXPECT_LT(afterOneFrame, released - 5) << "moving at about 1200 points a second";
  runFrames(120);
  EXPECT_FALSE(view->isScrolling());
  const float stopped = containerX();
  EXPECT_LT(stopped, afterOneFrame - 100);
  runFrames(5);
  EXPECT_EQ(containerX(), stopped);

  view->setInertiaEnabled(false);
  view->jumpToLeft();
  flingLeft();
  EXPECT_FALSE(view->isScrolling());
  EXPECT_FLOAT_EQ(containerX(), -200) << "20 points a move: the first one already drags";
}

TEST_F(ScrollViewTest, InertiaIntoAnEndStopsThere) {
  for (const bool bounce : {true, false}) {
    view->setBounceEnabled(bounce);
    view->setInnerContainerPosition({-850, 0});  // 50 points before the right end
    flingLeft();
    float furthest = containerX();
    for (int frame = 0; frame < 120; ++frame) {
      runFrames(1);
      furthest = std::min(furthest, containerX());
    }
    EXPECT_FLOAT_EQ(containerX(), view->rightEnd()) << "bounce " << bounce;
    if (bounce) {
      EXPECT_LT(furthest, view->rightEnd()) << "went past the end before springing back";
    } else {
      EXPECT_FLOAT_EQ(furthest, view->rightEnd()) << "never past the end";
    }
  }
}

TEST_F(ScrollViewTest, JumpsAndTimedScrollsReachTheEndsExactly) {
  view->jumpToRight();
  EXPECT_EQ(containerX(), -900);
  EXPECT_EQ(view->rightEnd(), -900);

  view->scrollToLeft(0.3);
  runFrames(6);  // a third of the time: more than a third of the way
  EXPECT_GT(containerX(), -600);
  EXPECT_LT(containerX(), 0);
  runFrames(11);
  EXPECT_LT(containerX(), 0);
  EXPECT_TRUE(view->isScrolling());
  runFrames(1);  // 18 frames: 0.3 s
  EXPECT_EQ(containerX(), 0);
  EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, ATouchStopsATimedScroll) {
  view->scrollToRight(1.0);
  runFrames(10);
  down({400, 150});
  const float touched = containerX();
  runFrames(60);
  EXPECT_EQ(containerX(), touched);
  up({400, 150});
}

TEST_F(ScrollViewTest, AMenuInsideIsCancelledByADragToo) {
  int activations = 0;
  Menu* menu = view->addChild(Menu::create());
  menu->addItem(MenuItemImage::create(picture(80, 80), picture(80, 80), [&](MenuItem&) { ++activations; }))
      ->setPosition({400, 100});  // world (420, 200)
  tap({420, 200});
  EXPECT_EQ(activations, 1);
  down({420, 200});
  slide({420, 200}, {420 - 60, 200}, 3);
  up({420 - 60, 200});
  EXPECT_EQ(activations, 1);
  EXPECT_LT(containerX(), -20);
}

TEST_F(ScrollViewTest, WithoutClippingContentStickingOutOfTheViewStillScrolls) {
  addButton(*view, {300, 250}, {100, 200});  // world y 250..450, above the view
  view->setClippingEnabled(false);
  view->setInertiaEnabled(false);
  down({320, 400});
  slide({320, 400}, {220, 400}, 5);
  up({220, 400});
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Canceled}));
  EXPECT_FLOAT_EQ(containerX(), -100);
  EXPECT_EQ(heardByLayer, 0);

  // With clipping, the part outside the window is not there for the finger.
  view->setClippingEnabled(true);
  events.clear();
  tap({320 - 100, 400});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(heardByLayer, 1);
}

TEST(ScrollViewSizes, TheInnerContainerIsAtLeastTheViewAndStartsAtTheTopLeft) {
  auto view = ScrollView::create(ScrollView::Direction::Vertical, {640, 965.6f});
  view->setInnerContainerSize({300, 9000});
  EXPECT_EQ(view->innerContainerSize(), (Size{640, 9000}));
  expectNear(view->innerContainerPosition(), {0, 965.6f - 9000});
  EXPECT_FLOAT_EQ(view->topEnd(), 965.6f - 9000);
  view->setInnerContainerPosition({0, 568 - 9000});  // past the top end: kept as given
  EXPECT_EQ(view->innerContainerPosition(), (Vec2{0, 568 - 9000}));
}

class VerticalScrollViewTest : public WidgetStage {
 protected:
  VerticalScrollViewTest() {
    view = scene->addChild(ScrollView::create(ScrollView::Direction::Vertical, {640, 900}));
    view->setInnerContainerSize({640, 3000});
    view->setInertiaEnabled(false);
  }
  ScrollView* view = nullptr;
};

TEST_F(VerticalScrollViewTest, MovesOnlyUpAndDown) {
  EXPECT_EQ(view->innerContainerPosition(), (Vec2{0, -2100}));
  down({300, 300});
  slide({300, 300}, {200, 500}, 10);
  up({200, 500});
  EXPECT_FLOAT_EQ(view->innerContainerPosition().x, 0);
  EXPECT_FLOAT_EQ(view->innerContainerPosition().y, -2100 + 200);

  view->jumpToBottom();
  EXPECT_EQ(view->innerContainerPosition(), (Vec2{0, 0}));
  view->jumpToTop();
  EXPECT_EQ(view->innerContainerPosition(), (Vec2{0, -2100}));
}

TEST_F(VerticalScrollViewTest, ASidewaysSlideIsATapNotADrag) {
  addButton(*view, {300, 2400});  // world (300, 300)
  down({300, 300});
  slide({300, 300}, {340, 305}, 4);
  up({340, 305});
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Moved, Type::Moved, Type::Moved, Type::Ended}));
  EXPECT_EQ(view->innerContainerPosition(), (Vec2{0, -2100}));
}

}  // namespace
}  // namespace engine::testing
