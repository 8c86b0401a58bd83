#include "necklace/level_photo.hpp"

#include <memory>
#include <utility>

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/plain_renderer.hpp"
#include "engine/image/image_file.hpp"
#include "engine/image/image_reduce.hpp"
#include "engine/platform/platform.hpp"
#include "engine/services/byte_budget.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "shell/resource_names.hpp"

namespace gem {
namespace {

// A box shows a photo at about a quarter of its size, so a whole-window
// photo is kept at half size: a quarter of the pixels to copy into a texture
// and to hold. Small pictures are kept as they are.
constexpr int kHalvedFromSide = 256;

bool worthHalving(const engine::Image& photo) {
  return !engine::plainRenderer() && photo.width >= kHalvedFromSide && photo.height >= kHalvedFromSide &&
         photo.width % 2 == 0 && photo.height % 2 == 0;
}

// Trimmed of its transparent margins, or whole the plain way.
engine::TrimmedImage keptPhoto(engine::Image&& photo) {
  if (engine::plainRenderer()) return engine::untrimmed(std::move(photo));
  return engine::trimTransparentMargins(std::move(photo));
}

// On a worker of the pool: touches nothing but the file and what it returns.
Level_Photo_Reader::Photo readPhoto(const std::filesystem::path& file, engine::ByteBudget* budget) {
  Level_Photo_Reader::Photo photo;
  photo.file = file;
  photo.exists = engine::FileSystem::exists(file);
  if (!photo.exists) return photo;
  engine::ImageLoadResult loaded = engine::loadImageFile(file, budget);
  if (!loaded.ok()) {
    photo.error = std::move(loaded.error);
    return photo;
  }
  photo.width = loaded.image->width;
  photo.height = loaded.image->height;
  photo.pixelScale = worthHalving(*loaded.image) ? 2 : 1;
  photo.trimmed = keptPhoto(photo.pixelScale == 2 ? engine::halvedImage(*loaded.image) : std::move(*loaded.image));
  return photo;
}

}  // namespace

std::filesystem::path Level_Photo_Path(const engine::Context& context, int level) {
  return context.files.writablePath(resources::formatName(resources::Nacklace_Photo_Pattern, level));
}

// A level without a photo is known at once, so that a screen with few
// photos (none on a fresh installation) gives the pool little work or none.
Level_Photo_Reader::Level_Photo_Reader(const engine::Context& context, int lastLevel)
    : context_(context), photos_(static_cast<std::size_t>(lastLevel)), reading_(static_cast<std::size_t>(lastLevel)) {
  engine::WorkerPool& workers = context.director.workers();
  engine::ByteBudget* budget = &workers.memory();
  for (int level = 1; level <= lastLevel; ++level) {
    const auto index = static_cast<std::size_t>(level - 1);
    std::filesystem::path file = Level_Photo_Path(context, level);
    if (!engine::FileSystem::exists(file)) continue;
    reading_[index] = workers.submit([file, budget] { return readPhoto(file, budget); },
                                     [this, index](Photo photo) { photos_[index] = std::move(photo); });
  }
}

std::optional<engine::TextureFrame> Level_Photo_Reader::take(int level) {
  if (level < 1 || level > static_cast<int>(photos_.size())) return std::nullopt;
  const auto index = static_cast<std::size_t>(level - 1);
  reading_[index].finish();
  const Photo photo = std::exchange(photos_[index], Photo{});
  if (!photo.exists) return std::nullopt;
  if (!photo.trimmed) {
    engine::logf("level screen: photo of level %d ignored, showing its outline: %s", level, photo.error.c_str());
    return std::nullopt;
  }
  std::shared_ptr<const engine::Texture> texture = context_.platform.renderer().createTexture(photo.trimmed->image);
  if (!texture) {
    engine::logf("level screen: photo of level %d ignored, the renderer made no texture of it", level);
    return std::nullopt;
  }
  const engine::Size photoSize{static_cast<float>(photo.width), static_cast<float>(photo.height)};
  return engine::TextureFrame{std::move(texture), photoSize,
                              engine::trimmedPictureFrame(*photo.trimmed, photo.height, photo.pixelScale), false,
                              photo.file.filename().string(), static_cast<float>(photo.pixelScale)};
}

}  // namespace gem
