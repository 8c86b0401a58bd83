#pragma once
// Serves:   the game in a browser tab (the web build only).
// Limits:   one canvas, the page's #canvas, filling the viewport; frames
//           come when the browser paints (requestAnimationFrame).
// Switches: none; the page's CSS gives the canvas its size. A page gives
//           the program no environment, so GEM_PLAIN_RENDERER
//           (sdl_renderer.hpp) stays off here.
//
// The SDL platform in a browser: the window is the canvas, sized in device
// pixels (its CSS size times devicePixelRatio, two at most) so that a
// phone's screen is drawn sharp, and sized again whenever the viewport changes (rotating the
// phone, resizing the window). The browser's Back (history) is the Back key.
// Frames are not paced here: the browser calls runBrowserFrames' frame once
// a paint, and waitForNextFrame only measures the time since the last one.
// Resources the page's first package leaves out are fetched by the page
// (Module.gemResources, app/web/resources.js) into the program's files when
// the game asks for them; the answer comes with the next poll of events. A
// prefetch starts those downloads early, and the ask that follows waits for
// the same ones.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"
#include "engine/platform/sdl_platform.hpp"

namespace engine {

class WebPlatform final : public Platform {
 public:
  // Throws std::runtime_error when the canvas gives no renderer.
  explicit WebPlatform(const std::string& title);
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  Size windowSize() const override { return sdl_.windowSize(); }
  Renderer& renderer() override { return sdl_.renderer(); }
  void pollEvents(std::vector<PlatformEvent>& out) override;
  double waitForNextFrame(double interval) override;
  bool wantsFrameDrawn() const override { return true; }
  // SDL's URL opener: a new tab (window.open), never a constructed script.
  bool openUrl(const std::string& address) override { return sdl_.openUrl(address); }
  void fetchResources(const std::vector<std::string>& names, ResourcesReady ready) override;
  void prefetchResources(const std::vector<std::string>& names) override;

 private:
  void answerFinishedFetches();

  SdlPlatform sdl_;
  double lastFrameMs_ = 0.0;
  int lastFetch_ = 0;
  std::map<int, ResourcesReady> waitingFetches_;
};

// Calls `frame` once every time the browser paints, until
// stopBrowserFrames(); returns at once (the browser runs the loop).
void runBrowserFrames(std::function<void()> frame);
// Stops the frames and tells the page (Module.onGameEnded) that the game
// has ended, so that it can offer to play again.
void stopBrowserFrames();

}  // namespace engine
