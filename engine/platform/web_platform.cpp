// Sections: the canvas's size; the page's Back and fetches; the platform;
// the frames.
#include "engine/platform/web_platform.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

// Device pixels a CSS pixel at most. A phone's canvas at two already has
// more pixels than the design area has points (780 across 640 on a phone
// 390 CSS pixels wide), and most pictures are made at one to one and a
// half pixels a point; at three every frame fills 2.25 times the pixels,
// which a browser drawing in software (headless, or a phone that falls
// back to it) pays for in frames a second.
constexpr double kMostDevicePixelsPerCssPixel = 2.0;

// ---- The canvas's size -------------------------------------------------------------

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The canvas's CSS size in device pixels (two a CSS pixel at most): what a
// sharp picture needs.
PixelSize canvasDevicePixels() {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMostDevicePixelsPerCssPixel);
  return {std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
          std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
}

SdlWindowOptions canvasWindow(const std::string& title) {
  const PixelSize size = canvasDevicePixels();
  SdlWindowOptions options;
  options.title = title;
  options.pixelWidth = size.width;
  options.pixelHeight = size.height;
  return options;
}

// ---- The page's Back and fetches ------------------------------------------------------

// Back presses the page reported since the last poll (its history's Back).
int pendingBackPresses = 0;

struct FinishedFetch {
  int id = 0;
  bool available = false;
};
// Fetches the page finished since the last poll.
std::vector<FinishedFetch> finishedFetches;

// The page fetches every name of the list (one a line) that the program's
// files lack, and reports with gem_web_resources_fetched.
EM_JS(void, startPageFetch, (int id, const char* names), {
  Module.gemResources.fetch(id, UTF8ToString(names));
});

// The page starts fetching every name of the list that the program's files
// lack; a later startPageFetch of them waits for the same downloads.
EM_JS(void, startPagePrefetch, (const char* names), {
  Module.gemResources.prefetch(UTF8ToString(names));
});

std::string linesOf(const std::vector<std::string>& names) {
  std::string lines;
  for (const std::string& name : names) lines += name + '\n';
  return lines;
}

}  // namespace
}  // namespace engine

// Called by the page when the browser's Back leaves the entry it pushed.
extern "C" EMSCRIPTEN_KEEPALIVE void gem_web_back() { ++engine::pendingBackPresses; }

// Called by the page when the fetch `id` has ended: every file there (1),
// or one of them could not be had (0).
extern "C" EMSCRIPTEN_KEEPALIVE void gem_web_resources_fetched(int id, int available) {
  engine::finishedFetches.push_back({id, available != 0});
}

namespace engine {

// ---- The platform --------------------------------------------------------------------

WebPlatform::WebPlatform(const std::string& title) : sdl_(canvasWindow(title)), lastFrameMs_(emscripten_get_now()) {}

WebPlatform::~WebPlatform() = default;

void WebPlatform::pollEvents(std::vector<PlatformEvent>& out) {
  const PixelSize canvas = canvasDevicePixels();
  const Size now = sdl_.windowSize();
  if (canvas != PixelSize{static_cast<int>(now.width), static_cast<int>(now.height)}) {
    sdl_.resizeWindow(canvas.width, canvas.height);
  }
  sdl_.pollEvents(out);
  answerFinishedFetches();
  for (; pendingBackPresses > 0; --pendingBackPresses) {
    out.emplace_back(KeyInput{KeyCode::Back, true});
    out.emplace_back(KeyInput{KeyCode::Back, false});
  }
}

void WebPlatform::fetchResources(const std::vector<std::string>& names, ResourcesReady ready) {
  waitingFetches_.emplace(++lastFetch_, std::move(ready));
  startPageFetch(lastFetch_, linesOf(names).c_str());
}

void WebPlatform::prefetchResources(const std::vector<std::string>& names) {
  startPagePrefetch(linesOf(names).c_str());
}

// An answer may ask for more, so the finished list is taken first.
void WebPlatform::answerFinishedFetches() {
  for (const FinishedFetch& fetch : std::exchange(finishedFetches, {})) {
    const auto waiting = waitingFetches_.find(fetch.id);
    if (waiting == waitingFetches_.end()) continue;
    ResourcesReady ready = std::move(waiting->second);
    waitingFetches_.erase(waiting);
    ready(fetch.available);
  }
}

double WebPlatform::waitForNextFrame(double) {
  const double now = emscripten_get_now();
  const double seconds = (now - lastFrameMs_) / 1000.0;
  lastFrameMs_ = now;
  return seconds;
}

// ---- The frames ------------------------------------------------------------------------

namespace {

std::function<void()>& browserFrame() {
  static std::function<void()> frame;
  return frame;
}

void runOneBrowserFrame() { browserFrame()(); }

}  // namespace

void runBrowserFrames(std::function<void()> frame) {
  browserFrame() = std::move(frame);
  // 0 frames a second: one a paint; 0: return now instead of simulating an
  // endless loop, so that no exception unwinds through the caller.
  emscripten_set_main_loop(runOneBrowserFrame, 0, 0);
}

void stopBrowserFrames() {
  emscripten_cancel_main_loop();
  EM_ASM({
    if (Module.onGameEnded) Module.onGameEnded();
  });
}

}  // namespace engine
