#pragma once
// The Texture of the SDL renderers: an SDL_Texture it destroys, its size,
// whether it can be drawn into, whether every pixel is opaque, and a serial
// number that no later texture repeats (caches key on it, as an address may
// be reused).

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <span>

#include "engine/render/renderer.hpp"

namespace engine {

class SdlTexture final : public Texture {
 public:
  SdlTexture(SDL_Texture* texture, int width, int height, bool isTarget, bool isOpaque = false)
      : texture_(texture),
        width_(width),
        height_(height),
        isTarget_(isTarget),
        isOpaque_(isOpaque),
        serial_(nextSerial()) {}
  ~SdlTexture() override { SDL_DestroyTexture(texture_); }

  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }
  SDL_Texture* sdlTexture() const { return texture_; }
  // A render target that may be drawn into again, so that its pixels may
  // change (the renderers' own stretched copies, made once, are not).
  bool isTarget() const { return isTarget_; }
  // Alpha 255 everywhere: blending it untinted is a plain copy.
  bool isOpaque() const { return isOpaque_; }
  std::uint64_t serial() const { return serial_; }

 private:
  static std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
  }

  SDL_Texture* texture_;
  int width_;
  int height_;
  bool isTarget_;
  bool isOpaque_;
  std::uint64_t serial_;
};

// A texture of kPixelFormat that blends and filters as every texture of
// ours does; nullptr (logged) when SDL refuses.
SDL_Texture* createSdlTexture(SDL_Renderer* renderer, SDL_TextureAccess access, int width, int height);
// The same in another pixel format.
SDL_Texture* createSdlTexture(SDL_Renderer* renderer, SDL_TextureAccess access, int width, int height,
                              Uint32 pixelFormat);

// An unturned, unflipped rectangle of one colour whose corners (top left,
// top right, bottom right, bottom left; indices 0 1 2 0 2 3) show the
// corners of a uv box: the quads SDL's software renderer draws as a copy.
bool isPlainRectangle(std::span<const Vertex> vertices, std::span<const int> indices);

inline SDL_Texture* sdlTextureOf(const Texture* texture) {
  return texture != nullptr ? static_cast<const SdlTexture*>(texture)->sdlTexture() : nullptr;
}

}  // namespace engine
