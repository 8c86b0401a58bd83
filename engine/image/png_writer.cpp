// PNG encoding. Sections: the file's chunks; saving. The pixel data comes
// from png_writer_deflate.cpp.
#include "engine/image/png_writer.hpp"

#include <zlib.h>

#include <array>
#include <string_view>

#include "engine/image/png_bytes.hpp"
#include "engine/image/png_writer_deflate.hpp"

namespace engine {
namespace {

// ---- The file's chunks -------------------------------------------------------------

bool isConsistent(const Image& image) {
  return !image.empty() && image.rgba.size() == image.byteCount();
}

void appendChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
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
  header.insert(header.end(), {8, 6, 0, 0, 0});
  return header;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
  if (!isConsistent(image)) return {};
  const std::vector<std::uint8_t> pixels = deflateImageRows(image);
  if (pixels.empty()) return {};
  std::vector<std::uint8_t> out;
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
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!atomicWrite(file, text, durability)) return {false, file.string() + ": cannot be written (the log says why)"};
  return {true, {}};
}

}  // namespace engine
