#pragma once
// A picture the player taps: a sprite with a touch callback.
//
// The button claims a touch that comes down on its content rectangle while
// it is enabled and shown (it and all its ancestors visible, on the stage,
// inside any clipping scroll view around it), and swallows it, so nothing
// drawn behind the button hears that touch. The callback then hears Began,
// Moved for every move, and at the end Ended when the finger is lifted on
// the button, Canceled when it is lifted elsewhere or the touch is taken
// away (a scroll view around the button starts dragging, the system cancels
// the touch). One finger at a time.
//
// Press zoom (on by default) draws the picture a little larger while the
// finger is on the button; the node's scale, its hit box and its children
// stay as they are.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string_view>

#include "engine/core/sprite.hpp"

namespace engine {

struct Context;
class Touch;

enum class TouchEventType { Began, Moved, Ended, Canceled };

std::ostream& operator<<(std::ostream& out, TouchEventType type);

class Button : public Sprite {
 public:
  using TouchCallback = std::function<void(Button& sender, TouchEventType type)>;
  // How much larger the picture draws while pressed.
  static constexpr float kPressZoom = 1.1f;

  Button();
  // The picture `fileName` from the context's texture cache.
  static std::unique_ptr<Button> create(const Context& context, std::string_view fileName);
  static std::unique_ptr<Button> create(const TextureFrame& picture);

  // Replaces the picture (and the content size with its size).
  void loadTexture(const Context& context, std::string_view fileName);
  void loadTexture(const TextureFrame& picture) { setPicture(picture); }

  void setTouchCallback(TouchCallback callback) { callback_ = std::move(callback); }

  bool isEnabled() const { return enabled_; }
  // A disabled button claims no new touch; a touch it holds ends Canceled.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isPressZoomEnabled() const { return pressZoom_; }
  void setPressZoomEnabled(bool zoom) { pressZoom_ = zoom; }
  // A finger that came down on the button is on it now.
  bool isHighlighted() const { return highlighted_; }

 protected:
  void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;
  void onExit() override;

 private:
  bool touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);
  void touchCancelled();
  void finishTouch(TouchEventType type);
  void notify(TouchEventType type);

  TouchCallback callback_;
  bool enabled_ = true;
  bool pressZoom_ = true;
  bool pressed_ = false;
  bool highlighted_ = false;
};

}  // namespace engine
