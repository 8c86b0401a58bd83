#include "engine/render/frame_start_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/covered_drawings.hpp"
#include "engine/render/drawn_area.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "engine/render/sdl_texture.hpp"
#include "engine/services/log.hpp"

namespace engine {
namespace {

// Sections: drawing and comparing one drawing, then the cache.

SDL_BlendMode sdlBlendOf(BlendMode blend) {
  switch (blend) {
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    // The software renderer refuses custom blend modes; ADD is exactly
    // "source colour times source alpha, added to the target".
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
  }
  return SDL_BLENDMODE_BLEND;
}

bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

bool sameVertices(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(SDL_Vertex)) == 0);
}

// The pixels `drawing` covers on a target whose whole is `target`.
double coveredPixels(const SdlDrawing& drawing, const SDL_Rect& target) {
  if (drawing.clears) return static_cast<double>(target.w) * target.h;
  SDL_Rect bounds = target;
  if (drawing.clip && SDL_IntersectRect(&target, &*drawing.clip, &bounds) == SDL_FALSE) return 0.0;
  return drawnArea(drawing.vertices, drawing.indices, bounds);
}

std::uint64_t serialOf(const Texture* texture) {
  return texture != nullptr ? static_cast<const SdlTexture*>(texture)->serial() : 0;
}

void setClip(SDL_Renderer* renderer, const std::optional<SDL_Rect>& clip) {
  SDL_RenderSetClipRect(renderer, clip ? &*clip : nullptr);
}

// Puts the renderer's clip back when it goes out of scope.
class ClipKeeper {
 public:
  explicit ClipKeeper(SDL_Renderer* renderer) : renderer_(renderer) {
    if (SDL_RenderIsClipEnabled(renderer) == SDL_TRUE) {
      SDL_Rect rect{};
      SDL_RenderGetClipRect(renderer, &rect);
      clip_ = rect;
    }
  }
  ~ClipKeeper() { setClip(renderer_, clip_); }
  ClipKeeper(const ClipKeeper&) = delete;
  ClipKeeper& operator=(const ClipKeeper&) = delete;

 private:
  SDL_Renderer* renderer_;
  std::optional<SDL_Rect> clip_;
};

constexpr double kScreensWorthKeeping = 1.5;

}  // namespace

SDL_Rect targetBounds(SDL_Renderer* renderer) {
  int width = 0;
  int height = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
    SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
  } else {
    SDL_GetRendererOutputSize(renderer, &width, &height);
  }
  return {0, 0, width, height};
}

void drawOn(SDL_Renderer* renderer, const SdlDrawing& drawing, RenderStats& stats) {
  stats.pixelsDrawn += coveredPixels(drawing, targetBounds(renderer));
  if (drawing.clears) {
    const Color4B c = drawing.clearColour;
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
    return;
  }
  SDL_Texture* texture = sdlTextureOf(drawing.texture);
  const SDL_BlendMode mode = sdlBlendOf(drawing.blend);
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, mode);
  } else {
    SDL_SetRenderDrawBlendMode(renderer, mode);
  }
  if (SDL_RenderGeometry(renderer, texture, drawing.vertices.data(), static_cast<int>(drawing.vertices.size()),
                         drawing.indices.data(), static_cast<int>(drawing.indices.size())) != 0) {
    logf("renderer: cannot draw triangles: %s", SDL_GetError());
  }
}

FrameStartCache::FrameStartCache(SDL_Renderer* renderer, RenderStats& stats, Uint32 pictureFormat)
    : renderer_(renderer), stats_(stats), pictureFormat_(pictureFormat) {}

FrameStartCache::~FrameStartCache() {
  if (picture_ != nullptr) SDL_DestroyTexture(picture_);
}

void FrameStartCache::draw(const SdlDrawing& drawing, std::span<const SdlDrawing> later) {
  if (!started_) {
    started_ = true;
    SDL_GetRendererOutputSize(renderer_, &screenWidth_, &screenHeight_);
    reused_ = 0;
    comparing_ = drawing.clears;
    repeating_ = comparing_;
    if (!pictureFitsScreen()) keptCount_ = 0;
    holding_ = comparing_ && keptCount_ > 0;
  }
  if (!comparing_) {
    drawOn(renderer_, drawing, stats_);
    return;
  }
  const std::size_t index = nowCount_;
  const std::uint64_t serial = serialOf(drawing.texture);
  const bool repeats = repeating_ && repeatsPrevious(index, drawing, serial);
  const bool firstChange = repeating_ && !repeats;
  if (firstChange) {
    repeating_ = false;
    changeAt_ = index;
  }
  record(drawing, serial);
  if (holding_) {
    if (repeatsKept(index, drawing, serial)) {
      if (index + 1 == keptCount_) showKept(later);
      return;
    }
    drawHeld(index);
    keptCount_ = 0;
  }
  // Decided here, before the first changed drawing, while the screen
  // holds exactly the drawings that repeated (unless they are held).
  if (firstChange) firstChangeAt(index);
  drawOn(renderer_, drawing, stats_);
}

void FrameStartCache::stop() {
  if (comparing_) finishComparing();
  comparing_ = false;
}

void FrameStartCache::endFrame() {
  if (comparing_) finishComparing();
  if (nowCount_ > 0) {
    recentChanges_[recentNext_] = changeAt_;
    recentNext_ = (recentNext_ + 1) % kSteadyFrames;
  }
  std::swap(now_, before_);
  beforeCount_ = nowCount_;
  nowCount_ = 0;
  changeAt_ = 0;
  started_ = comparing_ = repeating_ = shownKept_ = false;
}

// Draws what is held; a frame that repeated the previous one so far may
// keep the screen as it stands.
void FrameStartCache::finishComparing() {
  if (holding_) drawHeld(nowCount_);
  if (repeating_) {
    repeating_ = false;
    changeAt_ = nowCount_;
    firstChangeAt(nowCount_);
  }
}

bool FrameStartCache::same(const Recorded& recorded, const SdlDrawing& drawing, std::uint64_t serial) {
  const SdlDrawing& r = recorded.drawing;
  if (r.clears || drawing.clears) return r.clears == drawing.clears && r.clearColour == drawing.clearColour;
  return !recorded.mayChange && recorded.serial == serial && r.blend == drawing.blend &&
         sameClip(r.clip, drawing.clip) && r.indices == drawing.indices && sameVertices(r.vertices, drawing.vertices);
}

bool FrameStartCache::repeatsPrevious(std::size_t index, const SdlDrawing& drawing, std::uint64_t serial) const {
  return index < beforeCount_ && same(before_[index], drawing, serial);
}

bool FrameStartCache::repeatsKept(std::size_t index, const SdlDrawing& drawing, std::uint64_t serial) const {
  return index < keptCount_ && same(kept_[index], drawing, serial);
}

void FrameStartCache::record(const SdlDrawing& drawing, std::uint64_t serial) {
  if (nowCount_ == now_.size()) now_.emplace_back();
  Recorded& recorded = now_[nowCount_++];
  recorded.drawing = drawing;
  recorded.serial = serial;
  recorded.mayChange = drawing.texture != nullptr && static_cast<const SdlTexture*>(drawing.texture)->isTarget();
}

// The held drawings [0, count), each under its own clip.
void FrameStartCache::drawHeld(std::size_t count) {
  const ClipKeeper clip(renderer_);
  for (std::size_t i = 0; i < count; ++i) {
    setClip(renderer_, now_[i].drawing.clip);
    drawOn(renderer_, now_[i].drawing, stats_);
  }
  holding_ = false;
}

// Rows that `later` drawings of the frame copy over whole from edge to edge
// (the panel art below the decoration screen's page) are left out, unless
// this frame may keep a longer start, which is read back from the screen
// before those drawings.
void FrameStartCache::showKept(std::span<const SdlDrawing> later) {
  const ClipKeeper clip(renderer_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  const std::vector<RowSpan> covered = mayGrow() ? std::vector<RowSpan>{} : rowsOverwrittenWhole(later, screenWidth_);
  int top = 0;
  for (const RowSpan& rows : covered) {
    showRows(top, std::min(rows.top, screenHeight_));
    top = std::max(top, rows.bottom);
  }
  showRows(top, screenHeight_);
  holding_ = false;
  shownKept_ = true;
  const auto keptEnd = kept_.begin() + static_cast<std::ptrdiff_t>(keptCount_);
  reused_ = static_cast<std::size_t>(
      std::count_if(kept_.begin(), keptEnd, [](const Recorded& kept) { return !kept.drawing.clears; }));
}

void FrameStartCache::showRows(int top, int bottom) {
  if (bottom <= top) return;
  const SDL_Rect rows{0, top, screenWidth_, bottom - top};
  if (SDL_RenderCopy(renderer_, picture_, &rows, &rows) != 0) {
    logf("renderer: cannot show the kept start of the frame: %s", SDL_GetError());
  }
  stats_.pixelsDrawn += static_cast<double>(rows.w) * rows.h;
}

// Whether this frame may keep a longer start than the kept one: the last
// frames all changed after it.
bool FrameStartCache::mayGrow() const {
  return std::all_of(recentChanges_.begin(), recentChanges_.end(),
                     [this](std::size_t change) { return change > keptCount_; });
}

// The screen holds this frame's drawings [0, index) and drawing `index`
// is the first that differs from the previous frame (or there is none).
void FrameStartCache::firstChangeAt(std::size_t index) {
  const bool grows = keptCount_ > 0 && shownKept_ && index > keptCount_ && mayGrow() &&
                     std::all_of(recentChanges_.begin(), recentChanges_.end(), [index](std::size_t change) {
                       return change >= index;
                     });
  if ((keptCount_ == 0 || grows) && worthKeeping(index)) keep(index);
}

bool FrameStartCache::worthKeeping(std::size_t count) const {
  const SDL_Rect screen{0, 0, screenWidth_, screenHeight_};
  double area = 0.0;
  for (std::size_t i = 0; i < count; ++i) area += coveredPixels(now_[i].drawing, screen);
  return count >= 2 && area >= kScreensWorthKeeping * screen.w * screen.h;
}

// Reads the screen into the picture (made at the screen's size when
// there is none of it) and keeps the drawings [0, count) it shows.
void FrameStartCache::keep(std::size_t count) {
  keptCount_ = 0;
  if (!pictureFitsScreen()) {
    if (picture_ != nullptr) SDL_DestroyTexture(picture_);
    pictureWidth_ = screenWidth_;
    pictureHeight_ = screenHeight_;
    picture_ = createSdlTexture(renderer_, SDL_TEXTUREACCESS_STREAMING, pictureWidth_, pictureHeight_, pictureFormat_);
    if (picture_ == nullptr) return;
    // Shown only whole over the whole screen, texel on pixel: sampling the
    // nearest texel gives the very pixels filtering would, and a rasteriser
    // in software copies such a quad as rows of memory instead of
    // filtering every pixel.
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(picture_, nullptr, &pixels, &pitch) != 0) return;
  const int read = SDL_RenderReadPixels(renderer_, nullptr, pictureFormat_, pixels, pitch);
  SDL_UnlockTexture(picture_);
  if (read != 0) return;
  if (kept_.size() < count) kept_.resize(count);
  std::copy(now_.begin(), now_.begin() + static_cast<std::ptrdiff_t>(count), kept_.begin());
  keptCount_ = count;
}

bool FrameStartCache::pictureFitsScreen() const {
  return picture_ != nullptr && screenWidth_ == pictureWidth_ && screenHeight_ == pictureHeight_;
}

}  // namespace engine
