#include "necklace/level_photo.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <system_error>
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
#include "necklace/level_photo_thumbnail.hpp"
#include "shell/resource_names.hpp"

namespace gem {
namespace {

// What a worker reads for one level.
struct PhotoFiles {
  std::filesystem::path photo;
  std::filesystem::path thumbnail;
  float thumbnailScale = 1.0f;  // for writing the thumbnail again
};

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

// The thumbnail counts when it is there and not older than the photo: one
// left from an earlier photo, or written by a game that did not know the
// photo had changed, is passed over.
bool thumbnailIsCurrent(const std::filesystem::path& photo, const std::filesystem::path& thumbnail) {
  std::error_code error;
  const auto photoTime = std::filesystem::last_write_time(photo, error);
  if (error) return false;
  const auto thumbnailTime = std::filesystem::last_write_time(thumbnail, error);
  return !error && thumbnailTime >= photoTime;
}

// A thumbnail keeps the photo's proportions: its sides, rounded each on its
// own, agree with the photo's to within two of its pixels.
bool fitsPhoto(int width, int height, const engine::ImageSizeResult& photo) {
  if (width > photo.width || height > photo.height) return false;
  const float scale = static_cast<float>(photo.width) / static_cast<float>(width);
  return std::abs(static_cast<float>(height) * scale - static_cast<float>(photo.height)) <= 2.0f * scale;
}

// The thumbnail in the photo's place; false, with the reason unless the
// photo itself is unreadable (its own decoding then says why), when it
// cannot stand for the photo.
bool readThumbnail(Level_Photo_Reader::Photo& photo, const std::filesystem::path& thumbnail,
                   engine::ByteBudget* budget) {
  const engine::ImageSizeResult size = engine::readImageSize(photo.file);
  if (!size.ok()) return false;
  engine::TrimmedLoadResult loaded = engine::loadTrimmedImageFile(thumbnail, budget);
  if (!loaded.ok()) {
    photo.thumbnailError = std::move(loaded.error);
    return false;
  }
  if (!fitsPhoto(loaded.width, loaded.height, size)) {
    photo.thumbnailError = "its " + std::to_string(loaded.width) + " x " + std::to_string(loaded.height) +
                           " pixels do not fit the photo's " + std::to_string(size.width) + " x " +
                           std::to_string(size.height);
    return false;
  }
  photo.width = size.width;
  photo.height = size.height;
  photo.pixelScale = static_cast<float>(size.width) / static_cast<float>(loaded.width);
  photo.trimmed = std::move(loaded.trimmed);
  return true;
}

// The thumbnail written again from the decoded photo as it is kept (each of
// its pixels photo.pixelScale of the photo's), unless a newer photo has been
// saved since it was read.
void rewriteThumbnail(Level_Photo_Reader::Photo& photo, const engine::Image& decoded, const PhotoFiles& files,
                      std::filesystem::file_time_type photoTime) {
  std::error_code error;
  if (std::filesystem::last_write_time(photo.file, error) != photoTime || error) return;
  const engine::FileWriteResult written =
      Write_Level_Photo_Thumbnail(decoded, files.thumbnailScale * photo.pixelScale, files.thumbnail);
  if (!written.ok) photo.rewriteError = written.error;
}

// On a worker of the pool: touches nothing but the files and what it returns.
Level_Photo_Reader::Photo readPhoto(const PhotoFiles& files, engine::ByteBudget* budget) {
  Level_Photo_Reader::Photo photo;
  photo.file = files.photo;
  photo.exists = engine::FileSystem::exists(files.photo);
  if (!photo.exists) return photo;
  const bool thumbnails = !engine::plainRenderer();
  if (thumbnails && thumbnailIsCurrent(files.photo, files.thumbnail) && readThumbnail(photo, files.thumbnail, budget)) {
    return photo;
  }
  std::error_code error;
  const auto photoTime = std::filesystem::last_write_time(files.photo, error);
  engine::ImageLoadResult loaded = engine::loadImageFile(files.photo, budget);
  if (!loaded.ok()) {
    photo.error = std::move(loaded.error);
    return photo;
  }
  photo.width = loaded.image->width;
  photo.height = loaded.image->height;
  const bool halved = worthHalving(*loaded.image);
  photo.pixelScale = halved ? 2.0f : 1.0f;
  engine::Image kept = halved ? engine::halvedImage(*loaded.image) : std::move(*loaded.image);
  if (thumbnails && !error) rewriteThumbnail(photo, kept, files, photoTime);
  photo.trimmed = keptPhoto(std::move(kept));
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
  const float thumbnailScale = Level_Photo_Thumbnail_Scale(context);
  for (int level = 1; level <= lastLevel; ++level) {
    const auto index = static_cast<std::size_t>(level - 1);
    PhotoFiles files{Level_Photo_Path(context, level), Level_Photo_Thumbnail_Path(context, level), thumbnailScale};
    if (!engine::FileSystem::exists(files.photo)) continue;
    reading_[index] = workers.submit([files, budget] { return readPhoto(files, budget); },
                                     [this, index](Photo photo) { photos_[index] = std::move(photo); });
  }
}

// A thumbnail that cannot be read is named; thumbnails that cannot be
// written (a full disk, a folder made read-only) once for the whole screen.
void Level_Photo_Reader::logThumbnailTrouble(int level, const Photo& photo) {
  if (!photo.thumbnailError.empty()) {
    engine::logf("level screen: thumbnail of level %d passed over, reading its photo: %s", level,
                 photo.thumbnailError.c_str());
  }
  if (!photo.rewriteError.empty() && !std::exchange(rewriteFailureLogged_, true)) {
    engine::logf("level screen: thumbnail of level %d not written again, the next screen reads its photo too: %s",
                 level, photo.rewriteError.c_str());
  }
}

std::optional<engine::TextureFrame> Level_Photo_Reader::take(int level) {
  if (level < 1 || level > static_cast<int>(photos_.size())) return std::nullopt;
  const auto index = static_cast<std::size_t>(level - 1);
  reading_[index].finish();
  const Photo photo = std::exchange(photos_[index], Photo{});
  if (!photo.exists) return std::nullopt;
  logThumbnailTrouble(level, photo);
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
                              photo.file.filename().string(), photo.pixelScale};
}

}  // namespace gem
