#pragma once
// Serves:   the test suites, the benchmarks and the desktop's --headless
//           runs (QA scripts, screenshots).
// Limits:   no real clock and no browser; pixels only for frames someone
//           asked to see, from SDL's software renderer on a surface, or
//           (benchmarks and tests of the accelerated renderers) from a
//           named SDL render driver in a window, without vsync. Only a
//           window changes its size (resizeWindow): a surface's software
//           renderer, and every texture made by it, is bound to the
//           surface's size.
// Switches: the frame buffer's pixel size (640 x 1136 unless given; the
//           desktop's --window) and the render driver's name (none: the
//           surface); in a window SDL_VIDEODRIVER and the display's own
//           variables pick the display; GEM_PLAIN_RENDERER=1 turns its
//           renderer's caches off (sdl_renderer.hpp).
//
// The platform for tests and headless runs: by default no window and no
// SDL video.
//
// A frame buffer of a fixed pixel size, drawn by SDL's software renderer on
// a surface; a manual clock that advances by the interval it is asked for;
// input and lifecycle events injected by the caller and handed out by
// pollEvents in the order they were injected. Frames are drawn only when
// someone asked for pixels: requestFrame() makes the next frame a drawn one,
// and readScreen() returns what the last drawn frame left on the screen.
//
// Given the name of an SDL render driver ("opengl", "opengles2"), it draws
// in a window of that size through that renderer instead, without vsync,
// so that benchmarks can time the accelerated renderers' frames with the
// same manual clock and input. The video subsystem then needs a display
// (SDL_VIDEODRIVER and the driver's own variables); frames reach the
// window on present.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"

namespace engine {

class HeadlessPlatform final : public Platform {
 public:
  static constexpr int kDefaultWidth = 640;
  static constexpr int kDefaultHeight = 1136;

  // Throws std::runtime_error when the frame buffer (or the window, or a
  // renderer of that driver) cannot be created.
  explicit HeadlessPlatform(int pixelWidth = kDefaultWidth, int pixelHeight = kDefaultHeight,
                            const std::string& renderDriver = {});
  ~HeadlessPlatform() override;
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Size windowSize() const override;
  Renderer& renderer() override;
  void pollEvents(std::vector<PlatformEvent>& out) override;
  double waitForNextFrame(double interval) override;
  bool wantsFrameDrawn() const override { return drawThisFrame_; }
  // Records the address instead of starting a browser.
  bool openUrl(const std::string& address) override;

  // The window takes that pixel size, as a phone turned or a browser
  // window resized; the renderer and its textures stay. Throws
  // std::logic_error on a platform drawing on a surface, which cannot.
  void resizeWindow(int pixelWidth, int pixelHeight);

  // Input injection, delivered by the next pollEvents.
  void injectTouch(TouchPhase phase, std::int64_t finger, Vec2 windowPixel);
  void injectKey(KeyCode code, bool pressed);
  void injectLifecycle(LifecycleEvent event);
  void inject(PlatformEvent event);

  // The frame after the next waitForNextFrame is drawn.
  void requestFrame() { frameRequested_ = true; }
  // Pixels of the screen as the last drawn frame left them (straight alpha).
  // Switches the renderer's target back to the screen.
  Image readScreen();

  // Game time: the sum of every interval waited for.
  double elapsedSeconds() const { return elapsedSeconds_; }
  std::int64_t frameCount() const { return frameCount_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 private:
  // SDL's surface and its software renderer, or a window and a renderer of
  // the named driver, and our Renderer over them; kept out of this header
  // so that code using the headless platform needs no SDL.
  struct FrameBuffer;
  std::unique_ptr<FrameBuffer> frameBuffer_;
  std::vector<PlatformEvent> queued_;
  std::vector<std::string> openedUrls_;
  double elapsedSeconds_ = 0.0;
  std::int64_t frameCount_ = 0;
  bool frameRequested_ = false;
  bool drawThisFrame_ = false;
};

}  // namespace engine
