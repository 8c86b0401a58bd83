#pragma once
// Serves:   the desktop game (X11, Wayland, or an offscreen window where no
//           display exists) and the phone build, whose SDL has one driver.
// Limits:   one window of the size it was opened with, resized only when
//           its owner asks (resizeWindow: the browser's canvas); the
//           accelerated renderer, or SDL's software one when none opens
//           (usesSoftwareRenderer); frames paced by the wall clock, through
//           vsync where the renderer presents with it (pacedByVsync).
// Switches: SdlWindowOptions (title, pixel size, video driver; the desktop's
//           --window); SDL_VIDEODRIVER, else DISPLAY or WAYLAND_DISPLAY,
//           pick the video driver; GEM_PLAIN_RENDERER=1 turns the
//           renderer's caches off (sdl_renderer.hpp).
//
// The platform of the real game: one SDL window (portrait, fixed size), an
// accelerated renderer or, failing that, SDL's software renderer, each
// presenting with vsync where it can, real-time frame pacing without a
// busy wait (frame_pacer.hpp), and the system browser through SDL_OpenURL.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/frame_pacer.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/sdl_event_translator.hpp"
#include "engine/render/sdl_renderer.hpp"

namespace engine {

struct SdlWindowOptions {
  std::string title = "Gem Atelier";
  int pixelWidth = 450;
  int pixelHeight = 800;
  // Empty: SDL_VIDEODRIVER if set, otherwise the driver of the display the
  // environment names, otherwise "offscreen" (no display at all).
  std::string videoDriver;
};

// The video driver to name for SDL when the caller asked for none: nullptr
// when SDL_VIDEODRIVER is set (SDL reads it itself), else the driver of the
// display the environment names, else "offscreen". `environment` looks up
// a variable like std::getenv.
const char* defaultVideoDriver(const std::function<const char*(const char*)>& environment);

class SdlPlatform final : public Platform {
 public:
  // Throws std::runtime_error with SDL's reason when no window can be opened.
  explicit SdlPlatform(const SdlWindowOptions& options);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Size windowSize() const override;
  Renderer& renderer() override { return *renderer_; }
  void pollEvents(std::vector<PlatformEvent>& out) override;
  double waitForNextFrame(double interval) override;
  bool wantsFrameDrawn() const override { return true; }
  bool openUrl(const std::string& address) override;

  // Gives the window a new size in pixels; touches map onto it at once.
  void resizeWindow(int pixelWidth, int pixelHeight);

  // Whether the software renderer stands in for a missing accelerated one.
  bool usesSoftwareRenderer() const { return softwareFallback_; }
  // Whether the renderer's presents pace the frames (vsync that waits).
  bool pacedByVsync() const { return pacer_->pacedByVsync(); }
  std::string videoDriver() const;

 private:
  double secondsSince(std::uint64_t counter) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlEventTranslator> translator_;
  std::uint64_t startCounter_ = 0;
  SteadyFrameClock clock_;
  std::unique_ptr<FramePacer> pacer_;
  std::uint64_t presentsBefore_ = 0;  // the renderer's presents at the last wait
  bool softwareFallback_ = false;
};

}  // namespace engine
