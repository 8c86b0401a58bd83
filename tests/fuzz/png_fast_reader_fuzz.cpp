// The fast PNG reader on arbitrary bytes. Beyond not crashing or reading
// outside the input:
//  - an accepted file gives an image of its header's size, four bytes a
//    pixel;
//  - libpng decodes an accepted file to the very same bytes;
//  - trimming while decoding takes the same files and gives what trimming
//    the decoded picture gives.
#include "engine/image/image_trim.hpp"
#include "engine/image/png_fast_reader.hpp"
#include "tests/fuzz/fuzz_check.hpp"
#include "tests/support/libpng_reference.hpp"

namespace {

void requireSameAsLibpng(const std::uint8_t* data, std::size_t size, const engine::Image& image) {
  const gem::testing::LibpngDecode png = gem::testing::decodeWithLibpng(data, size);
  fuzz::require(png.headerRead, "libpng reads an accepted header");
  fuzz::require(png.width == static_cast<png_uint_32>(image.width) && png.height == static_cast<png_uint_32>(image.height),
                "libpng sees the same size");
  fuzz::require(png.rgba.has_value(), "libpng decodes an accepted file");
  fuzz::require(*png.rgba == image.rgba, "libpng decodes an accepted file to the same bytes");
}

void requireSameAsTrimmedAfterwards(const std::optional<engine::TrimmedPng>& fast, const engine::Image& image) {
  fuzz::require(fast.has_value(), "trimming while decoding takes an accepted file");
  const engine::TrimmedImage expected = engine::trimTransparentMargins(image);
  fuzz::require(fast->width == image.width && fast->height == image.height, "the trimmed picture keeps its size");
  fuzz::require(fast->trimmed.left == expected.left && fast->trimmed.top == expected.top &&
                    fast->trimmed.visibleWidth == expected.visibleWidth &&
                    fast->trimmed.visibleHeight == expected.visibleHeight,
                "the same margins as trimming afterwards");
  fuzz::require(fast->trimmed.image.rgba == expected.image.rgba, "the same visible pixels as trimming afterwards");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<engine::Image> image = engine::readCommonPng({data, size});
  const std::optional<engine::TrimmedPng> trimmed = engine::readCommonPngTrimmed({data, size});
  if (!image) {
    fuzz::require(!trimmed, "trimming while decoding refuses what decoding refuses");
    return 0;
  }
  requireSameAsTrimmedAfterwards(trimmed, *image);
  fuzz::require(image->width > 0 && image->height > 0, "an accepted file has pixels");
  fuzz::require(image->rgba.size() == image->byteCount(), "four bytes a pixel");
  requireSameAsLibpng(data, size, *image);
  return 0;
}
