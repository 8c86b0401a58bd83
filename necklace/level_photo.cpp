#include "necklace/level_photo.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/app/context.hpp"
#include "engine/platform/image_file.hpp"
#include "engine/platform/image_trim.hpp"
#include "engine/platform/platform.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "shell/resource_names.hpp"

namespace gem {
namespace {

// Where the trimmed picture lies inside the whole photo, in a sprite's
// content space (origin bottom left, y up); trim offsets count from the top.
engine::Rect trimmedFrame(const engine::TrimmedImage& trimmed, int photoHeight) {
  const int bottom = photoHeight - trimmed.top - trimmed.visibleHeight;
  return {static_cast<float>(trimmed.left), static_cast<float>(bottom), static_cast<float>(trimmed.visibleWidth),
          static_cast<float>(trimmed.visibleHeight)};
}

}  // namespace

std::filesystem::path Level_Photo_Path(const engine::Context& context, int level) {
  return context.files.writablePath(resources::formatName(resources::Nacklace_Photo_Pattern, level));
}

std::optional<engine::TextureFrame> Load_Level_Photo(const engine::Context& context, int level) {
  const std::filesystem::path file = Level_Photo_Path(context, level);
  if (!engine::FileSystem::exists(file)) return std::nullopt;
  engine::ImageLoadResult loaded = engine::loadImageFile(file);
  if (!loaded.ok()) {
    engine::logf("level screen: photo of level %d ignored, showing its outline: %s", level, loaded.error.c_str());
    return std::nullopt;
  }
  const engine::Image& photo = *loaded.image;
  const engine::TrimmedImage trimmed = engine::trimTransparentMargins(photo);
  std::shared_ptr<const engine::Texture> texture = context.platform.renderer().createTexture(trimmed.image);
  if (!texture) {
    engine::logf("level screen: photo of level %d ignored, the renderer made no texture of it", level);
    return std::nullopt;
  }
  const engine::Size photoSize{static_cast<float>(photo.width), static_cast<float>(photo.height)};
  return engine::TextureFrame{std::move(texture), photoSize, trimmedFrame(trimmed, photo.height), false,
                              file.filename().string()};
}

}  // namespace gem
