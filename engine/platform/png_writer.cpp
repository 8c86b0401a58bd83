/*
 * Encodes an RGBA image as PNG bytes in memory and can save those bytes through atomicWrite.
 * savePngFile relies on encodePng, which checks the image, sets up libpng and lets encodeInto
 * write the rows, while appendToVector collects the output. An empty vector is the single failure
 * signal between these steps, so no file is written after a failed encoding.
 */
#include "engine/platform/png_writer.hpp"

#include <png.h>
#include <zlib.h>

#include <string_view>

namespace engine {
namespace {

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

bool isConsistent(const Image& image) {
  // The cast comes first so that the whole product is computed in size_t; a 2 by 3 image must hold
  // exactly 24 bytes.
  return !image.empty() && image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

// libpng reports errors by longjmp; nothing with a destructor may live in
// this frame between setjmp and the end of the encoding.
bool encodeInto(const Image& image, std::vector<std::uint8_t>& out, png_structp png, png_infop info) {
  // A libpng error in any call below lands here a second time with a nonzero value; encodePng then
  // clears the partial output.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, appendToVector, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  // Rows are packed without padding: at width 10, row 3 starts at byte 120.
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, image.rgba.data() + rowBytes * static_cast<std::size_t>(y));
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
  std::vector<std::uint8_t> out;
  if (!isConsistent(image)) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const bool encoded = info != nullptr && encodeInto(image, out, png, info);
  // Runs on success and failure alike, and copes with either pointer being null.
  png_destroy_write_struct(&png, &info);
  if (!encoded) out.clear();
  return out;
}

FileWriteResult savePngFile(const Image& image, const std::filesystem::path& file, Durability durability) {
  const std::vector<std::uint8_t> bytes = encodePng(image);
  if (bytes.empty()) return {false, file.string() + ": nothing to save (empty or inconsistent image)"};
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!atomicWrite(file, text, durability)) return {false, file.string() + ": cannot be written (the log says why)"};
  return {true, {}};
}

}  // namespace engine
