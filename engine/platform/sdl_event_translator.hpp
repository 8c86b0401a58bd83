#pragma once
// Turns SDL events into platform events, with no window or clock of its own
// (times come from the caller), so every mapping can be tested by feeding it
// SDL_Event values.
//
// - The mouse is finger 0 (left button); SDL's mouse events synthesised from
//   touches, and touch events synthesised from the mouse, are dropped.
// - Touch fingers are finger id + 1 (so that none collides with the mouse),
//   at their normalised position times the window size.
// - The mouse wheel and a trackpad pinch become a two-finger pinch around the
//   pointer: fingers kPinchFingerA and kPinchFingerB begin side by side, move
//   apart (zoom in) or together, and end after kPinchIdleSeconds without input.
// - Escape, Backspace and the Android back key are the Back key.
// - Minimise/restore and the app's background/foreground notices are
//   lifecycle events, reported once per change; closing the window asks to quit.
//   Going to the background cancels every touch still down (the mouse, the
//   fingers and a pinch), since their ends may never arrive.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/platform/platform.hpp"

namespace engine {

class SdlEventTranslator {
 public:
  static constexpr std::int64_t kPinchFingerA = -1;
  static constexpr std::int64_t kPinchFingerB = -2;
  static constexpr double kPinchIdleSeconds = 0.25;
  // Distance of each pinch finger from the pointer when a pinch begins.
  static constexpr float kPinchStartOffset = 60.0f;
  static constexpr float kPinchMinimumOffset = 4.0f;
  // How far one wheel notch spreads or closes the fingers.
  static constexpr float kWheelNotchFactor = 1.1f;

  // True for touch devices that are trackpads rather than touch screens:
  // their fingers are not screen touches, their pinch gesture is a zoom.
  using IsTrackpad = std::function<bool(SDL_TouchID)>;

  explicit SdlEventTranslator(Size windowSize, IsTrackpad isTrackpad = {});

  void setWindowSize(Size windowSize) { windowSize_ = windowSize; }
  Size windowSize() const { return windowSize_; }

  void translate(const SDL_Event& event, double nowSeconds, std::vector<PlatformEvent>& out);
  // Ends a pinch that has been idle for kPinchIdleSeconds.
  void endIdlePinch(double nowSeconds, std::vector<PlatformEvent>& out);

 private:
  struct Pinch {
    bool active = false;
    Vec2 centre;
    float offset = kPinchStartOffset;
    double lastInput = 0.0;
  };

  void translateMouseButton(const SDL_MouseButtonEvent& button, std::vector<PlatformEvent>& out);
  void translateMouseMotion(const SDL_MouseMotionEvent& motion, std::vector<PlatformEvent>& out);
  void translateWheel(const SDL_MouseWheelEvent& wheel, double nowSeconds, std::vector<PlatformEvent>& out);
  void translateFinger(const SDL_TouchFingerEvent& finger, std::vector<PlatformEvent>& out);
  void translateGesture(const SDL_MultiGestureEvent& gesture, double nowSeconds, std::vector<PlatformEvent>& out);
  void translateKey(const SDL_KeyboardEvent& key, std::vector<PlatformEvent>& out);
  void translateWindow(const SDL_WindowEvent& window, std::vector<PlatformEvent>& out);

  void setBackground(bool background, std::vector<PlatformEvent>& out);
  void cancelTouches(std::vector<PlatformEvent>& out);
  void requestQuit(std::vector<PlatformEvent>& out);
  // Begins the pinch if needed, then sets the fingers' offset from the centre.
  void pinchTo(float offset, double nowSeconds, std::vector<PlatformEvent>& out);
  void emitPinchFingers(TouchPhase phase, std::vector<PlatformEvent>& out) const;

  Size windowSize_;
  IsTrackpad isTrackpad_;
  Vec2 pointer_;
  bool mouseDown_ = false;
  std::map<std::int64_t, Vec2> fingersDown_;  // by platform finger id
  bool inBackground_ = false;
  bool quitRequested_ = false;
  Pinch pinch_;
};

}  // namespace engine
