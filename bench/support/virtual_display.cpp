/*
 * Finds Xvfb on the PATH and tries display numbers from 90 to 190 until a server opens its socket,
 * then keeps that server's process id and display name. The constructor does all of this and
 * leaves a reason in problem_ when no server came up. Programs started on the display and this
 * process both get their settings from the stored name, and the destructor stops the server and
 * reaps it.
 */
#include "bench/support/virtual_display.hpp"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/support/program_start.hpp"

namespace gem::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 190;
constexpr auto kStartTimeout = std::chrono::seconds(10);

// Xvfb on the PATH, or empty.
fs::path findServer() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / "Xvfb";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Built with append: GCC 12 warns wrongly about a literal plus a
// temporary string (-Wrestrict).
std::string withNumber(std::string text, int number, const char* after = "") {
  return text.append(std::to_string(number)).append(after);
}

fs::path socketOf(int number) { return withNumber("/tmp/.X11-unix/X", number); }

// Either trace counts, the lock file or the socket. With the error_code overload a failed lookup
// does not throw and reads as not there.
bool displayTaken(int number) {
  std::error_code ignored;
  return fs::exists(withNumber("/tmp/.X", number, "-lock"), ignored) || fs::exists(socketOf(number), ignored);
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  if (findServer().empty()) {
    problem_ = "Xvfb is missing: the accelerated renderers are measured on a virtual display (tools/setup.sh "
               "installs the xvfb package)";
    return;
  }
  // A failed start moves on to the next number. A server that ended early leaves no reason behind,
  // so the message after the loop covers that case.
  for (int number = kFirstDisplay; number <= kLastDisplay; ++number) {
    if (!displayTaken(number) && start(number)) return;
  }
  if (problem_.empty()) problem_ = "no free X display number for Xvfb";
}

VirtualDisplay::~VirtualDisplay() {
  // Without this check kill would get -1, which signals every process this user may signal.
  if (server_ <= 0) return;
  ::kill(server_, SIGTERM);
  ::waitpid(server_, nullptr, 0);
}

// Starts the server on :number and waits for its socket; false when it
// ended first (another server took the number meanwhile) or never listened.
bool VirtualDisplay::start(int number) {
  testing::ChildStart server;
  server.program = findServer();
  server.arguments = {withNumber(":", number), "-screen", "0", "1280x1280x24", "-nolisten", "tcp"};
  server.errorsToOutput = true;
  const pid_t child = testing::startChild(server);
  if (child < 0) {
    problem_ = "Xvfb could not be started";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  std::error_code ignored;
  while (!fs::exists(socketOf(number), ignored)) {
    // WNOHANG returns 0 while the server still runs. Once it has ended, this call also reaps it,
    // so nothing is left to kill.
    if (::waitpid(child, nullptr, WNOHANG) == child) return false;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGTERM);
      ::waitpid(child, nullptr, 0);
      problem_ = "Xvfb did not open its display in time";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Set only once the socket exists; the failing paths above have already reaped their child.
  server_ = child;
  name_ = withNumber(":", number);
  return true;
}

std::vector<std::string> VirtualDisplay::environmentFor(const std::string& renderDriver) const {
  return {"DISPLAY=" + name_, "SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=" + renderDriver,
          std::string("LP_NUM_THREADS=") + kRasteriserThreads};
}

void VirtualDisplay::useInThisProcess() const {
  ::setenv("DISPLAY", name_.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::setenv("LP_NUM_THREADS", kRasteriserThreads, 1);
}

// The first call starts the server, and its outcome is kept: after a failed start, later calls
// return the same display with its problem.
const VirtualDisplay& sharedVirtualDisplay() {
  static const VirtualDisplay display;
  return display;
}

void finishGlDrawing() {
  using Finish = void (*)();
  // Looked up once and kept, even when null, so the first call belongs after SDL has loaded
  // OpenGL.
  static const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
  if (finish != nullptr) finish();
}

}  // namespace gem::bench
