#include "engine/platform/headless_platform.hpp"

#include <SDL.h>

#include <stdexcept>

#include "engine/render/sdl_renderer.hpp"

namespace engine {

struct HeadlessPlatform::FrameBuffer {
  FrameBuffer(int pixelWidth, int pixelHeight) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, kPixelFormat);
    if (surface != nullptr) softwareRenderer = SDL_CreateSoftwareRenderer(surface);
    if (softwareRenderer == nullptr) {
      const std::string reason = SDL_GetError();
      SDL_FreeSurface(surface);
      throw std::runtime_error("headless platform: cannot create a " + std::to_string(pixelWidth) + " x " +
                               std::to_string(pixelHeight) + " frame buffer: " + reason);
    }
    renderer = std::make_unique<SdlRenderer>(softwareRenderer);
  }
  ~FrameBuffer() {
    renderer.reset();
    SDL_DestroyRenderer(softwareRenderer);
    SDL_FreeSurface(surface);
  }
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  SDL_Surface* surface = nullptr;
  SDL_Renderer* softwareRenderer = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
};

HeadlessPlatform::HeadlessPlatform(int pixelWidth, int pixelHeight)
    : frameBuffer_(std::make_unique<FrameBuffer>(pixelWidth, pixelHeight)) {}

HeadlessPlatform::~HeadlessPlatform() = default;

Renderer& HeadlessPlatform::renderer() { return *frameBuffer_->renderer; }

Size HeadlessPlatform::windowSize() const {
  return {static_cast<float>(frameBuffer_->surface->w), static_cast<float>(frameBuffer_->surface->h)};
}

void HeadlessPlatform::pollEvents(std::vector<PlatformEvent>& out) {
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

double HeadlessPlatform::waitForNextFrame(double interval) {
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
  frameBuffer_->renderer->setTarget(nullptr);
  return frameBuffer_->renderer->readPixels();
}

}  // namespace engine
