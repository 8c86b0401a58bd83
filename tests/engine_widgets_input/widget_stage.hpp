#pragma once
// The stage fixture of the engine core tests with what widget tests add:
// pictures of a given size, fingers placed in design points (one event a
// frame, so the widgets see time pass between moves) and a log of button
// events.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture_cache.hpp"
#include "engine/widgets/button.hpp"
#include "tests/engine_core/stage_fixture.hpp"

namespace engine::testing {

inline TextureFrame picture(int width, int height, std::string name = {}) {
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  return {std::make_shared<FakeTexture>(width, height, std::move(name)), Size{w, h}, Rect{0, 0, w, h}, false};
}

class WidgetStage : public StageTest {
 protected:
  // The window is the 640 x 1136 design, y down.
  void finger(TouchPhase phase, Vec2 point, std::int64_t id = 0) {
    platform.touch(phase, id, {point.x, 1136 - point.y});
    runFrames(1);
  }
  void down(Vec2 point) { finger(TouchPhase::Began, point); }
  void moveTo(Vec2 point) { finger(TouchPhase::Moved, point); }
  void up(Vec2 point) { finger(TouchPhase::Ended, point); }
  void tap(Vec2 point) {
    down(point);
    up(point);
  }
  // From `from` to `to` in `steps` moves, one a frame, without lifting.
  void slide(Vec2 from, Vec2 to, int steps) {
    for (int i = 1; i <= steps; ++i) {
      moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
  }

  // A button of `size` centred at `centre`, logging its events. Added
  // through the parent's own addChild (a scroll view puts it into its inner
  // container).
  template <class Parent>
  Button* addButton(Parent& parent, Vec2 centre, Size size = {100, 60}) {
    Button* button = parent.addChild(
        Button::create(picture(static_cast<int>(size.width), static_cast<int>(size.height))));
    button->setPosition(centre);
    button->setTouchCallback([this](Button&, TouchEventType type) { events.push_back(type); });
    return button;
  }

  std::vector<TouchEventType> events;
};

}  // namespace engine::testing
