/*
 * Joins a headless platform, the desktop host and the game application into one running program
 * and turns gestures in design points into platform events. The constructor hooks the host into
 * the log, the bridge and the director's frames before it launches the game, and the destructor
 * undoes this. Touch gestures run a frame between their phases, so the game has handled a press
 * before the release arrives.
 */
#include "tests/monkey/monkey_game.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/core/director.hpp"
#include "host/bridge.hpp"
#include "host/debug_log.hpp"
#include "engine/services/log.hpp"
#include "tests/support/test_environment.hpp"

namespace gem::testing {
namespace {

engine::ApplicationSettings settingsFor(const MonkeyGameSetup& setup) {
  engine::ApplicationSettings settings;
  settings.resourceFolders = {resourceDir()};
  settings.writableDirectory = setup.writableDirectory;
  settings.audio = engine::AudioOutput::Recording;
  return settings;
}

}  // namespace

MonkeyGame::MonkeyGame(const MonkeyGameSetup& setup)
    : platform_(setup.windowWidth, setup.windowHeight), host_(setup.host), application_(platform_, settingsFor(setup)) {
  host::setLogSink([](std::string_view line) { engine::log(line); });
  host::setActiveBridge(&host_);
  // The host moves on by the seconds the director hands to each frame, so it stands still while no
  // frames run.
  context().director.setFrameHook([this](double seconds) { host_.advance(seconds); });
  if (!application_.launch()) throw std::runtime_error("the game did not start");
}

MonkeyGame::~MonkeyGame() {
  // The hook holds `this` and the bridge points at a member, so both are cleared before the
  // members are destroyed.
  context().director.setFrameHook({});
  host::setActiveBridge(nullptr);
  host::setLogSink({});
}

void MonkeyGame::frame() {
  if (!hasEnded()) context().director.runFrame();
}

void MonkeyGame::wait(double seconds) {
  // Rounded to whole frames: 2.5 s is 150 frames, 0.005 s is none.
  const auto count = std::lround(seconds / kFrame);
  for (long i = 0; i < count && !hasEnded(); ++i) frame();
}

void MonkeyGame::touch(engine::TouchPhase phase, std::int64_t finger, engine::Vec2 point) {
  platform_.injectTouch(phase, finger, context().director.worldToWindowPixel(point));
}

void MonkeyGame::tap(engine::Vec2 point) {
  touch(engine::TouchPhase::Began, 0, point);
  frame();
  touch(engine::TouchPhase::Ended, 0, point);
  frame();
}

void MonkeyGame::drag(const std::vector<engine::Vec2>& path) {
  if (path.empty()) return;
  touch(engine::TouchPhase::Began, 0, path.front());
  frame();
  for (std::size_t i = 1; i < path.size(); ++i) {
    touch(engine::TouchPhase::Moved, 0, path[i]);
    frame();
  }
  touch(engine::TouchPhase::Ended, 0, path.back());
  frame();
}

void MonkeyGame::pinch(engine::Vec2 fromA, engine::Vec2 fromB, engine::Vec2 toA, engine::Vec2 toB, int frames) {
  touch(engine::TouchPhase::Began, 0, fromA);
  touch(engine::TouchPhase::Began, 1, fromB);
  frame();
  for (int step = 1; step <= frames; ++step) {
    // Runs from 1/frames up to exactly 1, so the last move lands on the target: with 4 frames
    // 0.25, 0.5, 0.75, 1.
    const float t = static_cast<float>(step) / static_cast<float>(frames);
    touch(engine::TouchPhase::Moved, 0, fromA + (toA - fromA) * t);
    touch(engine::TouchPhase::Moved, 1, fromB + (toB - fromB) * t);
    frame();
  }
  touch(engine::TouchPhase::Ended, 0, toA);
  touch(engine::TouchPhase::Ended, 1, toB);
  frame();
}

void MonkeyGame::pressBack() {
  platform_.injectKey(engine::KeyCode::Back, true);
  platform_.injectKey(engine::KeyCode::Back, false);
  frame();
}

void MonkeyGame::sendToBackground(double seconds) {
  platform_.injectLifecycle(engine::LifecycleEvent::EnteredBackground);
  // Frames go on running while the game is in the background.
  wait(seconds);
  platform_.injectLifecycle(engine::LifecycleEvent::EnteredForeground);
  frame();
}

}  // namespace gem::testing
