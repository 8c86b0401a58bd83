#pragma once
// libpng's simplified reader into RGBA, as the engine decoded every PNG
// before its fast reader: the reference that the fast reader's test, fuzz
// target and benchmark compare with. Header-only, so that the fuzz tree
// (its own compiler and sanitizers) builds it with the code it checks.

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gem::testing {

struct LibpngDecode {
  bool headerRead = false;  // libpng took the file's header
  std::uint32_t width = 0;  // of the header, once read
  std::uint32_t height = 0;
  std::optional<std::vector<std::uint8_t>> rgba;  // the pixels, when libpng decoded them
  std::string error;                              // libpng's message, when it did not
};

inline LibpngDecode decodeWithLibpng(const std::uint8_t* data, std::size_t size) {
  LibpngDecode result;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, data, size) == 0) {
    result.error = png.message;
    return result;
  }
  result.headerRead = true;
  result.width = png.width;
  result.height = png.height;
  png.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) == 0) {
    result.error = png.message;
    png_image_free(&png);
    return result;
  }
  result.rgba = std::move(rgba);
  return result;
}

}  // namespace gem::testing
