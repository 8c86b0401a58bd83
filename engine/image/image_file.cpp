#include "engine/image/image_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/plain_renderer.hpp"
#include "engine/image/png_bytes.hpp"
#include "engine/image/png_fast_reader.hpp"
#include "engine/services/byte_budget.hpp"

namespace engine {
namespace {

ImageLoadResult failure(std::string_view name, std::string_view why) {
  return {std::nullopt, std::string(name) + ": " + std::string(why)};
}

// The JPEG decoder only warns about a file that stops early and fills the
// rest with grey, so a JPEG must end with its end-of-image marker (a few
// padding bytes after it are tolerated).
bool jpegIsComplete(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kTolerance = 16;
  const std::size_t from = bytes.size() > kTolerance + 2 ? bytes.size() - kTolerance - 2 : 0;
  for (std::size_t i = bytes.size(); i-- > from + 1;) {
    if (bytes[i - 1] == 0xFF && bytes[i] == 0xD9) return true;
  }
  return false;
}

Image imageFromSurface(SDL_Surface* rgbaSurface) {
  Image image;
  image.width = rgbaSurface->w;
  image.height = rgbaSurface->h;
  image.rgba.resize(image.byteCount());
  const std::size_t rowBytes = image.rowBytes();
  const auto* source = static_cast<const std::uint8_t*>(rgbaSurface->pixels);
  const auto pitch = static_cast<std::size_t>(rgbaSurface->pitch);
  for (int y = 0; y < image.height; ++y) {
    const auto row = static_cast<std::size_t>(y);
    std::memcpy(image.rgba.data() + rowBytes * row, source + pitch * row, rowBytes);
  }
  return image;
}

// libpng takes a chunk's length on trust and allocates that much for some
// chunks (text) before it reads them, so a chunk that claims more bytes
// than follow it is refused first. A file that stops after a chunk's data
// is left to libpng, which names what is missing.
bool chunksFitInFile(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kLengthAndType = 8;
  constexpr std::uint64_t kCrc = 4;
  std::size_t at = kPngSignature.size();
  while (bytes.size() - at >= kLengthAndType) {
    const std::uint64_t length = readBigEndian32(&bytes[at]);
    const std::size_t left = bytes.size() - at - kLengthAndType;
    if (length > left) return false;
    if (std::equal(&bytes[at + 4], &bytes[at + 8], "IEND")) return true;
    at += kLengthAndType + static_cast<std::size_t>(std::min<std::uint64_t>(left, length + kCrc));
  }
  return true;
}

// A PNG the fast reader does not take (an unusual chunk, a broken file)
// goes to libpng straight into the RGBA rows: no surface and no conversion
// in between, which matters for page-sized pictures. Palettes, grey and
// transparency keys are expanded by libpng, and it names what is broken.
ImageLoadResult decodePngWithLibpng(std::span<const std::uint8_t> bytes, std::string_view name) {
  if (!chunksFitInFile(bytes)) return failure(name, "a chunk runs past the end of the file");
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
    return failure(name, std::string("cannot decode: ") + png.message);
  }
  png.format = PNG_FORMAT_RGBA;
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0) {
    const std::string why = png.message;
    png_image_free(&png);
    return failure(name, "cannot decode: " + why);
  }
  return {std::move(image), {}};
}

// The game's own kind of PNG goes through the fast reader, unless the
// process runs the plain way.
ImageLoadResult decodePng(std::span<const std::uint8_t> bytes, std::string_view name) {
  std::optional<Image> common = plainRenderer() ? std::nullopt : readCommonPng(bytes);
  if (common) return {std::move(common), {}};
  return decodePngWithLibpng(bytes, name);
}

TrimmedLoadResult trimmedResult(ImageLoadResult decoded) {
  if (!decoded.ok()) return {std::nullopt, 0, 0, std::move(decoded.error)};
  const int width = decoded.image->width, height = decoded.image->height;
  return {trimTransparentMargins(std::move(*decoded.image)), width, height, {}};
}

struct SdlFree {
  void operator()(void* data) const { SDL_free(data); }
};

// A whole file read by SDL, so that the same code reaches the resources
// packed into a phone's application archive; `decode` gets its bytes and
// `unreadable` the reason when it cannot be read. A folder is refused first:
// SDL takes the size it reports for one as the bytes to allocate and writes
// through the null it gets back.
template <class Decode, class Unreadable>
auto decodeFile(const std::filesystem::path& file, const Decode& decode, const Unreadable& unreadable) {
  std::error_code notThere;
  if (std::filesystem::is_directory(file, notThere)) {
    return unreadable(file.string() + ": cannot read the file: it is a folder");
  }
  std::size_t size = 0;
  const std::unique_ptr<void, SdlFree> data(SDL_LoadFile(file.c_str(), &size));
  if (!data) return unreadable(file.string() + ": cannot read the file: " + SDL_GetError());
  return decode(std::span<const std::uint8_t>{static_cast<const std::uint8_t*>(data.get()), size}, file.string());
}

SDL_Surface* decodeJpeg(SDL_RWops* stream) {
  if (IMG_isJPG(stream)) return IMG_LoadJPG_RW(stream);
  SDL_SetError("not a JPEG picture");
  return nullptr;
}

// A PNG opens with its signature and then the IHDR chunk: length 13, the
// type, width and height (big-endian, 1 to 2^31 - 1).
constexpr std::size_t kPngHeaderBytes = 24;

ImageSizeResult sizeFromPngHeader(std::span<const std::uint8_t> header, const std::string& name) {
  static constexpr std::array<std::uint8_t, 8> kHeaderChunkStart{0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  if (header.size() < kPngHeaderBytes) return {0, 0, name + ": too short for a PNG header"};
  const bool opensPng = startsWithPngSignature(header) &&
                        std::equal(kHeaderChunkStart.begin(), kHeaderChunkStart.end(), header.begin() + kPngSignature.size());
  if (!opensPng) return {0, 0, name + ": not a PNG picture"};
  const std::uint32_t width = readBigEndian32(&header[16]), height = readBigEndian32(&header[20]);
  constexpr std::uint32_t kLargest = 0x7FFFFFFF;
  if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
    return {0, 0, name + ": the PNG header gives an impossible size"};
  }
  return {static_cast<int>(width), static_cast<int>(height), {}};
}

bool startsLikeJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

// Frame header markers: SOF0 to SOF15 but for DHT, JPG and DAC.
bool isJpegFrameHeader(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// A JPEG gives its size in its frame header (after the marker, length and
// precision: height, then width, 16 bits each), which comes before the
// picture data; the segments before it are stepped over by their lengths.
ImageSizeResult sizeFromJpegFrameHeader(std::span<const std::uint8_t> bytes, const std::string& name) {
  const auto number16 = [&](std::size_t at) { return (bytes[at] << 8) | bytes[at + 1]; };
  std::size_t at = 2;
  while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) break;  // picture data or the end, and no frame header yet
    if (isJpegFrameHeader(marker)) {
      if (at + 9 > bytes.size()) break;
      const int height = number16(at + 5), width = number16(at + 7);
      if (width == 0 || height == 0) return {0, 0, name + ": the JPEG frame header gives an impossible size"};
      return {width, height, {}};
    }
    const bool standsAlone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
    at += standsAlone ? 2 : 2 + static_cast<std::size_t>(number16(at + 2));
  }
  return {0, 0, name + ": no JPEG frame header before the picture data"};
}

// The size the file claims, checked against the largest side; nothing of
// the picture is decoded.
ImageSizeResult allowedSize(std::span<const std::uint8_t> bytes, std::string_view name) {
  const std::string named(name);
  ImageSizeResult size = startsWithPngSignature(bytes) ? sizeFromPngHeader(bytes, named)
                         : startsLikeJpeg(bytes)       ? sizeFromJpegFrameHeader(bytes, named)
                                                       : ImageSizeResult{0, 0, named + ": neither a PNG nor a JPEG picture"};
  if (size.ok() && (size.width > kLargestPictureSide || size.height > kLargestPictureSide)) {
    size.error = named + ": " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                 " pixels is larger than any picture shown (" + std::to_string(kLargestPictureSide) +
                 " pixels a side at most)";
  }
  return size;
}

// `decode` of bytes whose claimed size is allowed, its RGBA bytes claimed
// from `budget` (if any) while it runs; else the reason, as a Result.
template <class Result, class Decode>
Result decodeWithin(std::span<const std::uint8_t> bytes, std::string_view name, ByteBudget* budget,
                    const Decode& decode) {
  const ImageSizeResult size = allowedSize(bytes, name);
  if (!size.ok()) {
    Result refused;
    refused.error = size.error;
    return refused;
  }
  const std::uint64_t rgbaBytes = std::uint64_t{4} * static_cast<std::uint64_t>(size.width) *
                                  static_cast<std::uint64_t>(size.height);
  const ByteBudget::Reservation held = budget != nullptr ? budget->reserve(rgbaBytes) : ByteBudget::Reservation{};
  return decode(bytes, name);
}

// Bytes of an allowed size: PNGs through the fast reader or libpng, JPEGs
// through SDL_image.
ImageLoadResult decodeAllowedImage(std::span<const std::uint8_t> bytes, std::string_view name) {
  if (startsWithPngSignature(bytes)) return decodePng(bytes, name);
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return failure(name, SDL_GetError());
  SDL_Surface* decoded = decodeJpeg(stream);
  SDL_RWclose(stream);
  if (decoded == nullptr) return failure(name, std::string("cannot decode: ") + SDL_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (rgba == nullptr) return failure(name, std::string("cannot convert to RGBA: ") + SDL_GetError());
  ImageLoadResult result{imageFromSurface(rgba), {}};
  SDL_FreeSurface(rgba);
  return result;
}

TrimmedLoadResult decodeAllowedTrimmedImage(std::span<const std::uint8_t> bytes, std::string_view name) {
  if (!startsWithPngSignature(bytes) || plainRenderer()) return trimmedResult(decodeAllowedImage(bytes, name));
  if (std::optional<TrimmedPng> common = readCommonPngTrimmed(bytes)) {
    return {std::move(common->trimmed), common->width, common->height, {}};
  }
  return trimmedResult(decodePngWithLibpng(bytes, name));
}

}  // namespace

// A truncated JPEG is refused before it is decoded at all.
ImageLoadResult decodeImage(std::span<const std::uint8_t> bytes, std::string_view name, ByteBudget* budget) {
  if (bytes.empty()) return failure(name, "the file is empty");
  if (startsLikeJpeg(bytes) && !jpegIsComplete(bytes)) return failure(name, "the JPEG data is truncated");
  return decodeWithin<ImageLoadResult>(bytes, name, budget, decodeAllowedImage);
}

TrimmedLoadResult decodeTrimmedImage(std::span<const std::uint8_t> bytes, std::string_view name,
                                     ByteBudget* budget) {
  if (!startsWithPngSignature(bytes)) return trimmedResult(decodeImage(bytes, name, budget));
  return decodeWithin<TrimmedLoadResult>(bytes, name, budget, decodeAllowedTrimmedImage);
}

ImageLoadResult loadImageFile(const std::filesystem::path& file, ByteBudget* budget) {
  return decodeFile(
      file, [&](std::span<const std::uint8_t> bytes, std::string_view name) { return decodeImage(bytes, name, budget); },
      [](std::string error) { return ImageLoadResult{std::nullopt, std::move(error)}; });
}

TrimmedLoadResult loadTrimmedImageFile(const std::filesystem::path& file, ByteBudget* budget) {
  return decodeFile(
      file,
      [&](std::span<const std::uint8_t> bytes, std::string_view name) { return decodeTrimmedImage(bytes, name, budget); },
      [](std::string error) { return TrimmedLoadResult{std::nullopt, 0, 0, std::move(error)}; });
}

ImageSizeResult readImageSize(const std::filesystem::path& file) {
  SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
  if (stream == nullptr) return {0, 0, file.string() + ": cannot read the file: " + SDL_GetError()};
  std::array<std::uint8_t, kPngHeaderBytes> header{};
  const std::size_t read = SDL_RWread(stream, header.data(), 1, header.size());
  SDL_RWclose(stream);
  return sizeFromPngHeader(std::span(header).first(read), file.string());
}

}  // namespace engine
