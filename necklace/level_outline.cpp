#include "necklace/level_outline.hpp"

#include <optional>
#include <string>

#include "engine/core/context.hpp"
#include "engine/core/plain_renderer.hpp"
#include "engine/image/image_file.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "shell/resource_names.hpp"

namespace gem {
namespace {

constexpr const char* kThumbnailFolder = "thumbnails/";

// The size of the full border, from its file's header (a border stored
// smaller counts at the size it is shown).
std::optional<engine::Size> borderSize(const engine::Context& context, const std::string& border) {
  const std::optional<std::filesystem::path> file = context.files.resolve(border);
  if (!file) return std::nullopt;
  const engine::ImageSizeResult size = engine::readImageSize(*file);
  if (!size.ok()) return std::nullopt;
  const auto scale = static_cast<float>(context.textures.storedScale(border));
  return engine::Size{static_cast<float>(size.width) * scale, static_cast<float>(size.height) * scale};
}

// The thumbnail's frame moved into the full border's logical space: the
// border lies centred in the thumbnail's blocks, as the generator put it.
engine::TextureFrame inBorderSpace(engine::TextureFrame thumbnail, engine::Size border, std::string name) {
  const int factor = kLevelOutlineReduction;
  const int coveredWidth = static_cast<int>(thumbnail.logicalSize.width) * factor;
  const int coveredHeight = static_cast<int>(thumbnail.logicalSize.height) * factor;
  const int left = (coveredWidth - static_cast<int>(border.width)) / 2;
  const int top = (coveredHeight - static_cast<int>(border.height)) / 2;
  const int bottom = coveredHeight - static_cast<int>(border.height) - top;
  const auto scale = static_cast<float>(factor);
  const engine::Rect& frame = thumbnail.frame;
  thumbnail.frame = engine::Rect(frame.minX() * scale - static_cast<float>(left),
                                 frame.minY() * scale - static_cast<float>(bottom), frame.size.width * scale,
                                 frame.size.height * scale);
  thumbnail.logicalSize = border;
  thumbnail.pixelScale = scale;
  thumbnail.name = std::move(name);
  return thumbnail;
}

// What a thumbnail covers of a border it stands for: the size taken when
// the border itself is not there yet (a design whose pictures are fetched
// only when it is chosen). The border lies centred in it, so the outline
// lands less than a thumbnail pixel from where the border's size puts it.
engine::Size coveredSize(const engine::TextureFrame& thumbnail) {
  const auto factor = static_cast<float>(kLevelOutlineReduction);
  return {thumbnail.logicalSize.width * factor, thumbnail.logicalSize.height * factor};
}

bool fitsBorder(const engine::TextureFrame& thumbnail, engine::Size border) {
  const auto fits = [](float thumbnailSide, float borderSide) {
    const int covered = static_cast<int>(thumbnailSide) * kLevelOutlineReduction;
    return covered >= static_cast<int>(borderSide) && covered < static_cast<int>(borderSide) + kLevelOutlineReduction;
  };
  return fits(thumbnail.logicalSize.width, border.width) && fits(thumbnail.logicalSize.height, border.height);
}

}  // namespace

std::string Level_Outline_Thumbnail_Name(int level) {
  return kThumbnailFolder + resources::formatName(resources::DM_Nacklash_Border_Pattern, level);
}

engine::TextureFrame Level_Outline_Picture(const engine::Context& context, int level) {
  const std::string border = resources::formatName(resources::DM_Nacklash_Border_Pattern, level);
  if (engine::plainRenderer()) return context.textures.get(border);
  const std::string thumbnailName = Level_Outline_Thumbnail_Name(level);
  if (context.files.resolve(thumbnailName)) {
    const engine::TextureFrame thumbnail = context.textures.get(thumbnailName);
    const engine::Size size = borderSize(context, border).value_or(coveredSize(thumbnail));
    if (!thumbnail.missing && fitsBorder(thumbnail, size)) return inBorderSpace(thumbnail, size, border);
  }
  engine::logf("level screen: no usable thumbnail of %s, showing its reduced copy", border.c_str());
  return context.textures.get(border, engine::Detail::Reduced);
}

}  // namespace gem
