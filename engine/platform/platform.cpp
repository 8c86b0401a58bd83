/*
 * Prints input events as short readable text and gives Platform its default resource handling, for
 * platforms whose files are all on disk.
 */
#include "engine/platform/platform.hpp"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return out << "began";
    case TouchPhase::Moved: return out << "moved";
    case TouchPhase::Ended: return out << "ended";
    case TouchPhase::Cancelled: return out << "cancelled";
  }
  // Reached only by a value outside the enumerators: a phase cast from 9 prints "phase 9".
  return out << "phase " << static_cast<int>(phase);
}

std::ostream& operator<<(std::ostream& out, const TouchInput& touch) {
  return out << "touch " << touch.phase << " finger " << touch.finger << " at " << touch.windowPixel;
}

std::ostream& operator<<(std::ostream& out, const KeyInput& key) {
  // The code is printed as its number, so pressing Back gives "key 6 pressed".
  return out << "key " << static_cast<int>(key.code) << (key.pressed ? " pressed" : " released");
}

std::ostream& operator<<(std::ostream& out, LifecycleEvent event) {
  switch (event) {
    case LifecycleEvent::EnteredBackground: return out << "entered background";
    case LifecycleEvent::EnteredForeground: return out << "entered foreground";
    case LifecycleEvent::QuitRequested: return out << "quit requested";
  }
  return out << "lifecycle " << static_cast<int>(event);
}

// The callback runs inside this call, so whatever it uses must be set up before fetchResources is
// called.
void Platform::fetchResources(const std::vector<std::string>&, ResourcesReady ready) { ready(true); }

void Platform::prefetchResources(const std::vector<std::string>&) {}

}  // namespace engine
