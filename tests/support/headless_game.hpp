#pragma once
// A whole game stage for behaviour tests, without a window: the headless
// platform (640 x 1136 pixels by default), a director with the game's
// 640 x 1136 design size, the generated resources, a writable directory of
// its own, a recording audio player, a settings store, and a test host as
// the active bridge. Time moves only when the test says so, in frames of
// 1/60 s; touches are given in design points (origin bottom left).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/geometry.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/image/image.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/recording_audio_player.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/font_cache.hpp"
#include "host/test_host.hpp"

namespace gem::testing {

class HeadlessGame {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  struct Options {
    // The design area is stretched over the window (exact fit), as on a
    // phone of that screen.
    int windowWidth = 640;
    int windowHeight = 1136;
    // Empty: a fresh folder, removed again at the end. A folder given here
    // is kept, so a second game can start on what the first one left, as
    // the next run of the program would.
    std::filesystem::path writableDirectory;
    // Drawn by SDL's software renderer in a window on SDL's dummy display
    // instead of on a surface, so that platform().resizeWindow() can turn
    // the phone. Sets SDL_VIDEODRIVER for the process.
    bool resizable = false;
  };

  HeadlessGame() : HeadlessGame(Options{}) {}
  // `renderDriver`: empty for SDL's software renderer on a surface, else
  // the SDL render driver that draws in a window (HeadlessPlatform), for
  // the benchmarks of the accelerated renderers.
  explicit HeadlessGame(Options options, const std::string& renderDriver = {});
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  const engine::Context& context() const { return context_; }
  engine::Director& director() { return director_; }
  engine::HeadlessPlatform& platform() { return platform_; }
  engine::RecordingAudioPlayer& audio() { return audio_; }
  engine::SettingsStore& store() { return store_; }
  host::TestHost& host() { return host_; }
  const std::filesystem::path& writableDirectory() const { return writable_; }

  // Runs whole frames until `seconds` of game time have passed (rounded to
  // the nearest frame); frames() runs exactly `count`.
  void advance(double seconds);
  void frames(int count);

  // Finger input in design points; each call is delivered by the next frame.
  void touchDown(engine::Vec2 point, std::int64_t finger = 0);
  void touchMove(engine::Vec2 point, std::int64_t finger = 0);
  void touchUp(engine::Vec2 point, std::int64_t finger = 0);
  // Down, one frame, up, one frame.
  void tap(engine::Vec2 point);
  // Down at `from`, a move every frame for `seconds`, up at `to`.
  void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
  void pressBack();

  // Draws one frame and returns its pixels.
  engine::Image screenshot();

 private:
  engine::Vec2 toPixel(engine::Vec2 designPoint) const;

  std::filesystem::path writable_;
  bool removeWritableAtEnd_;
  engine::HeadlessPlatform platform_;
  engine::Director director_;
  engine::FileSystem files_;
  engine::TextureCache textures_;
  engine::FontCache fonts_;
  engine::RecordingAudioPlayer audio_;
  engine::SettingsStore store_;
  host::TestHost host_;
  engine::Context context_;
};

}  // namespace gem::testing
