/*
 * Keeps a person's input out of the game: each poll drains the wrapped platform's events, passes
 * on only quit requests, then adds the injected ones.
 */
#include "app/scripted_platform.hpp"

namespace gem::app {

void ScriptedPlatform::pollEvents(std::vector<engine::PlatformEvent>& out) {
  std::vector<engine::PlatformEvent> real;
  real_.pollEvents(real);
  for (const engine::PlatformEvent& event : real) {
    if (event == engine::PlatformEvent{engine::LifecycleEvent::QuitRequested}) {
      out.push_back(event);
    }
  }
  out.insert(out.end(), injected_.begin(), injected_.end());
  // Emptied so that each injected event is delivered once.
  injected_.clear();
}

double ScriptedPlatform::waitForNextFrame(double interval) {
  real_.waitForNextFrame(interval);  // pacing only: a window still shows 60 frames a second
  return interval;
}

}  // namespace gem::app
