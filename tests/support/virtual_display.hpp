#pragma once
// A virtual X display for the tests and benchmarks of the accelerated
// renderers, which draw in a real window through SDL's OpenGL renderers on
// the software rasteriser (llvmpipe, four threads). The display starts an
// Xvfb server of its own, on a display number the server picks, and stops
// it when it goes; without Xvfb it says so, and the tests and benchmarks
// skip with that reason.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gem::testing {

// The rasteriser's threads for every benchmark of the accelerated path.
inline constexpr const char* kRasteriserThreads = "4";

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // False with the reason in problem() when no server runs.
  bool ready() const { return server_ > 0; }
  const std::string& problem() const { return problem_; }

  // NAME=value settings that put a program's window on this display, drawn
  // by SDL's `renderDriver` ("opengl", "opengles2", "software").
  std::vector<std::string> environmentFor(const std::string& renderDriver) const;
  // The same settings for this process (before SDL's video starts).
  void useInThisProcess() const;

 private:
  void start(const std::filesystem::path& server);

  pid_t server_ = -1;
  std::string name_;  // ":N"
  std::string problem_;
};

// Points this process's SDL at `display` while it lives (DISPLAY, the X11
// video driver, the rasteriser's threads) and keeps SDL's video running,
// then stops it and puts the variables back as they were, for suites whose
// other tests expect SDL's dummy video driver. Windows made meanwhile start
// and stop no video of their own: every stop and start of SDL's video with
// an OpenGL window leaves connections open in the display's driver, and
// after about twenty the display refuses the next.
class ScopedDisplayUse {
 public:
  explicit ScopedDisplayUse(const VirtualDisplay& display);
  ~ScopedDisplayUse();
  ScopedDisplayUse(const ScopedDisplayUse&) = delete;
  ScopedDisplayUse& operator=(const ScopedDisplayUse&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> before_;
  bool videoStarted_ = false;
};

// Why the tests of this build cannot draw with SDL's OpenGL renderers, or
// nothing: Xvfb is missing, or the build runs under AddressSanitizer,
// whose leak checker reports the memory that the OpenGL driver and SDL's
// D-Bus link keep to the end of the process, with stacks that name no
// frame of ours.
std::optional<std::string> openGlUnavailable();

// The display of this test or benchmark program, started on first use and stopped
// at its exit.
const VirtualDisplay& sharedVirtualDisplay();

// Waits until the OpenGL renderer of this thread has finished what it was
// given (glFinish), so that a timed frame includes the drawing itself.
void finishGlDrawing();

}  // namespace gem::testing
