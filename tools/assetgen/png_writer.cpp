#include "png_writer.hpp"

#include <png.h>
#include <zlib.h>

#include <stdexcept>

namespace assetgen {
namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

void noFlush(png_structp) {}

// One row of premultiplied ARGB32 (native endian) as straight RGBA bytes.
void unpremultiplyRow(const std::uint32_t* source, int width, std::uint8_t* target) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t pixel = source[x];
    const std::uint32_t alpha = pixel >> 24;
    std::uint8_t* out = target + 4 * x;
    if (alpha == 0) {
      out[0] = out[1] = out[2] = out[3] = 0;
      continue;
    }
    const auto straight = [alpha](std::uint32_t channel) {
      return static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
    };
    out[0] = straight((pixel >> 16) & 0xFF);
    out[1] = straight((pixel >> 8) & 0xFF);
    out[2] = straight(pixel & 0xFF);
    out[3] = static_cast<std::uint8_t>(alpha);
  }
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Canvas& canvas) {
  canvas.flush();
  std::vector<std::uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("cannot start a PNG");
  }
  const int width = canvas.width(), height = canvas.height();
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode a PNG");
  }
  png_set_write_fn(png, &bytes, appendBytes, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Run-length matching after the "sub" filter: nearly as small as a full
  // search for pictures of smooth shading and large clear areas, and many
  // times faster on full-size design canvases.
  png_set_compression_level(png, 6);
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    unpremultiplyRow(reinterpret_cast<const std::uint32_t*>(canvas.pixels() + y * canvas.stride()), width,
                     row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

void writePng(const Output& output, std::string_view name, const Canvas& canvas) {
  output.write(name, encodePng(canvas));
}

}  // namespace assetgen
