/*
 * Loads pictures by name, trims them, uploads them as textures and keeps the resulting frames for
 * reuse. get answers from the map or calls load, which goes through resolver, decoder, trimming
 * and renderer; a failure at any of these stages ends in missingPicture. Frames are handed out as
 * copies that share the texture, so the shared_ptr count tells removeUnused whether anyone outside
 * still uses it.
 */
#include "engine/platform/texture_cache.hpp"

#include <utility>

#include "engine/platform/image_file.hpp"
#include "engine/platform/image_trim.hpp"
#include "engine/services/log.hpp"

namespace engine {
namespace {

constexpr int kCheckerSize = 32;
constexpr int kCheckerCell = 8;

Image magentaChecker() {
  Image image{kCheckerSize, kCheckerSize, {}};
  image.rgba.reserve(static_cast<std::size_t>(kCheckerSize) * kCheckerSize * 4);
  for (int y = 0; y < kCheckerSize; ++y) {
    for (int x = 0; x < kCheckerSize; ++x) {
      // Cells alternate in both directions: pixel (8, 0) has cell sum 1 and is black, while (8, 8)
      // has sum 2 and is magenta.
      const bool magenta = ((x / kCheckerCell) + (y / kCheckerCell)) % 2 == 0;
      const std::uint8_t rb = magenta ? 255 : 0;
      image.rgba.insert(image.rgba.end(), {rb, 0, rb, 255});
    }
  }
  return image;
}

std::size_t bytesOf(const Texture& texture) {
  return static_cast<std::size_t>(texture.pixelWidth()) * static_cast<std::size_t>(texture.pixelHeight()) * 4;
}

// Trim offsets count from the top; a sprite's content space has y up.
Rect frameInLogicalPicture(const TrimmedImage& trimmed, int logicalHeight) {
  // In a picture 100 high with 10 rows trimmed from the top and 60 visible, the frame's bottom
  // edge is at 30.
  const int bottom = logicalHeight - trimmed.top - trimmed.visibleHeight;
  return Rect(static_cast<float>(trimmed.left), static_cast<float>(bottom),
              static_cast<float>(trimmed.visibleWidth), static_cast<float>(trimmed.visibleHeight));
}

}  // namespace

TextureCache::TextureCache(Renderer& renderer, Resolver resolver, LogSink log)
    : renderer_(renderer), resolver_(std::move(resolver)), log_(std::move(log)) {
  if (!log_) log_ = [](const std::string& line) { engine::log(line); };
}

TextureCache::Resolver TextureCache::searchFolders(std::vector<std::filesystem::path> folders) {
  // The folder list moves into the returned function, which therefore does not depend on any
  // cache. Earlier folders win when several hold the same name.
  return [folders = std::move(folders)](std::string_view name) -> std::optional<std::filesystem::path> {
    for (const auto& folder : folders) {
      std::filesystem::path candidate = folder / name;
      // With an error code, a folder that cannot be read counts as having no such file instead of
      // throwing.
      std::error_code ignored;
      if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
    }
    return std::nullopt;
  };
}

TextureFrame TextureCache::get(std::string_view name) {
  // The map's std::less<> allows a lookup by string_view without building a string.
  if (auto found = entries_.find(name); found != entries_.end()) return found->second;
  TextureFrame frame = load(name);
  frame.name = std::string(name);
  // Failed loads are stored too, so a missing picture is neither searched for nor logged again on
  // each request.
  entries_.emplace(std::string(name), frame);
  return frame;
}

bool TextureCache::contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }

TextureFrame TextureCache::load(std::string_view name) {
  const std::optional<std::filesystem::path> file = resolver_ ? resolver_(name) : std::nullopt;
  if (!file) return missingPicture(name, "not found in the resource folders");
  ImageLoadResult loaded = loadImageFile(*file);
  if (!loaded.ok()) return missingPicture(name, loaded.error);
  const TrimmedImage trimmed = trimTransparentMargins(*loaded.image);
  std::shared_ptr<const Texture> texture = renderer_.createTexture(trimmed.image);
  if (!texture) return missingPicture(name, "the renderer could not create its texture");
  // Taken from the untrimmed image, so that layout does not depend on how much margin was cut
  // away.
  const Size logicalSize{static_cast<float>(loaded.image->width), static_cast<float>(loaded.image->height)};
  return {std::move(texture), logicalSize, frameInLogicalPicture(trimmed, loaded.image->height), false};
}

TextureFrame TextureCache::missingPicture(std::string_view name, const std::string& reason) {
  log_("texture cache: missing picture '" + std::string(name) + "': " + reason + "; drawing a checker instead");
  // Created on the first failure and then shared by all missing pictures; if the renderer returns
  // null, the next failure tries again.
  if (!checker_) checker_ = renderer_.createTexture(magentaChecker());
  const auto size = static_cast<float>(kCheckerSize);
  return {checker_, {size, size}, Rect(0, 0, size, size), true};
}

void TextureCache::removeAll() {
  entries_.clear();
  checker_.reset();
}

void TextureCache::removeUnused() {
  // Missing pictures own no texture of their own; forgetting them costs one
  // more log line if they are asked for again.
  std::erase_if(entries_, [](const auto& entry) {
    const TextureFrame& frame = entry.second;
    // A count of 1 means that the map's own copy is the last holder.
    return frame.missing || frame.texture.use_count() == 1;
  });
  // This has to follow the erase above: entries for missing pictures hold the checker too and
  // would keep its count above 1.
  if (checker_.use_count() == 1) checker_.reset();
}

std::size_t TextureCache::textureBytes() const {
  std::size_t total = checker_ ? bytesOf(*checker_) : 0;
  for (const auto& [name, frame] : entries_) {
    // Missing entries all point to the checker, which is already counted once in the starting
    // total.
    if (!frame.missing) total += bytesOf(*frame.texture);
  }
  return total;
}

}  // namespace engine
