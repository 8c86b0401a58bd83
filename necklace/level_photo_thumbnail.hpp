#pragma once
// The thumbnail of a level's photo: the photo reduced to the size a level
// box draws it on this window, saved beside it as "Nacklace_Photo_%d_Box.png"
// whenever the photo is saved. The level screen reads the small file instead
// of decoding and reducing the whole photo (necklace/level_photo.hpp); the
// photo stays what it falls back on, so the thumbnail is only a cache: a
// missing, older or broken one costs time, never the picture.
//
// The thumbnail is written after the photo, through the same atomic write,
// so a current thumbnail is never older than its photo; a failed photo
// leaves the old pair as it was, and a failed thumbnail leaves the new
// photo and no stale thumbnail beside it.

#include <filesystem>

#include "engine/image/image.hpp"
#include "engine/image/png_writer.hpp"

namespace engine {
struct Context;
}

namespace gem {

std::filesystem::path Level_Photo_Thumbnail_Path(const engine::Context& context, int level);

// Window pixels per photo pixel where a level box shows a photo: the box's
// and the photo's scales times the screen fit's. The frame thread's.
float Level_Photo_Thumbnail_Scale(const engine::Context& context);

// `photo` reduced by `scale`, to at least one pixel and at most its own size.
engine::Image Level_Photo_Thumbnail(const engine::Image& photo, float scale);

// Writes the thumbnail of `photo` at `scale` into `file`, synced in the
// background; any thread, no log line (the caller's to write).
engine::FileWriteResult Write_Level_Photo_Thumbnail(const engine::Image& photo, float scale,
                                                    const std::filesystem::path& file);

// Saves `photo` as the photo of `level`, then its thumbnail; each failure
// is logged, and the frame thread never waits for the disk.
void Save_Level_Photo(const engine::Context& context, int level, const engine::Image& photo);

// Removes the thumbnail of `level`'s photo, if there is one (a reset).
void Remove_Level_Photo_Thumbnail(const engine::Context& context, int level);

}  // namespace gem
