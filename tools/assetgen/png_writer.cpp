/*
 * Encodes canvases as PNG bytes in memory with libpng. Both public encoders flush the canvas and
 * hand `encode` two callbacks, one that sets the header and one that fills a row; `encode` owns
 * the libpng structures, the compression settings and the order of calls. Colour canvases are
 * converted to straight alpha row by row, while masks are copied unchanged as palette indices.
 */
#include "png_writer.hpp"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace assetgen {
namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

// Has to be passed although it does nothing: given a null flush function, libpng falls back to one
// that treats the io pointer as a FILE.
void noFlush(png_structp) {}

// One row of premultiplied ARGB32 (native endian) as straight RGBA bytes.
void unpremultiplyRow(const std::uint32_t* source, int width, std::uint8_t* target) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t pixel = source[x];
    const std::uint32_t alpha = pixel >> 24;
    std::uint8_t* out = target + 4 * x;
    // Avoids dividing by zero below; a clear pixel has no colour to recover.
    if (alpha == 0) {
      out[0] = out[1] = out[2] = out[3] = 0;
      continue;
    }
    const auto straight = [alpha](std::uint32_t channel) {
      // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 =
      // 128. A premultiplied channel is at most alpha, so the result fits in a byte.
      return static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
    };
    out[0] = straight((pixel >> 16) & 0xFF);
    out[1] = straight((pixel >> 8) & 0xFF);
    out[2] = straight(pixel & 0xFF);
    out[3] = static_cast<std::uint8_t>(alpha);
  }
}

// Encodes `height` rows of `width` pixels; `header` sets the colour type (and
// palette) on the info structure, `fillRow` produces row y.
template <typename Header, typename FillRow>
std::vector<std::uint8_t> encode(int width, int height, int bytesPerPixel, Header header, FillRow fillRow) {
  std::vector<std::uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("cannot start a PNG");
  }
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel));
  // libpng reports errors by jumping back here, so this must come before the calls that follow.
  // `bytes` and `row` are built earlier, so the jump does not skip their construction and the
  // throw frees them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode a PNG");
  }
  png_set_write_fn(png, &bytes, appendBytes, noFlush);
  // Must run before png_write_info, which writes out the header, palette and transparency set
  // here.
  header(png, info);
  // Run-length matching after the "sub" filter: nearly as small as a full
  // search for pictures of smooth shading and large clear areas, and many
  // times faster on full-size design canvases.
  png_set_compression_level(png, 6);
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    fillRow(y, row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Canvas& canvas) {
  canvas.flush();
  const auto width = static_cast<png_uint_32>(canvas.width()), height = static_cast<png_uint_32>(canvas.height());
  return encode(
      canvas.width(), canvas.height(), 4,
      [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      },
      [&](int y, std::uint8_t* row) {
        // Rows are found by stride, which may be larger than the width in bytes. Each pixel is
        // read as a 32-bit word, so the canvas must be ARGB32.
        unpremultiplyRow(reinterpret_cast<const std::uint32_t*>(canvas.pixels() + y * canvas.stride()),
                         canvas.width(), row);
      });
}

// A mask byte is itself the index, so 128 shows palette[128]; all 256 entries are written, and no
// byte value is left without a colour. The local tables are captured by reference and outlive the
// encode call.
std::vector<std::uint8_t> encodeIndexedPng(const Canvas& mask, const std::array<PaletteEntry, 256>& palette) {
  mask.flush();
  const auto width = static_cast<png_uint_32>(mask.width()), height = static_cast<png_uint_32>(mask.height());
  std::array<png_color, 256> colours{};
  std::array<png_byte, 256> alphas{};
  for (std::size_t i = 0; i < 256; ++i) {
    colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    alphas[i] = palette[i].a;
  }
  return encode(
      mask.width(), mask.height(), 1,
      [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, colours.data(), 256);
        png_set_tRNS(png, info, alphas.data(), 256, nullptr);
      },
      [&](int y, std::uint8_t* row) { std::copy_n(mask.pixels() + y * mask.stride(), mask.width(), row); });
}

void writePng(const Output& output, std::string_view name, const Canvas& canvas) {
  output.write(name, encodePng(canvas));
}

}  // namespace assetgen
