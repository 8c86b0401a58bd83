/*
 * Turns each SDL event into zero or more platform events appended to the caller's list. translate
 * dispatches by event type, and the handlers keep what later events depend on: the pointer
 * position, which touches are down, the pinch, and the background and quit flags. Wheel and
 * trackpad input both go through pinchTo, which plays the part of two fingers. Since no SDL event
 * handled here ends such a pinch, the caller must also call endIdlePinch regularly, with times
 * from the same clock as translate.
 */
#include "engine/platform/sdl_event_translator.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool isTrackpadDevice(SDL_TouchID device) {
  // Only the two indirect types count as trackpads; a direct touch screen or a device of unknown
  // type gives false, so its fingers pass through as touches.
  const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
  return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

Vec2 pixelOf(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

// An empty function selects the SDL device query, so isTrackpad_ can be called without a check.
SdlEventTranslator::SdlEventTranslator(Size windowSize, IsTrackpad isTrackpad)
    : windowSize_(windowSize), isTrackpad_(isTrackpad ? std::move(isTrackpad) : IsTrackpad(isTrackpadDevice)) {}

void SdlEventTranslator::translate(const SDL_Event& event, double nowSeconds, std::vector<PlatformEvent>& out) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: translateMouseButton(event.button, out); break;
    case SDL_MOUSEMOTION: translateMouseMotion(event.motion, out); break;
    case SDL_MOUSEWHEEL: translateWheel(event.wheel, nowSeconds, out); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: translateFinger(event.tfinger, out); break;
    case SDL_MULTIGESTURE: translateGesture(event.mgesture, nowSeconds, out); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: translateKey(event.key, out); break;
    case SDL_WINDOWEVENT: translateWindow(event.window, out); break;
    case SDL_APP_WILLENTERBACKGROUND: setBackground(true, out); break;
    case SDL_APP_DIDENTERFOREGROUND: setBackground(false, out); break;
    case SDL_QUIT: requestQuit(out); break;
    default: break;
  }
}

void SdlEventTranslator::translateMouseButton(const SDL_MouseButtonEvent& button, std::vector<PlatformEvent>& out) {
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  // Stored before the state check below, so even a dropped press or release updates where the next
  // pinch is centred.
  pointer_ = pixelOf(button.x, button.y);
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  if (down == mouseDown_) return;  // an up without a down (pressed outside the window)
  mouseDown_ = down;
  out.emplace_back(TouchInput{down ? TouchPhase::Began : TouchPhase::Ended, 0, pointer_});
}

void SdlEventTranslator::translateMouseMotion(const SDL_MouseMotionEvent& motion, std::vector<PlatformEvent>& out) {
  if (motion.which == SDL_TOUCH_MOUSEID) return;
  pointer_ = pixelOf(motion.x, motion.y);
  // With the button up, a motion only updates pointer_ and reports nothing.
  if (mouseDown_) out.emplace_back(TouchInput{TouchPhase::Moved, 0, pointer_});
}

void SdlEventTranslator::translateWheel(const SDL_MouseWheelEvent& wheel, double nowSeconds,
                                        std::vector<PlatformEvent>& out) {
  if (wheel.which == SDL_TOUCH_MOUSEID) return;
  float notches = wheel.preciseY;
  // SDL reports opposite signs in flipped mode; negating them makes the same wheel turn zoom the
  // same way in both modes.
  if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  if (notches == 0.0f) return;
  // Scaling by a power makes opposite notches cancel: from 60, one notch up gives 66 and one down
  // returns to 60. Fractional notches work the same way. With no pinch active, the offset is
  // already the starting 60.
  pinchTo(pinch_.offset * std::pow(kWheelNotchFactor, notches), nowSeconds, out);
}

void SdlEventTranslator::translateFinger(const SDL_TouchFingerEvent& finger, std::vector<PlatformEvent>& out) {
  if (finger.touchId == SDL_MOUSE_TOUCHID || isTrackpad_(finger.touchId)) return;
  const TouchPhase phase = finger.type == SDL_FINGERDOWN   ? TouchPhase::Began
                           : finger.type == SDL_FINGERUP ? TouchPhase::Ended
                                                         : TouchPhase::Moved;
  // SDL gives finger positions as fractions of the window: x = 0.5 in a window 450 wide becomes
  // 225.
  const Vec2 pixel{finger.x * windowSize_.width, finger.y * windowSize_.height};
  const std::int64_t id = static_cast<std::int64_t>(finger.fingerId) + 1;
  if (phase == TouchPhase::Ended) {
    fingersDown_.erase(id);
  } else {
    // The latest position is kept because cancelTouches has to report one for each finger still
    // down.
    fingersDown_[id] = pixel;
  }
  out.emplace_back(TouchInput{phase, id, pixel});
}

void SdlEventTranslator::translateGesture(const SDL_MultiGestureEvent& gesture, double nowSeconds,
                                          std::vector<PlatformEvent>& out) {
  // A touch screen's fingers already arrive one by one; only a trackpad's
  // pinch needs turning into fingers.
  if (!isTrackpad_(gesture.touchId) || gesture.dDist == 0.0f) return;
  const float diagonal = std::hypot(windowSize_.width, windowSize_.height);
  // dDist is a change in normalised distance, scaled here by the window's diagonal and halved
  // because each finger moves half of it. In a 300 by 400 window the diagonal is 500, so 0.1 moves
  // each finger by 25, from 60 to 85.
  pinchTo(pinch_.offset + gesture.dDist * diagonal * 0.5f, nowSeconds, out);
}

void SdlEventTranslator::pinchTo(float offset, double nowSeconds, std::vector<PlatformEvent>& out) {
  // The first input emits Began at the starting offset and then Moved at the new one, so the
  // receiver sees a distance to compare with. The centre is taken once and stays put even if the
  // pointer moves during the pinch.
  if (!pinch_.active) {
    pinch_ = {true, pointer_, kPinchStartOffset, nowSeconds};
    emitPinchFingers(TouchPhase::Began, out);
  }
  // The floor keeps finger A left of finger B with a gap of at least 8, however far the input
  // closes them.
  pinch_.offset = std::max(kPinchMinimumOffset, offset);
  pinch_.lastInput = nowSeconds;
  emitPinchFingers(TouchPhase::Moved, out);
}

void SdlEventTranslator::endIdlePinch(double nowSeconds, std::vector<PlatformEvent>& out) {
  // With the last input at 1.0 s, the pinch is still held at 1.2 s and ends at 1.25 s.
  if (!pinch_.active || nowSeconds - pinch_.lastInput < kPinchIdleSeconds) return;
  emitPinchFingers(TouchPhase::Ended, out);
  // The reset also restores the starting offset, from which the next wheel or trackpad input is
  // computed.
  pinch_ = {};
}

void SdlEventTranslator::emitPinchFingers(TouchPhase phase, std::vector<PlatformEvent>& out) const {
  const Vec2 spread{pinch_.offset, 0.0f};
  out.emplace_back(TouchInput{phase, kPinchFingerA, pinch_.centre - spread});
  out.emplace_back(TouchInput{phase, kPinchFingerB, pinch_.centre + spread});
}

void SdlEventTranslator::translateKey(const SDL_KeyboardEvent& key, std::vector<PlatformEvent>& out) {
  // Auto-repeat of a held key is dropped, so holding it gives one press and one release.
  if (!isBackKey(key.keysym.sym) || key.repeat != 0) return;
  out.emplace_back(KeyInput{KeyCode::Back, key.type == SDL_KEYDOWN});
}

void SdlEventTranslator::translateWindow(const SDL_WindowEvent& window, std::vector<PlatformEvent>& out) {
  switch (window.event) {
    case SDL_WINDOWEVENT_MINIMIZED: setBackground(true, out); break;
    case SDL_WINDOWEVENT_RESTORED: setBackground(false, out); break;
    case SDL_WINDOWEVENT_CLOSE: requestQuit(out); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      setWindowSize({static_cast<float>(window.data1), static_cast<float>(window.data2)});
      break;
    default: break;
  }
}

void SdlEventTranslator::setBackground(bool background, std::vector<PlatformEvent>& out) {
  // Window and app notices share this flag, so a minimise followed by the app's own background
  // notice is reported once.
  if (background == inBackground_) return;
  inBackground_ = background;
  // The cancellations go into the list ahead of EnteredBackground, so touches are over before the
  // receiver learns of the change.
  if (background) cancelTouches(out);
  out.emplace_back(background ? LifecycleEvent::EnteredBackground : LifecycleEvent::EnteredForeground);
}

void SdlEventTranslator::cancelTouches(std::vector<PlatformEvent>& out) {
  if (mouseDown_) out.emplace_back(TouchInput{TouchPhase::Cancelled, 0, pointer_});
  // Once this is cleared, a late release of the button matches the stored state and is dropped by
  // translateMouseButton.
  mouseDown_ = false;
  for (const auto& [id, pixel] : fingersDown_) out.emplace_back(TouchInput{TouchPhase::Cancelled, id, pixel});
  fingersDown_.clear();
  if (pinch_.active) emitPinchFingers(TouchPhase::Cancelled, out);
  pinch_ = {};
}

void SdlEventTranslator::requestQuit(std::vector<PlatformEvent>& out) {
  if (quitRequested_) return;
  // Nothing resets this flag, so a window close followed by SDL_QUIT yields a single request.
  quitRequested_ = true;
  out.emplace_back(LifecycleEvent::QuitRequested);
}

}  // namespace engine
