#include "engine/render/sdl_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/plain_renderer.hpp"
#include "engine/render/sdl_texture.hpp"
#include "engine/render/covered_drawings.hpp"
#include "engine/render/software_triangle_cut.hpp"
#include "engine/services/log.hpp"

namespace engine {
namespace {

// Sections: value conversions, then the renderer.

void logProblem(const char* what) {
  logf("renderer: %s: %s", what, SDL_GetError());
}

SDL_Vertex toSdl(const Vertex& v) {
  return {{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
}

// Pixel edges that cover the whole rectangle: the origin is the corner with
// the smallest coordinates.
SDL_Rect toPixelRect(const Rect& r) {
  const int left = static_cast<int>(std::floor(r.minX()));
  const int top = static_cast<int>(std::floor(r.minY()));
  const int right = static_cast<int>(std::ceil(r.maxX()));
  const int bottom = static_cast<int>(std::ceil(r.maxY()));
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool indicesAreValid(std::span<const int> indices, std::size_t vertexCount) {
  if (indices.size() % 3 != 0) return false;
  return std::all_of(indices.begin(), indices.end(), [vertexCount](int i) {
    return i >= 0 && static_cast<std::size_t>(i) < vertexCount;
  });
}

// Copies RGBA bytes into rows of kPixelFormat words (blue and red change
// places); true when every pixel is opaque.
bool copyInPixelFormat(const Image& image, std::uint8_t* pixels, int pitch) {
  const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
  std::uint8_t alphas = 255;
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* from = image.rgba.data() + rowBytes * static_cast<std::size_t>(y);
    std::uint8_t* to = pixels + static_cast<std::ptrdiff_t>(pitch) * y;
    for (std::size_t i = 0; i < rowBytes; i += 4) {
      to[i] = from[i + 2];
      to[i + 1] = from[i + 1];
      to[i + 2] = from[i];
      to[i + 3] = from[i + 3];
      alphas &= from[i + 3];
    }
  }
  return alphas == 255;
}

// Converts the pixels straight into the texture's memory: whether every
// pixel is opaque, or nothing when the upload failed.
std::optional<bool> uploadLocked(SDL_Texture* texture, const Image& image) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return std::nullopt;
  const bool opaque = copyInPixelFormat(image, static_cast<std::uint8_t*>(pixels), pitch);
  SDL_UnlockTexture(texture);
  return opaque;
}

// Hands the RGBA bytes to SDL as they are, for a texture in kUploadFormat:
// whether every pixel is opaque, or nothing when the upload failed.
std::optional<bool> uploadAsGiven(SDL_Texture* texture, const Image& image) {
  if (SDL_UpdateTexture(texture, nullptr, image.rgba.data(), static_cast<int>(image.rowBytes())) != 0) {
    return std::nullopt;
  }
  std::uint8_t alphas = 255;
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) alphas &= image.rgba[i];
  return alphas == 255;
}

constexpr Color4B kUntinted{255, 255, 255, 255};

// An unturned rectangle by its edges, in target pixels or texture
// coordinates.
struct Box {
  float left, top, right, bottom;
};

// Corners top left, top right, bottom right, bottom left.
std::array<Vertex, 4> boxQuad(const Box& place, const Box& uv, Color4B colour) {
  return {Vertex{{place.left, place.top}, {uv.left, uv.top}, colour},
          Vertex{{place.right, place.top}, {uv.right, uv.top}, colour},
          Vertex{{place.right, place.bottom}, {uv.right, uv.bottom}, colour},
          Vertex{{place.left, place.bottom}, {uv.left, uv.bottom}, colour}};
}

// Blending an opaque picture untinted writes its pixels as they are.
BlendMode plainestBlend(BlendMode blend, bool opaque, Color4B colour) {
  return blend == BlendMode::Alpha && opaque && colour == kUntinted ? BlendMode::None : blend;
}

// The pixel format of a software renderer's screen: its window's when it
// draws into a window in a format of four bytes a pixel (a window without
// alpha, most often), else ours (a renderer on a surface of its own).
Uint32 screenFormat(SDL_Renderer* renderer) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  const Uint32 format = window != nullptr ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
  const bool plainPixels = format != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_FOURCC(format) &&
                           !SDL_ISPIXELFORMAT_INDEXED(format) && SDL_BYTESPERPIXEL(format) == 4;
  return plainPixels ? format : kPixelFormat;
}

}  // namespace

SDL_Texture* createSdlTexture(SDL_Renderer* renderer, SDL_TextureAccess access, int width, int height) {
  return createSdlTexture(renderer, access, width, height, kPixelFormat);
}

SDL_Texture* createSdlTexture(SDL_Renderer* renderer, SDL_TextureAccess access, int width, int height,
                              Uint32 pixelFormat) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, pixelFormat, access, width, height);
  if (texture == nullptr) {
    logProblem("cannot create a texture");
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Scaled sprites look smooth (SDL's software renderer filters too, by
  // stretching into a scratch copy that it then blends).
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

void unpremultiply(Image& image) {
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const unsigned alpha = image.rgba[i + 3];
    if (alpha == 255) continue;
    for (std::size_t c = 0; c < 3; ++c) {
      const unsigned straight = alpha == 0 ? 0 : (image.rgba[i + c] * 255u + alpha / 2) / alpha;
      image.rgba[i + c] = static_cast<std::uint8_t>(std::min(255u, straight));
    }
  }
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
  software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (known) largestTexture_ = {info.max_texture_width, info.max_texture_height};
  if (!plainRenderer()) {
    stretches_ = std::make_unique<StretchCache>(renderer, software_);
    frameStarts_ = std::make_unique<FrameStartCache>(renderer, stats_, software_ ? screenFormat(renderer) : kPixelFormat);
  }
}

SdlRenderer::~SdlRenderer() = default;

// SDL's software renderer keeps a streaming texture's pixels in the texture
// itself, so they are converted straight into it. Accelerated renderers
// would keep a system-memory copy of a streaming texture for its whole
// life; their static textures take the picture's bytes in its own order
// (kUploadFormat), so nothing is converted and no copy is made beside the
// picture and the texture.
std::optional<MadePicture> makePictureTexture(SDL_Renderer* renderer, bool software, const Image& picture) {
  const SDL_TextureAccess access = software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* texture =
      createSdlTexture(renderer, access, picture.width, picture.height, software ? kPixelFormat : kUploadFormat);
  if (texture == nullptr) return std::nullopt;
  const std::optional<bool> opaque = software ? uploadLocked(texture, picture) : uploadAsGiven(texture, picture);
  if (!opaque) {
    logProblem("cannot upload texture pixels");
    SDL_DestroyTexture(texture);
    return std::nullopt;
  }
  return MadePicture{texture, *opaque};
}

std::optional<MadePicture> makeWaitingPicture(SDL_Renderer* renderer, bool software, int width, int height,
                                              const Image& picture) {
  if (picture.width != width || picture.height != height || picture.rgba.size() != picture.byteCount()) {
    logf("renderer: a picture of %d x %d read again for its texture came as %d x %d; drawing nothing", width, height,
         picture.width, picture.height);
    return std::nullopt;
  }
  return makePictureTexture(renderer, software, picture);
}

// A picture larger than the renderer's textures can be is refused at
// once, as SDL would refuse it when its texture is made.
bool SdlRenderer::acceptsSize(int width, int height) const {
  if ((largestTexture_.x > 0 && width > largestTexture_.x) || (largestTexture_.y > 0 && height > largestTexture_.y)) {
    logf("renderer: refusing a texture of %d x %d, larger than the renderer's %d x %d", width, height,
         largestTexture_.x, largestTexture_.y);
    return false;
  }
  return true;
}

std::unique_ptr<Texture> SdlRenderer::createTexture(Image image) {
  if (image.empty() || image.rgba.size() != image.byteCount()) {
    log("renderer: refusing a texture from an empty or inconsistent image");
    return nullptr;
  }
  if (!acceptsSize(image.width, image.height)) return nullptr;
  const std::optional<MadePicture> made = makePictureTexture(renderer_, software_, image);
  if (!made) return nullptr;
  return std::make_unique<SdlTexture>(made->texture, image.width, image.height, false, made->opaque);
}

std::unique_ptr<Texture> SdlRenderer::createTextureWhenDrawn(int width, int height, PictureSource source) {
  if (width <= 0 || height <= 0) {
    logf("renderer: refusing a texture of %d x %d", width, height);
    return nullptr;
  }
  if (!acceptsSize(width, height)) return nullptr;
  return std::make_unique<SdlTexture>(renderer_, software_, width, height, std::move(source));
}

std::unique_ptr<Texture> SdlRenderer::createTarget(int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    logf("renderer: refusing a render target of %d x %d", pixelWidth, pixelHeight);
    return nullptr;
  }
  SDL_Texture* texture = createSdlTexture(renderer_, SDL_TEXTUREACCESS_TARGET, pixelWidth, pixelHeight);
  if (texture == nullptr) return nullptr;
  sendPending();
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderTarget(renderer_, previous);
  // Making a target removes the clip, as switching targets does; later
  // batches record that they are drawn unclipped.
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_.reset();
  return std::make_unique<SdlTexture>(texture, pixelWidth, pixelHeight, true);
}

void SdlRenderer::setTarget(Texture* target) {
  sendPending();
  sendScreenDrawings();
  if (frameStarts_ && target != nullptr) frameStarts_->stop();
  if (SDL_SetRenderTarget(renderer_, sdlTextureOf(target)) != 0) {
    logProblem("cannot switch the render target");
  } else {
    target_ = target;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_.reset();
}

Size SdlRenderer::targetSize() const {
  const SDL_Rect bounds = targetBounds(renderer_);
  return {static_cast<float>(bounds.w), static_cast<float>(bounds.h)};
}

void SdlRenderer::clear(Color4B colour) {
  sendPending();
  SdlDrawing clearing;
  clearing.clears = true;
  clearing.clearColour = colour;
  send(clearing);
}

void SdlRenderer::setClip(std::optional<Rect> pixelRect) {
  sendPending();
  clip_.reset();
  if (pixelRect) clip_ = toPixelRect(*pixelRect);
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
}

bool SdlRenderer::continuesBatch(const Texture* texture, BlendMode blend) const {
  return pending_.indices.empty() || (pending_.texture == texture && pending_.blend == blend);
}

void SdlRenderer::submit(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                         std::span<const int> indices) {
  if (!indicesAreValid(indices, vertices.size())) {
    logf("renderer: dropped a submission with %zu indices over %zu vertices (not whole triangles or out of range)",
         indices.size(), vertices.size());
    return;
  }
  if (indices.empty()) return;
  if (stretches_ && !clip_) {
    const StretchCache::Copy copy = stretches_->copyFor(texture, vertices, indices, [this] { sendPending(); });
    if (copy.texture != nullptr) {
      queueCopy(copy, blend, vertices);
      return;
    }
  }
  const auto* sdlTexture = static_cast<const SdlTexture*>(texture);
  // A picture SDL refused (logged when its texture was to be made) draws nothing.
  if (sdlTexture != nullptr && sdlTexture->sdlTexture() == nullptr) return;
  if (sdlTexture != nullptr && sdlTexture->isOpaque() && isPlainRectangle(vertices, indices)) {
    blend = plainestBlend(blend, true, vertices[0].color);
  }
  const int pieces = software_ && texture != nullptr ? softwarePiecesPerEdge(vertices, indices, texture->pixelWidth(),
                                                                             texture->pixelHeight())
                                                     : 1;
  if (pieces > 1) {
    cutTriangles(vertices, indices, pieces, cutVertices_, cutIndices_);
    queue(texture, blend, cutVertices_, cutIndices_);
    return;
  }
  queue(texture, blend, vertices, indices);
}

// A copy is shown at 1:1 on the whole pixels where it was made: SDL's
// software renderer truncates the quad's corner, an accelerated one puts
// the copy's corner at the quad's rounded down (stretch_cache.hpp). A
// plain copy shows all of it; blending shows only the visible bands, and
// those of opaque tiles shown untinted are plain copies. On the software
// renderer a plain copy keeps the quad's own corners, and band texture
// coordinates lie a quarter pixel inside each band's first texel, so that
// SDL's truncation finds it; an accelerated renderer samples texel centres.
void SdlRenderer::queueCopy(const StretchCache::Copy& copy, BlendMode blend, std::span<const Vertex> quad) {
  static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
  const Color4B colour = quad[0].color;
  const auto width = static_cast<float>(copy.texture->pixelWidth());
  const auto height = static_cast<float>(copy.texture->pixelHeight());
  const float left = software_ ? std::trunc(quad[0].position.x) : std::floor(quad[0].position.x);
  const float top = software_ ? std::trunc(quad[0].position.y) : std::floor(quad[0].position.y);
  if (blend == BlendMode::None) {
    const Box place = software_ ? Box{quad[0].position.x, quad[0].position.y, quad[2].position.x, quad[2].position.y}
                                : Box{left, top, left + width, top + height};
    queue(copy.texture, blend, boxQuad(place, {0, 0, 1, 1}, colour), kQuad);
    return;
  }
  const float inset = software_ ? 0.25f : 0.0f;
  // The bands of a copy never overlap, so their order is free: the plain
  // copies go out together and the blended bands after them, two batches
  // instead of one a band.
  for (const bool plain : {true, false}) {
    for (const StretchCache::Band& visible : copy.visibleBands) {
      const BlendMode bandBlend = plainestBlend(blend, visible.opaque, colour);
      if ((bandBlend == BlendMode::None) != plain) continue;
      const SDL_Rect& band = visible.area;
      const float x0 = left + static_cast<float>(band.x);
      const float y0 = top + static_cast<float>(band.y);
      const Box place{x0, y0, x0 + static_cast<float>(band.w), y0 + static_cast<float>(band.h)};
      const Box uv{(static_cast<float>(band.x) + inset) / width, (static_cast<float>(band.y) + inset) / height,
                   std::min(1.0f, (static_cast<float>(band.x + band.w) + inset) / width),
                   std::min(1.0f, (static_cast<float>(band.y + band.h) + inset) / height)};
      queue(copy.texture, bandBlend, boxQuad(place, uv, colour), kQuad);
    }
  }
}

void SdlRenderer::queue(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                        std::span<const int> indices) {
  if (!continuesBatch(texture, blend)) sendPending();
  pending_.texture = texture;
  pending_.blend = blend;
  const int base = static_cast<int>(pending_.vertices.size());
  for (const Vertex& v : vertices) pending_.vertices.push_back(toSdl(v));
  for (int i : indices) pending_.indices.push_back(base + i);
}

void SdlRenderer::flush() {
  sendPending();
  sendScreenDrawings();
  if (frameStarts_) frameStarts_->stop();
}

void SdlRenderer::sendPending() {
  if (!pending_.indices.empty()) {
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(pending_.indices.size() / 3);
    pending_.clip = clip_;
    send(pending_);
  }
  pending_.vertices.clear();
  pending_.indices.clear();
}

// Drawings on the screen wait until the screen is left, read or shown
// (sendScreenDrawings); the others go straight to SDL.
void SdlRenderer::send(const SdlDrawing& drawing) {
  if (target_ != nullptr) {
    drawOn(renderer_, drawing, stats_);
    return;
  }
  if (screenCount_ == screenDrawings_.size()) screenDrawings_.emplace_back();
  screenDrawings_[screenCount_++] = drawing;
}

// Those a later drawing overwrites whole are dropped; the rest go through
// the frame start cache, each under its own clip, and the clip of now is
// set again. The plain way drops none and sends each straight to SDL.
void SdlRenderer::sendScreenDrawings() {
  if (screenCount_ == 0) return;
  const std::size_t kept =
      plainRenderer() ? screenCount_ : dropCoveredDrawings(screenDrawings_, screenCount_, targetBounds(renderer_));
  for (std::size_t i = kept; i < screenCount_; ++i) {
    --stats_.drawCalls;
    stats_.triangles -= static_cast<int>(screenDrawings_[i].indices.size() / 3);
  }
  for (std::size_t i = 0; i < kept; ++i) {
    const SdlDrawing& drawing = screenDrawings_[i];
    SDL_RenderSetClipRect(renderer_, drawing.clip ? &*drawing.clip : nullptr);
    if (frameStarts_) {
      frameStarts_->draw(drawing, std::span<const SdlDrawing>(screenDrawings_).subspan(i + 1, kept - i - 1));
    } else {
      drawOn(renderer_, drawing, stats_);
    }
  }
  screenCount_ = 0;
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
}

Image SdlRenderer::readPixels() {
  flush();
  const Size size = targetSize();
  Image image;
  image.width = static_cast<int>(size.width);
  image.height = static_cast<int>(size.height);
  image.rgba.resize(image.byteCount());
  if (image.empty() ||
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
    logProblem("cannot read pixels");
    return {};
  }
  unpremultiply(image);
  return image;
}

void SdlRenderer::present() {
  sendPending();
  sendScreenDrawings();
  if (frameStarts_) frameStarts_->endFrame();
  SDL_RenderPresent(renderer_);
  ++presents_;
  if (stretches_) stretches_->endFrame();
}

}  // namespace engine
