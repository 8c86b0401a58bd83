/*
 * Joins the engine's services into one game that a test steps by hand. Input calls turn design
 * points into window pixels and hand them to the platform, and nothing reacts until frames() runs
 * the director, so tap, drag and pressBack run their own frames.
 */
#include "tests/support/headless_game.hpp"

#include <unistd.h>

#include <atomic>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "host/bridge.hpp"
#include "tests/support/test_environment.hpp"

namespace gem::testing {
namespace {

std::filesystem::path freshWritableDirectory() {
  // The process id separates test processes and the counter separates games within one process. A
  // folder left by an earlier process with the same id is emptied first.
  static std::atomic<int> counter{0};
  const auto folder = std::filesystem::temp_directory_path() /
                      ("gem-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// A resizable game draws in a window, which needs a display: SDL's dummy
// one draws nothing on any screen and changes size when asked.
std::string renderDriverFor(const HeadlessGame::Options& options, const std::string& renderDriver) {
  // Runs while the argument for platform_ is evaluated, so the variable is set before the platform
  // exists. A resizable game ignores the caller's renderDriver.
  if (!options.resizable) return renderDriver;
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  return "software";
}

}  // namespace

// Members are built in the order the class declares them: the folder before the files and the
// store that use it, files_ before the texture lookup that calls it, and context_ last.
HeadlessGame::HeadlessGame(Options options, const std::string& renderDriver)
    : writable_(options.writableDirectory.empty() ? freshWritableDirectory() : options.writableDirectory),
      removeWritableAtEnd_(options.writableDirectory.empty()),
      platform_(options.windowWidth, options.windowHeight, renderDriverFor(options, renderDriver)),
      director_(platform_),
      files_({resourceDir()}, writable_),
      textures_(platform_.renderer(), [this](std::string_view name) { return files_.resolve(name); }),
      store_(files_.writablePath(engine::SettingsStore::kDefaultFileName)),
      context_{platform_, director_, files_, textures_, fonts_, audio_, store_} {
  director_.setDesignSize({640, 1136});
  host::setActiveBridge(&host_);
}

HeadlessGame::~HeadlessGame() {
  // host_ is destroyed after this body, so the bridge must let go of it first.
  host::setActiveBridge(nullptr);
  if (removeWritableAtEnd_) {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(writable_, ignored);
  }
}

// Rounds each call on its own: 0.95 s gives 57 frames, while 0.008 s, under half a frame, gives
// none.
void HeadlessGame::advance(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

void HeadlessGame::frames(int count) {
  for (int i = 0; i < count; ++i) {
    director_.runFrame();
  }
}

engine::Vec2 HeadlessGame::toPixel(engine::Vec2 designPoint) const {
  return director_.worldToWindowPixel(designPoint);
}

void HeadlessGame::touchDown(engine::Vec2 point, std::int64_t finger) {
  platform_.injectTouch(engine::TouchPhase::Began, finger, toPixel(point));
}

void HeadlessGame::touchMove(engine::Vec2 point, std::int64_t finger) {
  platform_.injectTouch(engine::TouchPhase::Moved, finger, toPixel(point));
}

void HeadlessGame::touchUp(engine::Vec2 point, std::int64_t finger) {
  platform_.injectTouch(engine::TouchPhase::Ended, finger, toPixel(point));
}

void HeadlessGame::tap(engine::Vec2 point) {
  touchDown(point);
  frames(1);
  touchUp(point);
  frames(1);
}

void HeadlessGame::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
  touchDown(from);
  frames(1);
  // At least one step, so a drag of 0 s does not divide by zero and still moves to its end. A drag
  // of 0.5 s makes 30 steps and takes 32 frames with the press and the release.
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
  for (int step = 1; step <= steps; ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(steps);
    touchMove(from + (to - from) * t);
    frames(1);
  }
  touchUp(to);
  frames(1);
}

void HeadlessGame::pressBack() {
  // Press and release arrive in the same frame.
  platform_.injectKey(engine::KeyCode::Back, true);
  platform_.injectKey(engine::KeyCode::Back, false);
  frames(1);
}

engine::Image HeadlessGame::screenshot() {
  // The request goes ahead of the frame and the pixels are read after it, so a screenshot also
  // moves the game on by 1/60 s.
  platform_.requestFrame();
  frames(1);
  return platform_.readScreen();
}

}  // namespace gem::testing
