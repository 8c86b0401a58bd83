/*
 * Runs the platform interface without real time: SDL draws on a surface in memory, or in a window
 * when a render driver is named, and the clock is a running sum of the intervals asked for.
 * FrameBuffer owns the SDL objects and the renderer over them; the platform passes size, drawing
 * and pixel reading on to it. Injected input collects in one queue, which pollEvents empties. To
 * get a picture, call requestFrame, then waitForNextFrame, let the frame be drawn, then call
 * readScreen.
 */
#include "engine/platform/headless_platform.hpp"

#include <SDL.h>

#include <stdexcept>

#include "engine/render/sdl_renderer.hpp"

namespace engine {

namespace {

// SDL's error text is read here, so a caller must leave the message it wants reported in place
// until this call.
[[noreturn]] void failToCreate(const std::string& what, int pixelWidth, int pixelHeight) {
  throw std::runtime_error("headless platform: cannot create " + what + " of " + std::to_string(pixelWidth) + " x " +
                           std::to_string(pixelHeight) + ": " + SDL_GetError());
}

// The index of SDL's render driver of that name, or -1.
int renderDriverIndex(const std::string& name) {
  for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
    SDL_RendererInfo info{};
    // A driver whose description cannot be read is passed over and the search goes on.
    if (SDL_GetRenderDriverInfo(index, &info) == 0 && name == info.name) return index;
  }
  return -1;
}

}  // namespace

// Once built, it holds either a surface or a window, never both; a non-null window is what tells
// the two modes apart later.
struct HeadlessPlatform::FrameBuffer {
  FrameBuffer(int pixelWidth, int pixelHeight, const std::string& renderDriver) {
    if (renderDriver.empty()) {
      createSurface(pixelWidth, pixelHeight);
    } else {
      createWindow(pixelWidth, pixelHeight, renderDriver);
    }
    renderer = std::make_unique<SdlRenderer>(sdlRenderer);
  }
  ~FrameBuffer() {
    // Each object goes before the one it depends on: our renderer uses sdlRenderer, which in turn
    // draws on the surface or window.
    renderer.reset();
    SDL_DestroyRenderer(sdlRenderer);
    SDL_FreeSurface(surface);
    if (window != nullptr) {
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  void createSurface(int pixelWidth, int pixelHeight) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, kPixelFormat);
    if (surface != nullptr) sdlRenderer = SDL_CreateSoftwareRenderer(surface);
    if (sdlRenderer == nullptr) {
      // The destructor does not run when the constructor throws, so the surface is freed by hand.
      // The reason is copied first, since later SDL calls may replace the error text, and put back
      // for failToCreate.
      const std::string reason = SDL_GetError();
      SDL_FreeSurface(surface);
      surface = nullptr;
      SDL_SetError("%s", reason.c_str());
      failToCreate("a frame buffer", pixelWidth, pixelHeight);
    }
  }

  void createWindow(int pixelWidth, int pixelHeight, const std::string& renderDriver) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) failToCreate("a window (no video)", pixelWidth, pixelHeight);
    window = SDL_CreateWindow("Gem Atelier", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixelWidth, pixelHeight,
                              SDL_WINDOW_SHOWN);
    const int driver = renderDriverIndex(renderDriver);
    // An unknown name makes no SDL call fail, so the message for the report below is set here.
    if (window != nullptr && driver < 0) SDL_SetError("SDL has no render driver named %s", renderDriver.c_str());
    if (window != nullptr && driver >= 0) {
      sdlRenderer = SDL_CreateRenderer(window, driver, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    // Three failures meet here: no window, no driver of that name, or a renderer SDL could not
    // create. The video subsystem was started in every case and must be stopped again.
    if (sdlRenderer == nullptr) {
      const std::string reason = SDL_GetError();
      if (window != nullptr) SDL_DestroyWindow(window);
      window = nullptr;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      SDL_SetError("%s", reason.c_str());
      failToCreate("a window drawn by " + renderDriver, pixelWidth, pixelHeight);
    }
  }

  Size size() const {
    int width = 0;
    int height = 0;
    if (window != nullptr) {
      SDL_GetWindowSize(window, &width, &height);
    } else {
      width = surface->w;
      height = surface->h;
    }
    return {static_cast<float>(width), static_cast<float>(height)};
  }

  SDL_Surface* surface = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
};

HeadlessPlatform::HeadlessPlatform(int pixelWidth, int pixelHeight, const std::string& renderDriver)
    : frameBuffer_(std::make_unique<FrameBuffer>(pixelWidth, pixelHeight, renderDriver)) {}

HeadlessPlatform::~HeadlessPlatform() = default;

Renderer& HeadlessPlatform::renderer() { return *frameBuffer_->renderer; }

Size HeadlessPlatform::windowSize() const { return frameBuffer_->size(); }

void HeadlessPlatform::resizeWindow(int pixelWidth, int pixelHeight) {
  if (frameBuffer_->window == nullptr) {
    throw std::logic_error("headless platform: a frame buffer on a surface cannot change its size; "
                           "give a render driver to draw in a window");
  }
  SDL_SetWindowSize(frameBuffer_->window, pixelWidth, pixelHeight);
}

void HeadlessPlatform::pollEvents(std::vector<PlatformEvent>& out) {
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

double HeadlessPlatform::waitForNextFrame(double interval) {
  // A request is good for one frame: it moves into drawThisFrame_, and the next call overwrites
  // that with false unless requestFrame ran again. Two requests before one call still draw a
  // single frame.
  drawThisFrame_ = frameRequested_;
  frameRequested_ = false;
  elapsedSeconds_ += interval;
  ++frameCount_;
  return interval;
}

bool HeadlessPlatform::openUrl(const std::string& address) {
  openedUrls_.push_back(address);
  return true;
}

void HeadlessPlatform::injectTouch(TouchPhase phase, std::int64_t finger, Vec2 windowPixel) {
  inject(TouchInput{phase, finger, windowPixel});
}

void HeadlessPlatform::injectKey(KeyCode code, bool pressed) { inject(KeyInput{code, pressed}); }

void HeadlessPlatform::injectLifecycle(LifecycleEvent event) { inject(event); }

void HeadlessPlatform::inject(PlatformEvent event) { queued_.push_back(event); }

Image HeadlessPlatform::readScreen() {
  // A texture may still be the renderer's target; null selects the screen, so the pixels are read
  // from there.
  frameBuffer_->renderer->setTarget(nullptr);
  return frameBuffer_->renderer->readPixels();
}

}  // namespace engine
