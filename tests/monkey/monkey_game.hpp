#pragma once
// One run of the program for the monkey: the game application over a
// headless screen of a chosen size, in a given writable folder, with the
// desktop host as its bridge (so a rewarded ad pays out from a worker
// thread two seconds after it is asked for). A second MonkeyGame on the
// same folder is the next start of the program.
//
// Input is given in design points and delivered by the next frame; every
// helper runs the frames it needs, so game time only moves through them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/platform/headless_platform.hpp"
#include "host/desktop_host.hpp"
#include "game/game_application.hpp"

namespace gem::testing {

struct MonkeyGameSetup {
  int windowWidth = 640;
  int windowHeight = 1136;
  std::filesystem::path writableDirectory;
  host::DesktopHost::Options host;
};

class MonkeyGame {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // Starts the program (start-up runs the first scene). Throws when the
  // start-up fails.
  explicit MonkeyGame(const MonkeyGameSetup& setup);
  ~MonkeyGame();
  MonkeyGame(const MonkeyGame&) = delete;
  MonkeyGame& operator=(const MonkeyGame&) = delete;

  const engine::Context& context() const { return application_.context(); }
  // The program has ended (the main menu's exit popup said Yes).
  bool hasEnded() const { return context().director.hasEnded(); }
  double gameSeconds() const { return platform_.elapsedSeconds(); }

  // Whole frames until `seconds` have passed; stops early once the program
  // has ended.
  void wait(double seconds);
  void tap(engine::Vec2 point);
  // One finger down on the first point, moved one point per frame, up on
  // the last.
  void drag(const std::vector<engine::Vec2>& path);
  // Two fingers moving from the `from` points to the `to` points in `frames`.
  void pinch(engine::Vec2 fromA, engine::Vec2 fromB, engine::Vec2 toA, engine::Vec2 toB, int frames);
  void pressBack();
  // Background for `seconds` of frames, then foreground again.
  void sendToBackground(double seconds);

 private:
  void touch(engine::TouchPhase phase, std::int64_t finger, engine::Vec2 point);
  void frame();

  engine::HeadlessPlatform platform_;
  host::DesktopHost host_;
  GameApplication application_;
};

}  // namespace gem::testing
