#pragma once
// Serves:   the SDL platform's window renderer, accelerated or software, and
//           the headless platform's software renderer on a surface.
// Limits:   one pixel format (kPixelFormat) for targets, and for textures
//           but the accelerated renderers' pictures (kUploadFormat);
//           drawing through SDL_RenderGeometry only; the stretch and frame
//           start caches serve every renderer (on the accelerated ones the
//           stretch cache only shrunk pictures), cutting large turned
//           pictures serves SDL's software renderer alone.
// Switches: the renderer it is given decides, by whether SDL reports it as
//           the software one; GEM_PLAIN_RENDERER=1 makes neither cache and
//           drops no covered drawing (engine/core/plain_renderer.hpp), so
//           every batch is drawn as it comes.
//
// The Renderer over any SDL_Renderer: the window's accelerated (or software)
// renderer and the headless software renderer on a surface share this class.
//
// Submissions of one texture and blend mode that follow each other collect in
// one pending batch and go out as a single SDL_RenderGeometry call. A frame
// that starts with the drawings of the previous frame's start shows a kept
// picture of them (frame_start_cache.hpp), pictures drawn at a steady size
// show stretched copies (stretch_cache.hpp), and drawings on the screen
// wait until the screen is left, read or shown, so that those a later one
// overwrites whole are not drawn (covered_drawings.hpp). On SDL's software
// renderer, large turned pictures are drawn in pieces
// (software_triangle_cut.hpp).
// Pictures are streaming textures filled in place on the software renderer
// and static textures uploaded as they are on the others; one created to
// be made when drawn waits for its first drawing (sdl_texture.hpp).
// Targets that start transparent hold premultiplied colour after blending, so
// readPixels un-premultiplies what it reads.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/frame_start_cache.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/stretch_cache.hpp"

namespace engine {

// Textures, targets and the headless frame buffer share one pixel format:
// the one for which SDL's software blitter has fast scaled, tinted and
// blended copies (with any other, it falls back to its slow generic loop).
inline constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
// Pictures on the accelerated renderers: the bytes of an Image (red, green,
// blue, alpha), which their drivers take without a conversion of SDL's.
inline constexpr Uint32 kUploadFormat = SDL_PIXELFORMAT_RGBA32;

class SdlRenderer final : public Renderer {
 public:
  // Borrows `renderer`; whoever created it destroys it after this object.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  std::unique_ptr<Texture> createTexture(Image image) override;
  std::unique_ptr<Texture> createTextureWhenDrawn(int width, int height, PictureSource source) override;
  std::unique_ptr<Texture> createTarget(int pixelWidth, int pixelHeight) override;
  void setTarget(Texture* target) override;
  Texture* target() const override { return target_; }
  Size targetSize() const override;
  void clear(Color4B colour) override;
  void setClip(std::optional<Rect> pixelRect) override;
  void submit(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
              std::span<const int> indices) override;
  void flush() override;
  Image readPixels() override;
  void present() override;
  const RenderStats& frameStats() const override { return stats_; }
  void resetFrameStats() override { stats_ = {}; }

  SDL_Renderer* sdlRenderer() const { return renderer_; }
  // Frames presented so far.
  std::uint64_t presents() const { return presents_; }
  // Stretched copies kept for the next frame.
  std::size_t stretchedCopies() const { return stretches_ ? stretches_->copies() : 0; }
  // Batches of the last frame on the screen shown by a kept picture of the
  // frame's start instead of drawn.
  std::size_t reusedDrawings() const { return frameStarts_ ? frameStarts_->reusedDrawings() : 0; }

 private:
  bool acceptsSize(int width, int height) const;
  bool continuesBatch(const Texture* texture, BlendMode blend) const;
  void queue(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices, std::span<const int> indices);
  void queueCopy(const StretchCache::Copy& copy, BlendMode blend, std::span<const Vertex> quad);
  void sendPending();
  void sendScreenDrawings();
  void send(const SdlDrawing& drawing);

  SDL_Renderer* renderer_;
  Texture* target_ = nullptr;
  SdlDrawing pending_;
  RenderStats stats_;
  bool software_ = false;                         // SDL's software renderer
  SDL_Point largestTexture_{0, 0};                 // width, height; 0: no limit known
  std::unique_ptr<StretchCache> stretches_;
  std::unique_ptr<FrameStartCache> frameStarts_;
  std::optional<SDL_Rect> clip_;
  std::uint64_t presents_ = 0;
  // The frame's drawings on the screen not yet sent, [0, screenCount_).
  std::vector<SdlDrawing> screenDrawings_;
  std::size_t screenCount_ = 0;
  std::vector<Vertex> cutVertices_;  // a mesh cut for the software renderer
  std::vector<int> cutIndices_;
};

// Turns colour that was blended onto a transparent target (premultiplied by
// its alpha) back into straight alpha, in place.
void unpremultiply(Image& image);

}  // namespace engine
