#pragma once
// Encoding an Image as PNG with alpha, tuned for speed (the game saves
// photos of the screen while it runs, within a frame): no row filter,
// transparent rows written as runs of zeros, the rest at the fastest zlib
// level on several threads (png_writer_deflate.hpp). The plain way
// (engine/core/plain_renderer.hpp) hands the image to libpng's writer
// instead: other bytes, the same pixels.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/image.hpp"
#include "engine/services/atomic_write.hpp"

namespace engine {

// The bytes of a PNG file; empty when the image is empty or inconsistent.
std::vector<std::uint8_t> encodePng(const Image& image);
// The same picture written by libpng's own writer at its usual settings, on
// the calling thread: other bytes, the same pixels. What encodePng gives
// the plain way, and what the photo benchmark measures it against.
std::vector<std::uint8_t> encodePngWithLibpng(const Image& image);

struct FileWriteResult {
  bool ok = false;
  std::string error;  // what failed, naming the file, when !ok
};

// Writes a PNG so that `file` holds either its old content or the whole new
// picture, even if the process dies midway: temporary file in the same
// folder, renamed into place; synced now or in the background as
// `durability` says (atomic_write.hpp).
FileWriteResult savePngFile(const Image& image, const std::filesystem::path& file,
                            Durability durability = Durability::Synced);

}  // namespace engine
