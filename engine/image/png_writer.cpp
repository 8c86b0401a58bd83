// PNG encoding. Sections: the file's chunks; saving. The pixel data comes
// from png_writer_deflate.cpp, or the whole file from libpng the plain way.
#include "engine/image/png_writer.hpp"

#include <png.h>
#include <zlib.h>

#include <array>
#include <string_view>

#include "engine/core/plain_renderer.hpp"
#include "engine/image/png_bytes.hpp"
#include "engine/image/png_writer_deflate.hpp"

namespace engine {
namespace {

// ---- The file's chunks -------------------------------------------------------------

bool isConsistent(const Image& image) {
  // Both encoders index `rgba` by width and height alone, so a buffer of another size must be
  // stopped here; an image without rows would also leave piecesOf with no last piece to mark.
  return !image.empty() && image.rgba.size() == image.byteCount();
}

void appendChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and data but not the length field, so its start is noted after
  // the length is appended. An empty IEND thus takes 4 + 4 + 0 + 4 = 12 bytes.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  appendBigEndian(out, static_cast<std::uint32_t>(crc32_z(0, out.data() + typeAt, out.size() - typeAt)));
}

// Width, height, 8 bits per channel, colour type 6 (RGBA), deflate, filter
// method 0, no interlacing.
std::vector<std::uint8_t> headerOf(const Image& image) {
  std::vector<std::uint8_t> header;
  appendBigEndian(header, static_cast<std::uint32_t>(image.width));
  appendBigEndian(header, static_cast<std::uint32_t>(image.height));
  // With the two sizes this makes 4 + 4 + 5 = 13 bytes, the only IHDR length readHeader accepts.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  return header;
}

}  // namespace

std::vector<std::uint8_t> encodePngWithLibpng(const Image& image) {
  if (!isConsistent(image)) return {};
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // A macro that takes `png` and `size` by name and passes their addresses on; it runs the encoder
  // without output just to learn the size.
  if (png_image_write_get_memory_size(png, size, 0, image.rgba.data(), 0, nullptr) == 0) return {};
  std::vector<std::uint8_t> out(size);
  if (png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(), 0, nullptr) == 0) return {};
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> encodePng(const Image& image) {
  if (!isConsistent(image)) return {};
  if (plainRenderer()) return encodePngWithLibpng(image);
  const std::vector<std::uint8_t> pixels = deflateImageRows(image);
  // A successful stream holds at least its zlib header and checksum, so empty can only mean that a
  // piece failed.
  if (pixels.empty()) return {};
  std::vector<std::uint8_t> out;
  // Signature 8, IHDR 25, and 12 each around IDAT and IEND make 57 bytes, so 64 spares a
  // reallocation.
  out.reserve(pixels.size() + 64);
  out.insert(out.end(), kPngSignature.begin(), kPngSignature.end());
  appendChunk(out, "IHDR", headerOf(image));
  appendChunk(out, "IDAT", pixels);
  appendChunk(out, "IEND", {});
  return out;
}

// ---- Saving --------------------------------------------------------------------------

FileWriteResult savePngFile(const Image& image, const std::filesystem::path& file, Durability durability) {
  const std::vector<std::uint8_t> bytes = encodePng(image);
  if (bytes.empty()) return {false, file.string() + ": nothing to save (empty or inconsistent image)"};
  // The length is passed explicitly because PNG bytes include zeros, which would end a C string
  // early.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!atomicWrite(file, text, durability)) return {false, file.string() + ": cannot be written (the log says why)"};
  return {true, {}};
}

}  // namespace engine
