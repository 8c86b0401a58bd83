/*
 * Turns the path of one finger into Began, Moved, Ended and Canceled calls on a sprite. The
 * listener made in the constructor passes touches to the touch methods, and touchBegan decides
 * whether the button claims one. From then until finishTouch or onExit, pressed_ marks the touch
 * as held, and the later handlers do nothing without it. highlighted_ follows whether the finger
 * is on the button, and draw reads it for the zoom.
 */
#include "engine/widgets/button.hpp"

#include <ostream>

#include "engine/core/context.hpp"
#include "engine/core/event_listener.hpp"
#include "engine/core/touch.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/widgets/button_hit_test.hpp"

namespace engine {

std::ostream& operator<<(std::ostream& out, TouchEventType type) {
  switch (type) {
    case TouchEventType::Began:
      return out << "Began";
    case TouchEventType::Moved:
      return out << "Moved";
    case TouchEventType::Ended:
      return out << "Ended";
    case TouchEventType::Canceled:
      return out << "Canceled";
  }
  return out << "TouchEventType " << static_cast<int>(type);
}

Button::Button() {
  auto* listener = addListener(std::make_unique<TouchOneByOneListener>());
  listener->setSwallowTouches(true);
  listener->onBegan = [this](const Touch& touch) { return touchBegan(touch); };
  listener->onMoved = [this](const Touch& touch) { touchMoved(touch); };
  listener->onEnded = [this](const Touch& touch) { touchEnded(touch); };
  listener->onCancelled = [this](const Touch&) { touchCancelled(); };
}

std::unique_ptr<Button> Button::create(const Context& context, std::string_view fileName) {
  return create(context.textures.get(fileName));
}

std::unique_ptr<Button> Button::create(const TextureFrame& picture) {
  auto button = std::make_unique<Button>();
  button->setPicture(picture);
  return button;
}

void Button::loadTexture(const Context& context, std::string_view fileName) {
  setPicture(context.textures.get(fileName));
}

// Testing pressed_ first refuses a second finger while one is held.
bool Button::touchBegan(const Touch& touch) {
  if (pressed_ || !enabled_ || !touchHitsShownContent(*this, touch)) {
    return false;
  }
  pressed_ = true;
  highlighted_ = true;
  notify(TouchEventType::Began);
  return true;
}

void Button::touchMoved(const Touch& touch) {
  if (!pressed_) {
    return;
  }
  // Only the position is tested again, so sliding off ends the highlight and sliding back restores
  // it, while the touch stays held.
  highlighted_ = touchHitsContent(*this, touch);
  notify(TouchEventType::Moved);
}

void Button::touchEnded(const Touch& touch) {
  if (!pressed_) {
    return;
  }
  const bool liftedOnButton = enabled_ && touchHitsContent(*this, touch);
  finishTouch(liftedOnButton ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Button::touchCancelled() {
  if (pressed_) {
    finishTouch(TouchEventType::Canceled);
  }
}

// The state is cleared before the callback runs, so the callback already sees isHighlighted() as
// false.
void Button::finishTouch(TouchEventType type) {
  pressed_ = false;
  highlighted_ = false;
  notify(type);
}

void Button::notify(TouchEventType type) {
  // A copy, so that a callback may replace itself.
  const TouchCallback callback = callback_;
  if (callback) {
    callback(*this, type);
  }
}

// Leaving the stage drops a held touch without a callback; a late move or end then finds pressed_
// false and is ignored.
void Button::onExit() {
  pressed_ = false;
  highlighted_ = false;
}

void Button::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
  if (!(highlighted_ && pressZoom_)) {
    Sprite::draw(context, nodeToWorld);
    return;
  }
  const Size size = contentSize();
  const Vec2 centre{size.width * 0.5f, size.height * 0.5f};
  // The rightmost transform acts first: centre to origin, scale, then back. For a width of 100, x
  // = 100 becomes 50, 55, then 105, and x = 0 becomes -5.
  const AffineTransform zoomAboutCentre = AffineTransform::translation(centre) *
                                          AffineTransform::scaling(kPressZoom, kPressZoom) *
                                          AffineTransform::translation(centre * -1.0f);
  Sprite::draw(context, nodeToWorld * zoomAboutCentre);
}

}  // namespace engine
