#pragma once
// The design's outline on a level box: the border "DM_Nacklash_Border_%d.png"
// drawn about 135 pixels wide. The box loads the border's thumbnail
// ("thumbnails/DM_Nacklash_Border_%d.png", made by the generator at 1/14 of
// the border and centred in its rounded-up size) and shows it at the full
// border's logical size and place, so a sprite at the box's outline scale
// draws it exactly where the full picture would be, from a 196th of the
// pixels. Where the border is not there (a design whose pictures are
// fetched only when chosen), the thumbnail shows at the size it covers.
// Without a usable thumbnail the border's reduced-detail copy from
// the picture cache stands in, with a log line. The plain way
// (engine/core/plain_renderer.hpp) shows the full border.

#include <string>

#include "engine/render/texture_cache.hpp"

namespace engine {
struct Context;
}

namespace gem {

// How many border pixels a thumbnail pixel covers on each side.
inline constexpr int kLevelOutlineReduction = 14;

// "thumbnails/DM_Nacklash_Border_<level>.png", the picture cache's name of
// the thumbnail a box loads (full detail).
std::string Level_Outline_Thumbnail_Name(int level);

engine::TextureFrame Level_Outline_Picture(const engine::Context& context, int level);

}  // namespace gem
