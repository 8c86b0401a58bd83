#pragma once
// Reading PNG and JPEG pictures into an Image (straight alpha RGBA, rows from
// the top down). A missing, truncated or garbled file gives an error message
// instead of an image; nothing here throws or aborts on bad input. A PNG's
// size can also be read alone from the file's first bytes, and a picture
// can be read straight into its trimmed form. PNGs of the game's own kind
// go through the fast reader (png_fast_reader.hpp), the others through
// libpng; the plain way (engine/core/plain_renderer.hpp) gives every PNG to
// libpng.
//
// Before any pixel memory is taken, the size the file's header claims is
// checked against the largest picture side: a few bytes can claim billions
// of pixels, and a small deflate stream can fill them. A decoding given a
// budget also claims the picture's RGBA bytes from it first (waiting for
// room) and gives them back when it is done, so that pictures decoded side
// by side hold a bounded amount of memory at once.
//
// Decoding may run on any thread. The decoders keep their last error message
// per thread, which the engine's worker pool frees when a worker ends.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/image/image.hpp"
#include "engine/image/image_trim.hpp"

namespace engine {

class ByteBudget;

// No picture the engine draws is wider or taller than a few thousand
// pixels; a file claiming more is refused.
inline constexpr int kLargestPictureSide = 4096;

struct ImageLoadResult {
  std::optional<Image> image;
  std::string error;  // set when image is empty: what went wrong, naming the file

  bool ok() const { return image.has_value(); }
};

struct TrimmedLoadResult {
  std::optional<TrimmedImage> trimmed;
  int width = 0;  // the whole picture, margins included
  int height = 0;
  std::string error;  // set when trimmed is empty, as for ImageLoadResult

  bool ok() const { return trimmed.has_value(); }
};

struct ImageSizeResult {
  int width = 0;
  int height = 0;
  std::string error;  // set when the size is unknown: what went wrong, naming the file

  bool ok() const { return error.empty(); }
};

ImageLoadResult loadImageFile(const std::filesystem::path& file, ByteBudget* budget = nullptr);
// The pixel size of a PNG from its header, without decoding the picture.
ImageSizeResult readImageSize(const std::filesystem::path& file);
// `name` only appears in error messages.
ImageLoadResult decodeImage(std::span<const std::uint8_t> bytes, std::string_view name,
                            ByteBudget* budget = nullptr);
// As loading or decoding and then trimTransparentMargins, the same pixels
// and offsets; a PNG of the fast reader's kind is trimmed as it is decoded
// and never held whole in RGBA.
TrimmedLoadResult loadTrimmedImageFile(const std::filesystem::path& file, ByteBudget* budget = nullptr);
TrimmedLoadResult decodeTrimmedImage(std::span<const std::uint8_t> bytes, std::string_view name,
                                     ByteBudget* budget = nullptr);

}  // namespace engine
