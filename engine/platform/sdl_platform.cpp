/*
 * Opens the SDL window and renderer and runs the input and timing of each frame on top of them.
 * The constructor picks a video driver, starts SDL, creates window and renderer, and then builds
 * the drawing wrapper, event translator and frame pacer that need them. Each poll feeds SDL's
 * queue through the translator, and each wait asks the pacer to hold the frame, telling it whether
 * anything was presented. The destructor takes things down in reverse order of dependence.
 */
#include "engine/platform/sdl_platform.hpp"

#include <cstdlib>
#include <stdexcept>
#include "engine/services/log.hpp"

namespace engine {
namespace {

// Sections: video driver choice, window and renderer creation, the platform.

// Without a display SDL guesses a driver and may fail; name one explicitly.
// On a phone SDL knows its only driver.
void chooseVideoDriver(const std::string& requested) {
  if (!requested.empty()) {
    // Override priority makes the caller's choice win over an SDL_VIDEODRIVER set in the
    // environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, requested.c_str(), SDL_HINT_OVERRIDE);
    return;
  }
#if defined(__linux__) && !defined(__ANDROID__)
  if (const char* driver = defaultVideoDriver(std::getenv)) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
#endif
}

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error("SDL platform: " + what + ": " + SDL_GetError());
}

// Asks for vsync; a renderer that cannot present with it is made without.
SDL_Renderer* createRenderer(SDL_Window* window, bool& softwareFallback) {
  constexpr Uint32 kNeeded = SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC;
  softwareFallback = false;
  if (SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | kNeeded)) {
    return accelerated;
  }
  logf("SDL platform: no accelerated renderer (%s), using the software renderer", SDL_GetError());
  softwareFallback = true;
  // This can still return null; the constructor checks for that and cleans up.
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | kNeeded);
}

bool presentsWithVsync(SDL_Renderer* renderer) {
  // Asks what the renderer actually got, since vsync was only requested; a failed query counts as
  // no vsync.
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

}  // namespace

const char* defaultVideoDriver(const std::function<const char*(const char*)>& environment) {
  if (environment("SDL_VIDEODRIVER") != nullptr) return nullptr;
  // DISPLAY is checked first, so a session that sets both variables uses x11.
  if (environment("DISPLAY") != nullptr) return "x11";
  if (environment("WAYLAND_DISPLAY") != nullptr) return "wayland";
  return "offscreen";
}

SdlPlatform::SdlPlatform(const SdlWindowOptions& options) {
  chooseVideoDriver(options.videoDriver);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail("cannot start SDL video");
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.pixelWidth,
                             options.pixelHeight, SDL_WINDOW_SHOWN);
  if (window_ != nullptr) sdlRenderer_ = createRenderer(window_, softwareFallback_);
  // The destructor does not run when a constructor throws, so the window and the SDL subsystems
  // are released by hand here. SDL's error text is copied first because the cleanup calls may
  // replace it.
  if (sdlRenderer_ == nullptr) {
    const std::string reason = window_ == nullptr ? "cannot open a window" : "cannot create a renderer";
    const std::string error = SDL_GetError();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("SDL platform: " + reason + ": " + error);
  }
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
  translator_ = std::make_unique<SdlEventTranslator>(windowSize());
  startCounter_ = SDL_GetPerformanceCounter();
  pacer_ = std::make_unique<FramePacer>(clock_, presentsWithVsync(sdlRenderer_));
}

SdlPlatform::~SdlPlatform() {
  // The wrapper was built on sdlRenderer_, so it goes before the SDL renderer, which in turn goes
  // before its window.
  renderer_.reset();
  SDL_DestroyRenderer(sdlRenderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Size SdlPlatform::windowSize() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlPlatform::resizeWindow(int pixelWidth, int pixelHeight) {
  SDL_SetWindowSize(window_, pixelWidth, pixelHeight);
  // The size is read back instead of reusing the arguments, because the window system may grant a
  // different one; finger positions are scaled by this size.
  translator_->setWindowSize(windowSize());
}

std::string SdlPlatform::videoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name != nullptr ? name : "";
}

double SdlPlatform::secondsSince(std::uint64_t counter) const {
  return static_cast<double>(SDL_GetPerformanceCounter() - counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::pollEvents(std::vector<PlatformEvent>& out) {
  // All events of one poll share this time. endIdlePinch runs after them with the same value, so
  // input that arrived in this poll keeps its pinch alive.
  const double now = secondsSince(startCounter_);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) translator_->translate(event, now, out);
  translator_->endIdlePinch(now, out);
}

double SdlPlatform::waitForNextFrame(double interval) {
  // A changed count means something was presented since the last wait; without a present, vsync
  // cannot have held the frame back.
  const bool presented = renderer_->presents() != presentsBefore_;
  presentsBefore_ = renderer_->presents();
  // Read before and after the wait to catch the one frame on which the pacer gives up on vsync.
  // Vsync is then switched off, so presents do not add waits of their own to the pacer's sleeping.
  const bool wasPacedByVsync = pacer_->pacedByVsync();
  const double elapsed = pacer_->waitForNextFrame(interval, presented);
  if (wasPacedByVsync && !pacer_->pacedByVsync()) {
    log("SDL platform: presents do not wait for the display's frames; pacing by sleeping instead");
    SDL_RenderSetVSync(sdlRenderer_, 0);
  }
  return elapsed;
}

bool SdlPlatform::openUrl(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  logf("SDL platform: cannot open %s: %s", address.c_str(), SDL_GetError());
  return false;
}

}  // namespace engine
