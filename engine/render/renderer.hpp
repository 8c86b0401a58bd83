#pragma once
// The drawing seam between the scene graph and a backend.
//
// The scene graph turns every visible node into textured triangles whose
// positions are already in pixels of the current target (origin top left,
// y down). The renderer batches consecutive submissions of one texture and
// blend mode into a single draw call. Two implementations exist: the SDL
// window renderer and the headless one (SDL's software renderer on a
// surface), both in engine/render.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/geometry.hpp"
#include "engine/image/image.hpp"

namespace engine {

enum class BlendMode {
  Alpha,     // source over, straight alpha
  Additive,  // glow: source alpha times colour added to the target
  None,      // copy (meant for opaque content: read-back assumes premultiplied targets)
};

struct Vertex {
  Vec2 position;  // target pixels, origin top left
  Vec2 uv;        // 0..1 across the texture
  Color4B color;  // tint and opacity, multiplied with the texture
};

// A picture living in the renderer. Move-only by construction: owned through
// std::unique_ptr by whoever created it (usually the texture cache).
class Texture {
 public:
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;

 protected:
  Texture() = default;
};

// The pixels of a picture, read again when its texture is made; an empty
// Image when they cannot be.
using PictureSource = std::function<Image()>;

struct RenderStats {
  int drawCalls = 0;     // batches submitted to the backend this frame
  int triangles = 0;
  // Target pixels the backend was asked to fill this frame, on every
  // target: a clear fills its whole target, triangles what of them lies
  // inside the target and clip, each time they overlap.
  double pixelsDrawn = 0.0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Null for an empty or inconsistent image, or one the backend refuses.
  // Pass an Image no longer needed by moving it.
  virtual std::unique_ptr<Texture> createTexture(Image image) = 0;
  // A picture `width` x `height` that may not be drawn for a while (a
  // popup, a highlight shown later), whose pixels `source` reads again:
  // the texture may hold nothing until it is first drawn and only then
  // make itself from `source` (an empty Image there: it draws nothing).
  // Refused at once only when the size is empty or too large.
  virtual std::unique_ptr<Texture> createTextureWhenDrawn(int width, int height, PictureSource source) {
    (void)width;
    (void)height;
    return createTexture(source());
  }
  // A texture that can be drawn into (see setTarget), cleared to transparent.
  virtual std::unique_ptr<Texture> createTarget(int pixelWidth, int pixelHeight) = 0;

  // nullptr draws to the screen (window or headless frame buffer). Removes
  // the clip.
  virtual void setTarget(Texture* target) = 0;
  // The target drawn to now; nullptr for the screen. Off-screen drawing
  // puts it back when done.
  virtual Texture* target() const = 0;
  // Pixel size of the current target.
  virtual Size targetSize() const = 0;
  virtual void clear(Color4B colour) = 0;
  // Scissor in target pixels; nullopt removes it. Flushes the pending batch.
  // Target pixels run y down, so the rectangle's origin is its top-left corner.
  virtual void setClip(std::optional<Rect> pixelRect) = 0;

  // Queues triangles; `texture` may be nullptr for untextured colour. The
  // texture must live until flush(), present() or a change of target (a
  // renderer may hold a frame's batches until then). Indices that are not
  // whole triangles or point past `vertices` drop the submission (logged).
  virtual void submit(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                      std::span<const int> indices) = 0;
  // Sends the pending batch, and any held back, to the backend.
  virtual void flush() = 0;

  // Pixels of the current target, straight alpha (un-premultiplied).
  virtual Image readPixels() = 0;

  // Ends a frame on the screen target: flushes and shows it.
  virtual void present() = 0;

  virtual const RenderStats& frameStats() const = 0;
  virtual void resetFrameStats() = 0;
};

}  // namespace engine
