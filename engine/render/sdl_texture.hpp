#pragma once
// The Texture of the SDL renderers: an SDL_Texture it destroys, its size,
// whether it can be drawn into, whether every pixel is opaque, and a serial
// number that no later texture repeats (caches key on it, as an address may
// be reused).
//
// A picture made to wait (Renderer::createTextureWhenDrawn) holds no pixels
// and gets its SDL texture the first time it is drawn (or its opacity
// asked), from pixels its source reads again then: a screen opens with
// every picture it may show, some hidden at first (popups, a kind's
// highlight), and their textures would hold up its first frame and hold
// memory while nobody sees them. Pixels of another size than the picture
// had, or a picture SDL refuses, then draw nothing (logged once).

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "engine/render/renderer.hpp"

namespace engine {

// An SDL texture made from a picture, and whether every pixel of the
// picture is opaque; nothing when SDL refuses (logged).
struct MadePicture {
  SDL_Texture* texture = nullptr;
  bool opaque = false;
};
std::optional<MadePicture> makePictureTexture(SDL_Renderer* renderer, bool software, const Image& picture);
// The same for a picture that waited, whose pixels must still be
// `width` x `height` (logged when they are not).
std::optional<MadePicture> makeWaitingPicture(SDL_Renderer* renderer, bool software, int width, int height,
                                              const Image& picture);

class SdlTexture final : public Texture {
 public:
  SdlTexture(SDL_Texture* texture, int width, int height, bool isTarget, bool isOpaque = false)
      : texture_(texture),
        width_(width),
        height_(height),
        isTarget_(isTarget),
        isOpaque_(isOpaque),
        serial_(nextSerial()) {}
  // A picture whose texture `renderer` makes on first use from `source`
  // (makePictureTexture).
  SdlTexture(SDL_Renderer* renderer, bool software, int width, int height, PictureSource source)
      : width_(width),
        height_(height),
        isTarget_(false),
        serial_(nextSerial()),
        waiting_(Waiting{renderer, software, std::move(source)}) {}
  ~SdlTexture() override {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  }

  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }
  // Null when SDL refused the picture.
  SDL_Texture* sdlTexture() const {
    makeIfWaiting();
    return texture_;
  }
  // A render target that may be drawn into again, so that its pixels may
  // change (the renderers' own stretched copies, made once, are not).
  bool isTarget() const { return isTarget_; }
  // Alpha 255 everywhere: blending it untinted is a plain copy.
  bool isOpaque() const {
    makeIfWaiting();
    return isOpaque_;
  }
  std::uint64_t serial() const { return serial_; }
  // Whether the SDL texture has been made (or refused) yet.
  bool made() const { return !waiting_; }

 private:
  struct Waiting {
    SDL_Renderer* renderer;
    bool software;
    PictureSource source;
  };

  static std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
  }

  void makeIfWaiting() const {
    if (!waiting_) return;
    const Waiting waiting = *std::exchange(waiting_, std::nullopt);
    const std::optional<MadePicture> made = makeWaitingPicture(waiting.renderer, waiting.software, width_, height_,
                                                               waiting.source());
    if (!made) return;
    texture_ = made->texture;
    isOpaque_ = made->opaque;
  }

  mutable SDL_Texture* texture_ = nullptr;
  int width_;
  int height_;
  bool isTarget_;
  mutable bool isOpaque_ = false;
  std::uint64_t serial_;
  mutable std::optional<Waiting> waiting_;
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
