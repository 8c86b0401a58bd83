#include "necklace/level_photo.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/context.hpp"
#include "engine/core/plain_renderer.hpp"
#include "engine/image/image_file.hpp"
#include "engine/image/image_reduce.hpp"
#include "engine/platform/platform.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "shell/resource_names.hpp"

namespace gem {
namespace {

// Enough to hide the decoding behind the building of the boxes, few enough
// to leave the machine to the rest of the game.
constexpr unsigned kMostWorkers = 8;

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

}  // namespace

std::filesystem::path Level_Photo_Path(const engine::Context& context, int level) {
  return context.files.writablePath(resources::formatName(resources::Nacklace_Photo_Pattern, level));
}

Level_Photo_Reader::Level_Photo_Reader(const engine::Context& context, int lastLevel) : context_(context) {
  // A level without a photo is read at once, so that a screen with few
  // photos (none on a fresh installation) starts few workers or none.
  std::size_t stored = 0;
  for (int level = 1; level <= lastLevel; ++level) {
    std::filesystem::path file = Level_Photo_Path(context, level);
    const bool exists = engine::FileSystem::exists(file);
    photos_.emplace_back(std::move(file), !exists);
    if (exists) ++stored;
  }
  const auto workers = std::min<std::size_t>(stored, std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers));
  for (std::size_t i = 0; i < workers; ++i) {
    workers_.emplace_back([this] {
      readPhotos();
      engine::releaseDecoderThreadState();
    });
  }
}

Level_Photo_Reader::~Level_Photo_Reader() {
  {
    const std::lock_guard lock(mutex_);
    next_ = photos_.size();  // workers finish the photo they hold and stop
  }
  workers_.clear();
}

void Level_Photo_Reader::readPhotos() {
  for (;;) {
    Photo* photo = nullptr;
    {
      const std::lock_guard lock(mutex_);
      do {
        if (next_ >= photos_.size()) return;
        photo = &photos_[next_++];
      } while (photo->done);
    }
    read(*photo);
  }
}

// On a worker thread: touches only `photo`, and its flag under the lock.
void Level_Photo_Reader::read(Photo& photo) {
  Photo result(photo.file);
  result.exists = engine::FileSystem::exists(photo.file);
  if (result.exists) {
    engine::ImageLoadResult loaded = engine::loadImageFile(photo.file);
    if (loaded.ok()) {
      result.width = loaded.image->width;
      result.height = loaded.image->height;
      result.pixelScale = worthHalving(*loaded.image) ? 2 : 1;
      result.trimmed =
          keptPhoto(result.pixelScale == 2 ? engine::halvedImage(*loaded.image) : std::move(*loaded.image));
    } else {
      result.error = std::move(loaded.error);
    }
  }
  result.done = true;
  {
    const std::lock_guard lock(mutex_);
    photo = std::move(result);
  }
  photoDone_.notify_all();
}

std::optional<engine::TextureFrame> Level_Photo_Reader::take(int level) {
  if (level < 1 || level > static_cast<int>(photos_.size())) return std::nullopt;
  Photo photo;
  {
    std::unique_lock lock(mutex_);
    Photo& shared = photos_[static_cast<std::size_t>(level - 1)];
    photoDone_.wait(lock, [&] { return shared.done; });
    photo = std::exchange(shared, Photo(shared.file, true));
  }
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
