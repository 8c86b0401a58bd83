/*
 * Each builder starts from a zeroed event of its type and fills in the fields it takes as
 * arguments or derives from them, so a test can write an input sequence as one list. Anything not
 * filled in, timestamps included, stays zero. isTouch serves the other end: it looks at the
 * platform event that came out and explains a mismatch in its message.
 */
#pragma once
// SDL events as the event loop would receive them, for the event tests, and
// a check of a translated touch with a tolerance for float positions.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/platform.hpp"

namespace engine::testing {

inline SDL_Event sdlEvent(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

inline SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 mouse = 0) {
  SDL_Event event = sdlEvent(type);
  event.button.which = mouse;
  event.button.button = button;
  // SDL keeps the pressed state apart from the event type, so it is derived here to keep the two
  // from disagreeing.
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

inline SDL_Event mouseMotion(int x, int y, Uint32 mouse = 0) {
  SDL_Event event = sdlEvent(SDL_MOUSEMOTION);
  event.motion.which = mouse;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

inline SDL_Event mouseWheel(float notches, Uint32 mouse = 0) {
  SDL_Event event = sdlEvent(SDL_MOUSEWHEEL);
  event.wheel.which = mouse;
  // The whole count drops the fraction: half a notch gives y 0 and preciseY 0.5.
  event.wheel.y = static_cast<Sint32>(notches);
  event.wheel.preciseY = notches;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return event;
}

inline SDL_Event finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
  SDL_Event event = sdlEvent(type);
  event.tfinger.touchId = device;
  event.tfinger.fingerId = id;
  // SDL gives finger positions as shares of the window, 0 to 1, unlike the mouse's pixels.
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

inline SDL_Event multiGesture(SDL_TouchID device, float distanceChange) {
  SDL_Event event = sdlEvent(SDL_MULTIGESTURE);
  event.mgesture.touchId = device;
  event.mgesture.dDist = distanceChange;
  event.mgesture.numFingers = 2;
  return event;
}

inline SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event event = sdlEvent(type);
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.sym = code;
  return event;
}

inline SDL_Event windowEvent(Uint8 what, Uint32 windowId = 0) {
  SDL_Event event = sdlEvent(SDL_WINDOWEVENT);
  event.window.event = what;
  event.window.windowID = windowId;
  return event;
}

inline ::testing::AssertionResult isTouch(const PlatformEvent& event, TouchPhase phase, std::int64_t finger, Vec2 pixel) {
  const auto* touch = std::get_if<TouchInput>(&event);
  if (touch == nullptr) return ::testing::AssertionFailure() << "not a touch";
  // Phase and finger must match exactly; only the position may be off, by less than a hundredth of
  // a pixel.
  if (touch->phase == phase && touch->finger == finger && touch->windowPixel.distanceTo(pixel) < 0.01f) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << *touch << ", expected " << TouchInput{phase, finger, pixel};
}

}  // namespace engine::testing
