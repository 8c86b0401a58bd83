// Buttons: which touches they claim, the events they report, swallowing
// and the press zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/event_listener.hpp"
#include "tests/engine_widgets_input/widget_stage.hpp"

namespace engine::testing {
namespace {

using Type = TouchEventType;

class ButtonTest : public WidgetStage {
 protected:
  // A button of 100 x 60 centred at (320, 500): x 270..370, y 470..530.
  ButtonTest() : button(addButton(*scene, centre)) {}

  // The width in pixels of what the button's picture drew in the last frame.
  float drawnWidth() {
    // Uses the first submission that carries the button's texture and measures between its
    // outermost vertices: corners at x 270 and 370 give 100.
    for (const Submission& submission : submissions()) {
      if (submission.texture == button->texture()) {
        const auto [low, high] = std::minmax_element(
            submission.vertices.begin(), submission.vertices.end(),
            [](const Vertex& a, const Vertex& b) { return a.position.x < b.position.x; });
        return high->position.x - low->position.x;
      }
    }
    // Reported without leaving the function, which has to return a number; the 0 then fails the
    // caller's comparison too.
    ADD_FAILURE() << "the button drew nothing";
    return 0;
  }

  // Must stay declared before `button`: members are initialised in declaration order, and the
  // constructor passes `centre` to addButton().
  const Vec2 centre{320, 500};
  const Vec2 outside{320, 600};
  Button* button;
};

TEST_F(ButtonTest, ReportsTheTouchAndEndsOnlyWhenLiftedOnTheButton) {
  struct Case {
    std::string name;
    std::vector<Vec2> moves;
    Vec2 liftedAt;
    std::vector<Type> expected;
  };
  const Vec2 edge{370, 530};  // the border counts as inside
  // Each move reports one Moved, on the button or off it. Leaving the button does not cancel at
  // once; only the place of the lift decides between Ended and Canceled, so sliding back still
  // gives Ended.
  const std::vector<Case> cases{
      {"tap", {}, centre, {Type::Began, Type::Ended}},
      {"moved on the button", {edge}, edge, {Type::Began, Type::Moved, Type::Ended}},
      {"slid off", {outside}, outside, {Type::Began, Type::Moved, Type::Canceled}},
      {"slid off and back", {outside, centre}, centre, {Type::Began, Type::Moved, Type::Moved, Type::Ended}},
  };
  for (const Case& c : cases) {
    events.clear();
    down(centre);
    for (Vec2 point : c.moves) {
      moveTo(point);
    }
    up(c.liftedAt);
    EXPECT_EQ(events, c.expected) << c.name;
  }
}

TEST_F(ButtonTest, TheCallbackNamesTheButtonThatWasTouched) {
  Button* sender = nullptr;
  button->setTouchCallback([&](Button& touched, Type) { sender = &touched; });
  tap(centre);
  EXPECT_EQ(sender, button);
}

TEST_F(ButtonTest, ClaimsOnlyTouchesOnAnEnabledShownButtonAndSwallowsThem) {
  // The second button stays visible itself while only its holder is hidden, so the check has to
  // take ancestors into account.
  Node* holder = scene->addChild(Node::create());
  addButton(*holder, {320, 200});
  int heardBehind = 0;
  auto* behind = scene->addListener(std::make_unique<TouchOneByOneListener>());
  // Returning false claims nothing; the listener merely counts the touches that the buttons let
  // through.
  behind->onBegan = [&](const Touch&) {
    ++heardBehind;
    return false;
  };

  struct Case {
    std::string name;
    std::function<void()> arrange;
    Vec2 at;
    bool claims;
  };
  // Scaled by 2 about its centre, the button covers x 220..420 and y 440..560, so (400, 550) is
  // inside although it misses the unscaled box.
  const std::vector<Case> cases{
      {"on the button", [] {}, centre, true},
      {"beside the button", [] {}, {380, 500}, false},
      {"disabled", [&] { button->setEnabled(false); }, centre, false},
      {"hidden", [&] { button->setVisible(false); }, centre, false},
      {"inside a hidden parent", [&] { holder->setVisible(false); }, {320, 200}, false},
      {"scaled up, beyond its unscaled box", [&] { button->setScale(2); }, {400, 550}, true},
  };
  for (const Case& c : cases) {
    // The cases share the same nodes, so everything that arrange() may change is reset first.
    button->setEnabled(true);
    button->setVisible(true);
    button->setScale(1);
    holder->setVisible(true);
    c.arrange();
    events.clear();
    heardBehind = 0;
    tap(c.at);
    EXPECT_EQ(!events.empty(), c.claims) << c.name;
    EXPECT_EQ(heardBehind, c.claims ? 0 : 1) << c.name;
  }
}

TEST_F(ButtonTest, DisablingWhilePressedEndsTheTouchCanceled) {
  down(centre);
  button->setEnabled(false);
  up(centre);
  // The list is compared after the lift, so it demands exactly one Canceled and no Ended even
  // though the finger was lifted on the button.
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Canceled}));
}

TEST_F(ButtonTest, PressZoomDrawsThePictureLargerWhileTheFingerIsOnIt) {
  // drawnWidth() reads what a frame submitted, so one has to run before the first measurement.
  runFrames(1);
  EXPECT_FLOAT_EQ(drawnWidth(), 100);
  down(centre);
  // The press zoom enlarges the picture by a tenth: 100 becomes 110.
  EXPECT_FLOAT_EQ(drawnWidth(), 110);
  EXPECT_EQ(button->scaleX(), 1.0f) << "the node itself keeps its scale";
  moveTo(outside);
  EXPECT_FLOAT_EQ(drawnWidth(), 100);
  moveTo(centre);
  EXPECT_FLOAT_EQ(drawnWidth(), 110);
  up(centre);
  EXPECT_FLOAT_EQ(drawnWidth(), 100);

  // Without the zoom a press still highlights the button; only the size of the picture stays the
  // same.
  button->setPressZoomEnabled(false);
  down(centre);
  EXPECT_FLOAT_EQ(drawnWidth(), 100);
  EXPECT_TRUE(button->isHighlighted());
}

}  // namespace
}  // namespace engine::testing
