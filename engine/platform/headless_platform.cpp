#include "engine/platform/headless_platform.hpp"

#include <stdexcept>

namespace engine {

HeadlessPlatform::HeadlessPlatform(int pixelWidth, int pixelHeight) {
  frameBuffer_ = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (frameBuffer_ != nullptr) softwareRenderer_ = SDL_CreateSoftwareRenderer(frameBuffer_);
  if (softwareRenderer_ == nullptr) {
    const std::string reason = SDL_GetError();
    SDL_FreeSurface(frameBuffer_);
    throw std::runtime_error("headless platform: cannot create a " + std::to_string(pixelWidth) + " x " +
                             std::to_string(pixelHeight) + " frame buffer: " + reason);
  }
  renderer_ = std::make_unique<SdlRenderer>(softwareRenderer_);
}

HeadlessPlatform::~HeadlessPlatform() {
  renderer_.reset();
  SDL_DestroyRenderer(softwareRenderer_);
  SDL_FreeSurface(frameBuffer_);
}

Size HeadlessPlatform::windowSize() const {
  return {static_cast<float>(frameBuffer_->w), static_cast<float>(frameBuffer_->h)};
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
  renderer_->setTarget(nullptr);
  return renderer_->readPixels();
}

}  // namespace engine
