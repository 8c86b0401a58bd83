/*
 * Reduces a level's photo to the size a level box draws it and stores the result as its own PNG.
 * The scale comes from the director's screen fit and is passed on as a plain number, so reducing
 * and writing need no context and can also run on the photo reader's workers.
 */
#include "necklace/level_photo_thumbnail.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/image/image_reduce.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "necklace/level_box.hpp"
#include "necklace/level_photo.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"

namespace gem {
namespace {

// A side of 3 at scale 0.1 rounds to 0 and becomes 1; at 1.5 it stays 3.
int reducedSide(int side, float scale) {
  return std::clamp(static_cast<int>(std::lround(static_cast<float>(side) * scale)), 1, side);
}

}  // namespace

std::filesystem::path Level_Photo_Thumbnail_Path(const engine::Context& context, int level) {
  return context.files.writablePath(resources::formatName(resources::Nacklace_Photo_Box_Pattern, level));
}

float Level_Photo_Thumbnail_Scale(const engine::Context& context) {
  const engine::DesignFit fit = context.director.screenFit();
  const float across = Max_ScaleX * fit.pixels.width / fit.design.width;
  const float down = Max_ScaleY * fit.pixels.height / fit.design.height;
  // One scale for both sides keeps the proportions the reader checks; the larger one leaves enough
  // pixels for the more stretched direction.
  return kLevelBoxScale * kLevelBoxPhotoScale * std::max(across, down);
}

// Halving (exact 2 x 2 averages, in integers) while the thumbnail is at most
// half as large leaves the general reduction a small part of the pixels.
engine::Image Level_Photo_Thumbnail(const engine::Image& photo, float scale) {
  // 640 x 960 at 0.2 becomes 320 x 480 at 0.4, then 160 x 240 at 0.8, and is finally reduced to
  // 128 x 192.
  if (scale <= 0.5f && photo.width % 2 == 0 && photo.height % 2 == 0 && !photo.empty()) {
    return Level_Photo_Thumbnail(engine::halvedImage(photo), 2.0f * scale);
  }
  return engine::reducedImage(photo, reducedSide(photo.width, scale), reducedSide(photo.height, scale));
}

// The scale belongs to the image passed in: the reader gives a halved photo with a doubled scale.
engine::FileWriteResult Write_Level_Photo_Thumbnail(const engine::Image& photo, float scale,
                                                    const std::filesystem::path& file) {
  return engine::savePngFile(Level_Photo_Thumbnail(photo, scale), file, engine::Durability::SyncedInBackground);
}

void Save_Level_Photo(const engine::Context& context, int level, const engine::Image& photo) {
  const engine::FileWriteResult saved =
      engine::savePngFile(photo, Level_Photo_Path(context, level), engine::Durability::SyncedInBackground);
  if (!saved.ok) {
    engine::logf("photo of level %d not saved, the earlier one stays: %s", level, saved.error.c_str());
    return;
  }
  const std::filesystem::path thumbnail = Level_Photo_Thumbnail_Path(context, level);
  const engine::FileWriteResult written =
      Write_Level_Photo_Thumbnail(photo, Level_Photo_Thumbnail_Scale(context), thumbnail);
  if (written.ok) return;
  engine::logf("thumbnail of level %d not saved, the level screen reads the photo: %s", level,
               written.error.c_str());
  // An earlier thumbnail with the same file time as the new photo would still count as current.
  engine::FileSystem::remove(thumbnail);
}

void Remove_Level_Photo_Thumbnail(const engine::Context& context, int level) {
  engine::FileSystem::remove(Level_Photo_Thumbnail_Path(context, level));
}

}  // namespace gem
