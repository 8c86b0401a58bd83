#pragma once
// Serves:   SdlRenderer on every SDL renderer; on the accelerated ones for
//           shrunk pictures only.
// Limits:   unturned quads of pictures, not targets, outside any clip.
// Switches: GEM_PLAIN_RENDERER=1: never made (engine/core/plain_renderer.hpp).
//
// Stretched copies for every SDL renderer.
//
// The software renderer draws a picture shown at another size by first
// stretching it (filtered) into a scratch copy of the size on the screen,
// then blending that copy; a page-sized picture drawn at a third of its
// size spends most of its time stretching, every frame, to the same copy.
// An accelerated renderer samples such a picture three texels apart on
// each row, which a rasteriser in software (or a phone's memory) pays for
// in cache misses; a copy at the shown size it reads texel by texel. An
// enlarged picture it already reads so, and gets no copy there, nor does a
// quad with an edge through pixel centres (see edgeThroughPixelCentres).
// For an unturned quad of a picture at the same size two frames running,
// the cache keeps that copy (made by SDL's own stretch, with nothing
// blended) and the quad then shows the copy at 1:1, which SDL blends just
// as it blends its scratch copy: the same pixels, without the stretch.
//
// Blending a fully transparent pixel changes nothing, so a copy remembers
// the bands of 16-pixel tiles that hold anything visible, and a blended
// quad shows only those, each at 1:1 on whole pixels where SDL would have
// put them (a page's frame or one kind's stones leave most tiles empty).
// Bands of only opaque tiles, blended untinted, are plain copies.
//
// SDL's software renderer puts a quad on the whole pixels its truncated
// corners give; an accelerated renderer covers every pixel whose centre
// the quad holds, so there a copy spans the pixels from the corner rounded
// down to the far corner rounded up, with the quad at its place inside,
// and is shown on those pixels, texel on pixel, sampling the nearest texel.
//
// Copies depend only on the part of the picture shown and the size on the
// screen (on an accelerated renderer also on where inside a pixel the
// quad starts), not on the place; a copy unused for a frame is dropped. Targets
// are never copied (their pixels change), nor quads under a clip (SDL
// clips a stretch before stretching).

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/render/sdl_texture.hpp"

namespace engine {

class StretchCache {
 public:
  // `software`: whether `renderer` is SDL's software renderer.
  StretchCache(SDL_Renderer* renderer, bool software) : renderer_(renderer), software_(software) {}

  struct Band {
    SDL_Rect area;  // in the copy's pixels
    bool opaque;    // every pixel of alpha 255
  };
  struct Copy {
    const SdlTexture* texture = nullptr;
    std::span<const Band> visibleBands;
  };

  // The copy to show instead of `texture` for this quad (corners top left,
  // top right, bottom right, bottom left; indices 0 1 2 0 2 3), or no
  // texture to draw the quad as it is. `beforeDrawing` runs before a new
  // copy is drawn (the renderer sends its pending batch).
  Copy copyFor(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
               const std::function<void()>& beforeDrawing);
  // Drops the copies this frame did not use.
  void endFrame();
  std::size_t copies() const;

 private:
  struct Key {
    std::uint64_t texture;
    float u0, v0, u1, v1;
    int width, height;
    float offsetX, offsetY;  // of the quad inside its copy (accelerated renderers)
    friend bool operator<(const Key& a, const Key& b) {
      return std::tie(a.texture, a.u0, a.v0, a.u1, a.v1, a.width, a.height, a.offsetX, a.offsetY) <
             std::tie(b.texture, b.u0, b.v0, b.u1, b.v1, b.width, b.height, b.offsetX, b.offsetY);
    }
  };
  struct Entry {
    std::unique_ptr<SdlTexture> copy;  // null until the size held two frames
    std::vector<Band> visibleBands;
    std::uint64_t lastFrame = 0;
  };

  static bool edgeThroughPixelCentres(std::span<const Vertex> quad);
  // The copy's pixels across a quad from `from` to `to` (target pixels).
  int copySpan(float from, float to) const;
  std::vector<Band> visibleBandsOfTarget(int width, int height);
  std::unique_ptr<SdlTexture> makeCopy(const SdlTexture& source, std::span<const Vertex> vertices, int width,
                                       int height, std::vector<Band>& visibleBands);

  SDL_Renderer* renderer_;
  bool software_;
  std::map<Key, Entry> entries_;
  std::uint64_t frame_ = 1;
};

}  // namespace engine
