#include "tests/support/virtual_display.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/program_start.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define GEM_LEAKS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GEM_LEAKS_CHECKED 1
#endif
#endif

namespace gem::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kStartTimeoutMs = 10'000;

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

// What the server writes to its -displayfd once it takes connections: its
// display number and a newline. Empty when it ended or took too long.
std::string readDisplayNumber(int fd) {
  std::string text;
  char chunk[16];
  pollfd ready{fd, POLLIN, 0};
  while (text.find('\n') == std::string::npos && ::poll(&ready, 1, kStartTimeoutMs) > 0) {
    const ssize_t length = ::read(fd, chunk, sizeof chunk);
    if (length <= 0) return {};
    text.append(chunk, static_cast<std::size_t>(length));
  }
  const auto newline = text.find('\n');
  return newline == std::string::npos ? std::string() : text.substr(0, newline);
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  const fs::path server = findServer();
  if (server.empty()) {
    problem_ = "Xvfb is missing: the accelerated renderers are measured on a virtual display (tools/setup.sh "
               "installs the xvfb package)";
    return;
  }
  start(server);
}

VirtualDisplay::~VirtualDisplay() {
  if (server_ <= 0) return;
  ::kill(server_, SIGTERM);
  ::waitpid(server_, nullptr, 0);
}

// Starts the server on a display number of its choice (-displayfd), which
// it tells through a pipe once it takes connections.
void VirtualDisplay::start(const std::filesystem::path& server) {
  int pipe[2];
  if (::pipe(pipe) != 0) {
    problem_ = "no pipe for Xvfb";
    return;
  }
  ::fcntl(pipe[0], F_SETFD, FD_CLOEXEC);  // the write end alone goes to the server
  ChildStart start;
  start.program = server;
  // -noreset: the server would reset when its last client leaves, and a
  // program started meanwhile could not connect.
  start.arguments = {"-displayfd", std::to_string(pipe[1]), "-screen", "0", "1280x1280x24", "-nolisten", "tcp",
                     "-noreset"};
  start.errorsToOutput = true;
  start.endsWithThisProcess = true;
  const pid_t child = startChild(start);
  ::close(pipe[1]);
  const std::string number = child > 0 ? readDisplayNumber(pipe[0]) : std::string();
  ::close(pipe[0]);
  if (number.empty()) {
    if (child > 0) {
      ::kill(child, SIGTERM);
      ::waitpid(child, nullptr, 0);
    }
    problem_ = "Xvfb did not open a display";
    return;
  }
  server_ = child;
  name_ = ":" + number;
}

// SDL would show the software renderer's frames through an OpenGL texture
// where it can; without an accelerated renderer (what the software one
// stands in for) it cannot, so it is told to use the X11 frame buffer.
std::vector<std::string> VirtualDisplay::environmentFor(const std::string& renderDriver) const {
  std::vector<std::string> environment{"DISPLAY=" + name_, "SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=" + renderDriver,
                                       std::string("LP_NUM_THREADS=") + kRasteriserThreads};
  if (renderDriver == "software") environment.emplace_back("SDL_FRAMEBUFFER_ACCELERATION=0");
  return environment;
}

void VirtualDisplay::useInThisProcess() const {
  ::setenv("DISPLAY", name_.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::setenv("LP_NUM_THREADS", kRasteriserThreads, 1);
}

ScopedDisplayUse::ScopedDisplayUse(const VirtualDisplay& display) {
  for (const char* name : {"DISPLAY", "SDL_VIDEODRIVER", "LP_NUM_THREADS"}) {
    const char* value = std::getenv(name);
    before_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }
  display.useInThisProcess();
  videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

ScopedDisplayUse::~ScopedDisplayUse() {
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  for (const auto& [name, value] : before_) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
}

std::optional<std::string> openGlUnavailable() {
#ifdef GEM_LEAKS_CHECKED
  return "the OpenGL driver's own memory is out of the leak checker's sight; the release tree runs this";
#else
  const VirtualDisplay& display = sharedVirtualDisplay();
  return display.ready() ? std::nullopt : std::optional<std::string>(display.problem());
#endif
}

const VirtualDisplay& sharedVirtualDisplay() {
  static const VirtualDisplay display;
  return display;
}

void finishGlDrawing() {
  using Finish = void (*)();
  static const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
  if (finish != nullptr) finish();
}

}  // namespace gem::testing
