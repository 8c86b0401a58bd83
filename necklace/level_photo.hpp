#pragma once
// The photo the decoration scene saves of a necklace ("Nacklace_Photo_%d.png"
// in the writable directory), read back for the level screen.
//
// The file is read from the writable directory itself, never through the
// resource folders, and not through the texture cache: a cache entry under
// the photo's name would outlive a newer photo of the same level, so each
// screen reads the file again and holds its own texture, which goes with the
// last sprite showing it.

#include <filesystem>
#include <optional>

#include "engine/platform/texture_cache.hpp"

namespace engine {
struct Context;
}

namespace gem {

// Where the photo of `level` is kept.
std::filesystem::path Level_Photo_Path(const engine::Context& context, int level);

// The photo of `level`, its transparent margins trimmed like a cached
// picture's; nullopt when there is none, or (with a log line) when the file
// cannot be decoded or turned into a texture.
std::optional<engine::TextureFrame> Load_Level_Photo(const engine::Context& context, int level);

}  // namespace gem
