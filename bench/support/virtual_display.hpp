#pragma once
// A virtual X display for the benchmarks of the accelerated renderers,
// which draw in a real window through SDL's OpenGL renderers on the
// software rasteriser (llvmpipe, four threads). The display starts an
// Xvfb server of its own, on a display number the server picks, and stops
// it when it goes; without Xvfb it says so, and the benchmarks skip with
// that reason.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace gem::bench {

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

// The display of this benchmark program, started on first use and stopped
// at its exit.
const VirtualDisplay& sharedVirtualDisplay();

// Waits until the OpenGL renderer of this thread has finished what it was
// given (glFinish), so that a timed frame includes the drawing itself.
void finishGlDrawing();

}  // namespace gem::bench
