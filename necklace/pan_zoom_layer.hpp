#pragma once
// The invisible full-screen layer that carries a necklace design and that
// the player drags with one finger and pinches with two.
//
// It scales about its own origin (anchor (0, 0)) and keeps a bounds
// rectangle, in its own coordinates, covering the screen: setScale (an
// override, so it clamps whatever the caller holds the layer as) and
// moveClamped clamp. The node's own setPosition never clamps, nor do the
// timed zoom and move actions, which set the scales and position through
// the node's setters.
//
// Gestures: a multi-touch listener follows one touch (pan) or two (pinch);
// any touch that ends ends the whole gesture. It leaves the gesture to the
// decoration scene while Start_Move is set (a stone-placing drag), ignores
// touches while PopupOpen is set, and publishes the touches it follows in
// _touches and its ownership of the gesture in _isHolding.
//
// The layer keeps its own copy of every touch it follows, refreshed from
// each event that brings that finger: a touch that ended while a popup was
// open stays followed after the engine has forgotten it, so the layer must
// not point at the engine's touch.

#include <memory>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/touch.hpp"

namespace engine {
class TouchAllAtOnceListener;
}

namespace gem {

class PanZoomLayer : public engine::ColorLayer {
 public:
  PanZoomLayer();
  ~PanZoomLayer() override;

  // A new layer: red at opacity 0, the window's size, anchor (0, 0), scale
  // limits 0..5, no bounds; clears _isHolding.
  static std::unique_ptr<PanZoomLayer> create();

  // The area that must stay on screen; also sets the smallest scale to the
  // one at which that area just covers the visible size.
  void SetPanBoundsRect(engine::Rect rect);
  engine::Rect GetPanBoundsRect() const { return panBounds; }
  void SetMinScale(float scale) { minScale = scale; }
  void SetMaxScale(float scale) { maxScale = scale; }
  float GetMinScale() const { return minScale; }
  float GetMaxScale() const { return maxScale; }

  // Clamped zoom: the scale is kept within minScale..maxScale (maxScale wins
  // when they cross), then the position is clamped again at the new scale.
  void setScale(float scale) override;
  // Clamped move: the bounds, scaled, keep covering the content area.
  // Every test looks at `point` as given, so on each axis the second test
  // wins when both apply.
  void moveClamped(engine::Vec2 point);

  void Holding();
  void UnHolding();

 protected:
  void onEnter() override;
  void onExit() override;

 private:
  struct Followed_Touch {
    engine::Touch touch;
    bool live = true;  // false once its end has been heard
  };

  void onTouchesBegan(const std::vector<const engine::Touch*>& touches);
  void onTouchesMoved(const std::vector<const engine::Touch*>& touches);
  void onTouchesEnded(const std::vector<const engine::Touch*>& touches);
  bool ignoresGestures() const;
  enum class Touch_Phase { Began, Moved, Ended };
  void refreshFollowed(const std::vector<const engine::Touch*>& touches, Touch_Phase phase);
  void follow(const engine::Touch& touch);
  void dropAllTouches();
  void publishTouches();
  void pinch();
  void pan();

  engine::Rect panBounds;  // zero: no limits
  float maxScale = 5.0f;
  float minScale = 0.0f;
  std::vector<std::unique_ptr<Followed_Touch>> followed;
  engine::TouchAllAtOnceListener* touchListener = nullptr;
};

}  // namespace gem
