// The pan-and-zoom layer under real touches: one finger pans, two pinch,
// within the bounds and scale limits, and only while the layer owns the
// gesture.

#include "necklace/pan_zoom_layer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/actions.hpp"
#include "engine/core/layer.hpp"
#include "shell/game_state.hpp"
#include "tests/support/headless_game.hpp"

namespace gem {
namespace {

using engine::Vec2;

// The gesture state these tests read and set (_touches, _isHolding, PopupOpen, Start_Move) is
// global rather than part of the layer, so it can be changed between two touch events without
// going through the layer.
class PanZoomLayerTest : public ::testing::Test {
 protected:
  PanZoomLayerTest() {
    // Raised before the layer exists, so that the first test's EXPECT_FALSE shows that setting up
    // the layer lowers it.
    _isHolding = true;
    auto scene = engine::Scene::create();
    // The raw pointer is taken while the scene is still in hand, since the next line moves the
    // scene into the director.
    layer = scene->addChild(PanZoomLayer::create());
    game.director().runWithScene(std::move(scene));
    game.frames(1);
  }

  // The bounds the decoration scene uses: the design area centred on the
  // layer's origin, which it places at the screen centre.
  void useSceneBounds() {
    // With these bounds the position on x may run from 640 - 320 * scale to 320 * scale. At scale
    // 1 both limits are 320, so the layer cannot move; at scale 2 they are 0 and 640.
    layer->SetPanBoundsRect({-320, -568, 640, 1136});
    layer->moveClamped({320, 568});
  }

  void down(Vec2 point, std::int64_t finger) {
    game.touchDown(point, finger);
    game.frames(1);
  }
  void move(Vec2 point, std::int64_t finger) {
    game.touchMove(point, finger);
    game.frames(1);
  }
  void up(Vec2 point, std::int64_t finger) {
    game.touchUp(point, finger);
    game.frames(1);
  }
  // Fingers 1 and 2 down at `a` and `b`, then finger 2 moved to `to` in
  // ten steps, both still down.
  void pinchSecondFinger(Vec2 a, Vec2 b, Vec2 to) {
    // Only finger 2 moves, so the zoom asked for is |to - a| / |b - a|. The tenth step multiplies
    // by exactly 1 and ends on `to`, which is where release() must lift the finger.
    down(a, 1);
    down(b, 2);
    for (int step = 1; step <= 10; ++step) move(b + (to - b) * (static_cast<float>(step) / 10.0f), 2);
  }

  // Lifts both fingers of a pinch.
  void release(Vec2 first, Vec2 second) {
    up(second, 2);
    up(first, 1);
  }

  testing::HeadlessGame game;
  PanZoomLayer* layer = nullptr;
};

TEST_F(PanZoomLayerTest, IsAnInvisibleWindowSizedLayerScaledAboutItsOrigin) {
  EXPECT_FALSE(_isHolding);
  EXPECT_EQ(layer->contentSize(), (engine::Size{640, 1136}));
  EXPECT_EQ(layer->anchorPoint(), (Vec2{0, 0}));
  EXPECT_EQ(layer->color(), (engine::Color3B{255, 0, 0}));
  EXPECT_EQ(layer->opacity(), 0);
  EXPECT_EQ(layer->GetMinScale(), 0.0f);
  EXPECT_EQ(layer->GetMaxScale(), 5.0f);
  // The minimum scale is the larger of the two ratios of bounds to layer. Here 800 / 640 = 1.25
  // beats 1400 / 1136, about 1.23; with the width cut to 600 the height decides.
  layer->SetPanBoundsRect({-400, -700, 800, 1400});
  EXPECT_FLOAT_EQ(layer->GetMinScale(), 800.0f / 640.0f);
  layer->SetPanBoundsRect({-300, -700, 600, 1400});
  EXPECT_FLOAT_EQ(layer->GetMinScale(), 1400.0f / 1136.0f);
}

TEST_F(PanZoomLayerTest, BoundsKeepTheDesignCoveringTheScreen) {
  useSceneBounds();
  struct Case {
    float scale;
    Vec2 asked;
    Vec2 expected;
  };
  const Case cases[] = {
      {1, {0, 0}, {320, 568}},
      {1, {1000, -50}, {320, 568}},
      {2, {700, 1200}, {640, 1136}},
      {2, {-5, -5}, {0, 0}},
      {2, {100, 200}, {100, 200}},
      // The tests look at the point as asked: at 0.5 the limits cross, and
      // each axis takes the limit that the asked value itself passes.
      {0.5f, {100, 1000}, {480, 284}},
      {0.5f, {300, 500}, {160, 852}},
  };
  // The bounds set the minimum to 1, so it is lowered for the 0.5 cases. There the upper limits
  // are 160 and 284 and the lower ones 480 and 852. Asking for {300, 500} passes both limits on
  // each axis: x ends at its upper limit, y at its lower one.
  layer->SetMinScale(0.5f);
  for (const Case& example : cases) {
    layer->setScale(example.scale);
    layer->moveClamped(example.asked);
    EXPECT_EQ(layer->position(), example.expected) << "scale " << example.scale << " asked " << example.asked;
  }
}

// Whether a move is clamped follows from the operation called, never from
// the type of the pointer it is called through.
TEST_F(PanZoomLayerTest, OnlyTheClampedMoveClampsWhateverTheLayerIsHeldAs) {
  useSceneBounds();
  struct Move {
    const char* how;
    std::function<void(PanZoomLayer&, Vec2)> move;
    bool clamped;
  };
  const Move moves[] = {
      {"the node's setter, held as the layer", [](PanZoomLayer& l, Vec2 p) { l.setPosition(p); }, false},
      {"the node's setter, held as a node",
       [](PanZoomLayer& l, Vec2 p) { static_cast<engine::Node&>(l).setPosition(p); }, false},
      {"moveClamped", [](PanZoomLayer& l, Vec2 p) { l.moveClamped(p); }, true},
  };
  const Vec2 outside{1000, -50};
  for (const Move& move : moves) {
    // Back to the centre before each case, because an unclamped move leaves the layer outside the
    // bounds and the next case must not start there.
    layer->moveClamped({320, 568});
    move.move(*layer, outside);
    const Vec2 expected = move.clamped ? Vec2{320, 568} : outside;
    EXPECT_EQ(layer->position(), expected) << move.how;
  }
}

TEST_F(PanZoomLayerTest, OneFingerPansWithinTheBounds) {
  useSceneBounds();
  // At scale 1 the limits meet, so even a long drag leaves the layer at the centre.
  game.drag({100, 100}, {400, 700}, 0.2);
  EXPECT_EQ(layer->position(), (Vec2{320, 568}));

  layer->setScale(2);
  down({50, 50}, 1);
  // The layer moves by as much as the finger, whatever the scale: {150, 250} added to {320, 568}.
  // The next move would give {870, 1618} and is cut to the upper limits.
  move({200, 300}, 1);
  EXPECT_EQ(layer->position(), (Vec2{470, 818}));
  EXPECT_TRUE(_isHolding);
  move({600, 1100}, 1);
  EXPECT_EQ(layer->position(), (Vec2{640, 1136}));
  up({600, 1100}, 1);
  EXPECT_FALSE(_isHolding);
  EXPECT_TRUE(_touches.empty());

  // One drag moves by {-580, -1080} and takes {640, 1136} only to {60, 56}; the second is needed
  // to run into the lower limits.
  game.drag({600, 1100}, {20, 20}, 0.2);
  game.drag({600, 1100}, {20, 20}, 0.2);
  EXPECT_EQ(layer->position(), (Vec2{0, 0}));
}

TEST_F(PanZoomLayerTest, PinchZoomsWithinTheScaleLimits) {
  useSceneBounds();
  EXPECT_EQ(layer->GetMinScale(), 1.0f);
  // The fingers go from 100 to 200 apart, which doubles the scale of 1.
  pinchSecondFinger({220, 568}, {320, 568}, {420, 568});
  EXPECT_FLOAT_EQ(layer->scaleX(), 2.0f);
  EXPECT_TRUE(_isHolding);
  up({420, 568}, 2);
  // Lifting one finger of a pinch drops both touches, so the finger still down does not carry on
  // as a pan.
  EXPECT_TRUE(_touches.empty());
  up({220, 568}, 1);

  // From 40 to 300 apart asks for 7.5 times the scale of 2, cut to the maximum of 5. The next
  // pinch closes from 440 to 20 and is held at the minimum of 1, where the bounds leave only the
  // centre.
  pinchSecondFinger({300, 568}, {340, 568}, {600, 568});
  EXPECT_EQ(layer->scaleX(), 5.0f);
  release({300, 568}, {600, 568});

  pinchSecondFinger({100, 568}, {540, 568}, {120, 568});
  EXPECT_EQ(layer->scaleX(), 1.0f);
  EXPECT_EQ(layer->position(), (Vec2{320, 568}));
  release({100, 568}, {120, 568});
}

TEST_F(PanZoomLayerTest, FingersThatStartedTogetherGiveNoZoomRatio) {
  useSceneBounds();
  layer->setScale(2);
  // The starting distance is zero, so dividing by it would give an infinite scale and spoil the
  // position too.
  pinchSecondFinger({320, 568}, {320, 568}, {400, 568});
  EXPECT_TRUE(std::isfinite(layer->scaleX()));
  EXPECT_TRUE(std::isfinite(layer->position().x));
}

TEST_F(PanZoomLayerTest, AThirdTouchRestartsTheGesture) {
  useSceneBounds();
  layer->setScale(2);
  down({100, 568}, 1);
  down({300, 568}, 2);
  ASSERT_EQ(_touches.size(), 2u);
  // The two followed touches are dropped and the third starts a new list, so the next move pans by
  // finger 3 alone instead of zooming.
  down({500, 500}, 3);
  ASSERT_EQ(_touches.size(), 1u);
  EXPECT_EQ(_touches[0]->id(), 3);
  const Vec2 before = layer->position();
  move({480, 450}, 3);
  EXPECT_EQ(layer->position(), (before + Vec2{-20, -50}));
}

TEST_F(PanZoomLayerTest, PopupsStopGesturesAndKeepEndedTouchesFollowed) {
  useSceneBounds();
  layer->setScale(2);
  PopupOpen = true;
  pinchSecondFinger({220, 568}, {320, 568}, {420, 568});
  EXPECT_EQ(layer->scaleX(), 2.0f);
  EXPECT_TRUE(_touches.empty());
  release({220, 568}, {420, 568});
  PopupOpen = false;

  down({100, 568}, 1);
  PopupOpen = true;
  // The popup keeps the layer from handling this end, so the touch stays in _touches and
  // _isHolding stays true.
  up({100, 568}, 1);
  game.frames(3);  // the engine has long forgotten finger 1
  ASSERT_EQ(_touches.size(), 1u);
  EXPECT_EQ(_touches[0]->location(), (Vec2{100, 568}));
  EXPECT_TRUE(_isHolding);

  PopupOpen = false;
  down({300, 568}, 2);  // joins the touch still followed: a pinch
  ASSERT_EQ(_touches.size(), 2u);
  // Measured from the kept touch at x = 100, the distance grows from 200 to 400, which takes the
  // scale from 2 to 4.
  move({500, 568}, 2);
  EXPECT_FLOAT_EQ(layer->scaleX(), 4.0f);
  up({500, 568}, 2);
  EXPECT_TRUE(_touches.empty());
  EXPECT_FALSE(_isHolding);
}

TEST_F(PanZoomLayerTest, AFillingGestureIsNotPanned) {
  useSceneBounds();
  layer->setScale(2);
  const Vec2 before = layer->position();
  Start_Move = true;  // the scene placed a stone at the first contact
  game.drag({100, 100}, {300, 400}, 0.2);
  EXPECT_EQ(layer->position(), before);
  EXPECT_TRUE(_touches.empty());

  // The second half raises the flag after the finger is down: a gesture that began as a possible
  // pan must stop panning as well.
  Start_Move = false;
  down({100, 100}, 1);
  Start_Move = true;
  move({300, 400}, 1);
  EXPECT_EQ(layer->position(), before);
}

TEST_F(PanZoomLayerTest, TimedZoomAndMoveAreNotClampedAndBlockGestures) {
  useSceneBounds();
  // Both targets lie outside the limits on purpose: 8 is above the maximum scale of 5, and the
  // position is beyond the bounds on both axes.
  layer->runAction(engine::spawn(engine::scaleTo(0.5, 8.0f), engine::moveTo(0.5, {-1000, 2000})));
  down({100, 100}, 1);
  move({300, 400}, 1);
  // A touch that begins while the actions run is not followed at all, so it cannot disturb their
  // end values checked below.
  EXPECT_TRUE(_touches.empty());
  up({300, 400}, 1);
  game.advance(0.6);
  EXPECT_EQ(layer->scaleX(), 8.0f);
  EXPECT_EQ(layer->position(), (Vec2{-1000, 2000}));
}

TEST_F(PanZoomLayerTest, LeavingTheStageDropsTheFollowedTouches) {
  down({100, 100}, 1);
  ASSERT_EQ(_touches.size(), 1u);
  layer->removeFromParent();
  EXPECT_TRUE(_touches.empty());
  // A frame without the layer, run after the touches are dropped; the `layer` pointer is not used
  // again.
  game.frames(1);
}

}  // namespace
}  // namespace gem
