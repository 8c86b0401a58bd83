#pragma once
// The platform seam: window, clock, input events and drawing.
//
// The director runs its frame loop against this interface only. The SDL
// backend opens a real window; the headless backend has no window, a manual
// clock of fixed 1/60 s steps, injected input, and draws only when pixels
// are asked for. Window coordinates are pixels, origin top left.
//
// Resources a platform fetches only when asked: a browser's first download
// leaves out what the first screens never show, and the game asks for the
// files of a screen before it opens it (fetchResources). Where every file
// is on disk already the answer comes at once.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchInput {
  TouchPhase phase = TouchPhase::Began;
  std::int64_t finger = 0;  // the mouse is finger 0
  Vec2 windowPixel;
  friend bool operator==(const TouchInput&, const TouchInput&) = default;
};

// Key codes the engine reports to key listeners.
enum class KeyCode : int { Unknown = 0, Back = 6 };

struct KeyInput {
  KeyCode code = KeyCode::Unknown;
  bool pressed = false;  // false: released
  friend bool operator==(const KeyInput&, const KeyInput&) = default;
};

enum class LifecycleEvent {
  EnteredBackground,  // minimised: the frame loop pauses
  EnteredForeground,  // restored: the frame loop resumes
  QuitRequested,      // window closed
};

using PlatformEvent = std::variant<TouchInput, KeyInput, LifecycleEvent>;

// Readable output for failing test assertions.
std::ostream& operator<<(std::ostream& out, TouchPhase phase);
std::ostream& operator<<(std::ostream& out, const TouchInput& touch);
std::ostream& operator<<(std::ostream& out, const KeyInput& key);
std::ostream& operator<<(std::ostream& out, LifecycleEvent event);

class Platform {
 public:
  virtual ~Platform() = default;

  // Window (or headless frame buffer) size in pixels.
  virtual Size windowSize() const = 0;
  virtual Renderer& renderer() = 0;

  // Appends every event that arrived since the last call.
  virtual void pollEvents(std::vector<PlatformEvent>& out) = 0;

  // Blocks until the next frame is due and returns the seconds since the
  // previous frame. The SDL backend measures real time; the headless backend
  // returns `interval` at once, so game time runs as fast as the CPU allows.
  virtual double waitForNextFrame(double interval) = 0;

  // Whether this frame should be drawn. Always true with a window; headless
  // only when someone asked for pixels.
  virtual bool wantsFrameDrawn() const = 0;

  // Opens an address in the system browser (SDL's URL opener, never a shell).
  virtual bool openUrl(const std::string& address) = 0;

  // Makes the resource files `names` readable, then calls `ready` on the
  // frame thread: true once every one of them is there, false when one
  // could not be had (logged). By default every resource is on disk
  // already, and `ready(true)` runs before this returns.
  using ResourcesReady = std::function<void(bool available)>;
  virtual void fetchResources(const std::vector<std::string>& names, ResourcesReady ready);
  // Starts making `names` readable ahead of a fetchResources that will ask
  // for them soon, so that their download overlaps what the screen does
  // meanwhile; nothing waits for it, and a file it cannot have is left to
  // that later ask. By default there is nothing to start.
  virtual void prefetchResources(const std::vector<std::string>& names);
};

}  // namespace engine
