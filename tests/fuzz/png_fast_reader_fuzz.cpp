// The fast PNG reader on arbitrary bytes. Beyond not crashing or reading
// outside the input:
//  - an accepted file gives an image of its header's size, four bytes a
//    pixel;
//  - libpng decodes an accepted file to the very same bytes.
#include <png.h>

#include <vector>

#include "engine/platform/png_fast_reader.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

void requireSameAsLibpng(const std::uint8_t* data, std::size_t size, const engine::Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  fuzz::require(png_image_begin_read_from_memory(&png, data, size) != 0, "libpng reads an accepted header");
  fuzz::require(png.width == static_cast<png_uint_32>(image.width) && png.height == static_cast<png_uint_32>(image.height),
                "libpng sees the same size");
  png.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
  const bool decoded = png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) != 0;
  if (!decoded) png_image_free(&png);
  fuzz::require(decoded, "libpng decodes an accepted file");
  fuzz::require(rgba == image.rgba, "libpng decodes an accepted file to the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<engine::Image> image = engine::readCommonPng({data, size});
  if (!image) return 0;
  fuzz::require(image->width > 0 && image->height > 0, "an accepted file has pixels");
  fuzz::require(image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4,
                "four bytes a pixel");
  requireSameAsLibpng(data, size, *image);
  return 0;
}
