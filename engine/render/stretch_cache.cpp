#include "engine/render/stretch_cache.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/sdl_renderer.hpp"
#include "engine/services/log.hpp"

namespace engine {
namespace {

// Smaller stretches cost less than keeping their copies.
constexpr int kSmallestCopiedPixels = 64 * 64;
constexpr int kTile = 16;
// The visible bands read alpha as the top byte of a pixel word.
static_assert(SDL_PIXELORDER(kPixelFormat) == SDL_PACKEDORDER_ARGB && SDL_BITSPERPIXEL(kPixelFormat) == 32);

}  // namespace

bool isPlainRectangle(std::span<const Vertex> v, std::span<const int> indices) {
  static constexpr std::array<int, 6> kOrder{0, 1, 2, 0, 2, 3};
  if (v.size() != 4 || indices.size() != 6 || !std::equal(indices.begin(), indices.end(), kOrder.begin())) {
    return false;
  }
  const bool square = v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
                      v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x &&
                      v[0].position.x < v[1].position.x && v[0].position.y < v[3].position.y;
  const bool uvBox = v[0].uv.y == v[1].uv.y && v[2].uv.y == v[3].uv.y && v[0].uv.x == v[3].uv.x &&
                     v[1].uv.x == v[2].uv.x && v[0].uv.x < v[1].uv.x && v[0].uv.y < v[3].uv.y;
  const bool oneColour = v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color;
  return square && uvBox && oneColour;
}

StretchCache::Copy StretchCache::copyFor(const Texture* texture, std::span<const Vertex> vertices,
                                         std::span<const int> indices, const std::function<void()>& beforeDrawing) {
  const auto* source = static_cast<const SdlTexture*>(texture);
  if (source == nullptr || source->isTarget() || !isPlainRectangle(vertices, indices)) return {};
  // The size SDL gives the quad on the screen, and the size it shows of
  // the picture.
  const float quadWidth = vertices[1].position.x - vertices[0].position.x;
  const float quadHeight = vertices[3].position.y - vertices[0].position.y;
  const float shownWidth = (vertices[1].uv.x - vertices[0].uv.x) * static_cast<float>(source->pixelWidth());
  const float shownHeight = (vertices[3].uv.y - vertices[0].uv.y) * static_cast<float>(source->pixelHeight());
  const bool stretched = std::abs(shownWidth - std::trunc(quadWidth)) > 1.0f ||
                         std::abs(shownHeight - std::trunc(quadHeight)) > 1.0f;
  const int width = copySpan(vertices[0].position.x, vertices[1].position.x);
  const int height = copySpan(vertices[0].position.y, vertices[3].position.y);
  if (!stretched || width * height < kSmallestCopiedPixels) return {};
  // An accelerated renderer reads an enlarged picture texel by texel as it
  // is; a copy would only hold more pixels than the picture (a popup shown
  // twice its size would take a copy four times its own).
  if (!software_ && static_cast<float>(width) * static_cast<float>(height) >= shownWidth * shownHeight) return {};
  if (!software_ && edgeThroughPixelCentres(vertices)) return {};

  const Vec2 corner = vertices[0].position;
  const Vec2 offset = software_ ? Vec2{} : Vec2{corner.x - std::floor(corner.x), corner.y - std::floor(corner.y)};
  const Key key{source->serial(), vertices[0].uv.x, vertices[0].uv.y, vertices[2].uv.x, vertices[2].uv.y,
                width, height, offset.x, offset.y};
  auto [found, isNew] = entries_.try_emplace(key);
  Entry& entry = found->second;
  if (!isNew && !entry.copy && entry.lastFrame + 1 == frame_) {
    beforeDrawing();
    entry.copy = makeCopy(*source, vertices, width, height, entry.visibleBands);
  }
  entry.lastFrame = frame_;
  return {entry.copy.get(), entry.visibleBands};
}

// Whether a pixel whose centre lies on an edge is covered is the
// rasteriser's tie-break, which SDL's render targets (drawn upside down on
// OpenGL) decide the other way for one of the edges: a copy of such a quad
// would gain or lose a row of pixels.
bool StretchCache::edgeThroughPixelCentres(std::span<const Vertex> quad) {
  const auto onCentre = [](float edge) { return edge - std::floor(edge) == 0.5f; };
  return onCentre(quad[0].position.x) || onCentre(quad[1].position.x) || onCentre(quad[0].position.y) ||
         onCentre(quad[3].position.y);
}

int StretchCache::copySpan(float from, float to) const {
  return software_ ? static_cast<int>(to - from) : static_cast<int>(std::ceil(to) - std::floor(from));
}

// Per row of tiles, each run of tiles with a pixel of non-zero alpha, as
// one rectangle, opaque runs apart from the rest; read from the copy while
// it is the target.
std::vector<StretchCache::Band> StretchCache::visibleBandsOfTarget(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (SDL_RenderReadPixels(renderer_, nullptr, kPixelFormat, pixels.data(), width * 4) != 0) {
    return {{{0, 0, width, height}, false}};
  }
  enum class Tile { Empty, Translucent, Opaque };
  const auto tileAt = [&](int tileX, int tileY) {
    bool anyVisible = false;
    bool allOpaque = true;
    for (int y = tileY; y < std::min(height, tileY + kTile); ++y) {
      const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
      for (int x = tileX; x < std::min(width, tileX + kTile); ++x) {
        const std::uint32_t alpha = row[x] >> 24;
        anyVisible = anyVisible || alpha != 0;
        allOpaque = allOpaque && alpha == 255;
      }
    }
    return allOpaque ? Tile::Opaque : anyVisible ? Tile::Translucent : Tile::Empty;
  };
  std::vector<Band> bands;
  for (int tileY = 0; tileY < height; tileY += kTile) {
    const int bandHeight = std::min(kTile, height - tileY);
    for (int tileX = 0; tileX < width; tileX += kTile) {
      const Tile tile = tileAt(tileX, tileY);
      if (tile == Tile::Empty) continue;
      const bool opaque = tile == Tile::Opaque;
      const int right = std::min(width, tileX + kTile);
      Band* last = bands.empty() ? nullptr : &bands.back();
      if (last != nullptr && last->area.y == tileY && last->area.x + last->area.w == tileX && last->opaque == opaque) {
        last->area.w = right - last->area.x;
      } else {
        bands.push_back({{tileX, tileY, right - tileX, bandHeight}, opaque});
      }
    }
  }
  return bands;
}

// SDL stretches the quad, nothing blended or tinted, into a target of
// exactly its size: the quad moves by whole pixels to the target's corner,
// which changes neither its size nor the part of the picture it shows.
std::unique_ptr<SdlTexture> StretchCache::makeCopy(const SdlTexture& source, std::span<const Vertex> vertices,
                                                   int width, int height, std::vector<Band>& visibleBands) {
  SDL_Texture* copy = createSdlTexture(renderer_, SDL_TEXTUREACCESS_TARGET, width, height);
  if (copy == nullptr) return nullptr;
  // An accelerated renderer shows the copy texel on pixel, where the
  // nearest texel is what filtering gives, and a rasteriser in software
  // then copies rows instead of filtering every pixel. The software
  // renderer may show a plain copy a pixel larger or smaller, which
  // filtering must smooth.
  if (!software_) SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
  const float left = std::floor(vertices[0].position.x);
  const float top = std::floor(vertices[0].position.y);
  std::array<SDL_Vertex, 4> corners{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vertex& v = vertices[i];
    corners[i] = {{v.position.x - left, v.position.y - top}, {255, 255, 255, 255}, {v.uv.x, v.uv.y}};
  }
  static constexpr std::array<int, 6> kOrder{0, 1, 2, 0, 2, 3};
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, copy);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(source.sdlTexture(), SDL_BLENDMODE_NONE);
  const int drawn = SDL_RenderGeometry(renderer_, source.sdlTexture(), corners.data(), 4, kOrder.data(), 6);
  if (drawn == 0) visibleBands = visibleBandsOfTarget(width, height);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (drawn != 0) {
    logf("renderer: cannot stretch a copy: %s", SDL_GetError());
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  // Not drawn into again: its pixels stay as made.
  return std::make_unique<SdlTexture>(copy, width, height, false);
}

std::size_t StretchCache::copies() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return entry.second.copy != nullptr; }));
}

void StretchCache::endFrame() {
  std::erase_if(entries_, [this](const auto& entry) { return entry.second.lastFrame < frame_; });
  ++frame_;
}

}  // namespace engine
