#include "engine/image/image_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "engine/core/plain_renderer.hpp"
#include "engine/image/png_bytes.hpp"
#include "engine/image/png_fast_reader.hpp"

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
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  const auto* source = static_cast<const std::uint8_t*>(rgbaSurface->pixels);
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.rgba.data() + rowBytes * y, source + static_cast<std::size_t>(rgbaSurface->pitch) * y, rowBytes);
  }
  return image;
}

// A PNG the fast reader does not take (an unusual chunk, a broken file)
// goes to libpng straight into the RGBA rows: no surface and no conversion
// in between, which matters for page-sized pictures. Palettes, grey and
// transparency keys are expanded by libpng, and it names what is broken.
ImageLoadResult decodePngWithLibpng(std::span<const std::uint8_t> bytes, std::string_view name) {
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
// `unreadable` the reason when it cannot be read.
template <class Decode, class Unreadable>
auto decodeFile(const std::filesystem::path& file, const Decode& decode, const Unreadable& unreadable) {
  std::size_t size = 0;
  const std::unique_ptr<void, SdlFree> data(SDL_LoadFile(file.c_str(), &size));
  if (!data) return unreadable(file.string() + ": cannot read the file: " + SDL_GetError());
  return decode(std::span<const std::uint8_t>{static_cast<const std::uint8_t*>(data.get()), size}, file.string());
}

SDL_Surface* decodeSurface(SDL_RWops* stream, bool& isJpeg) {
  isJpeg = false;
  if (IMG_isPNG(stream)) return IMG_LoadPNG_RW(stream);
  if (IMG_isJPG(stream)) {
    isJpeg = true;
    return IMG_LoadJPG_RW(stream);
  }
  SDL_SetError("neither a PNG nor a JPEG picture");
  return nullptr;
}

// A PNG opens with its signature and then the IHDR chunk: length 13, the
// type, width and height (big-endian, 1 to 2^31 - 1).
ImageSizeResult sizeFromPngHeader(const std::array<std::uint8_t, 24>& header, const std::string& name) {
  static constexpr std::array<std::uint8_t, 8> kHeaderChunkStart{0, 0, 0, 13, 'I', 'H', 'D', 'R'};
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

}  // namespace

ImageLoadResult decodeImage(std::span<const std::uint8_t> bytes, std::string_view name) {
  if (bytes.empty()) return failure(name, "the file is empty");
  if (startsWithPngSignature(bytes)) return decodePng(bytes, name);
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return failure(name, SDL_GetError());
  bool isJpeg = false;
  SDL_Surface* decoded = decodeSurface(stream, isJpeg);
  SDL_RWclose(stream);
  if (decoded == nullptr) return failure(name, std::string("cannot decode: ") + SDL_GetError());
  if (isJpeg && !jpegIsComplete(bytes)) {
    SDL_FreeSurface(decoded);
    return failure(name, "the JPEG data is truncated");
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (rgba == nullptr) return failure(name, std::string("cannot convert to RGBA: ") + SDL_GetError());
  ImageLoadResult result{imageFromSurface(rgba), {}};
  SDL_FreeSurface(rgba);
  return result;
}

TrimmedLoadResult decodeTrimmedImage(std::span<const std::uint8_t> bytes, std::string_view name) {
  if (!startsWithPngSignature(bytes) || plainRenderer()) {
    return trimmedResult(decodeImage(bytes, name));
  }
  if (std::optional<TrimmedPng> common = readCommonPngTrimmed(bytes)) {
    return {std::move(common->trimmed), common->width, common->height, {}};
  }
  return trimmedResult(decodePngWithLibpng(bytes, name));
}

ImageLoadResult loadImageFile(const std::filesystem::path& file) {
  return decodeFile(file, decodeImage, [](std::string error) { return ImageLoadResult{std::nullopt, std::move(error)}; });
}

TrimmedLoadResult loadTrimmedImageFile(const std::filesystem::path& file) {
  return decodeFile(file, decodeTrimmedImage,
                    [](std::string error) { return TrimmedLoadResult{std::nullopt, 0, 0, std::move(error)}; });
}

ImageSizeResult readImageSize(const std::filesystem::path& file) {
  SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
  if (stream == nullptr) return {0, 0, file.string() + ": cannot read the file: " + SDL_GetError()};
  std::array<std::uint8_t, 24> header{};
  const std::size_t read = SDL_RWread(stream, header.data(), 1, header.size());
  SDL_RWclose(stream);
  if (read != header.size()) return {0, 0, file.string() + ": too short for a PNG header"};
  return sizeFromPngHeader(header, file.string());
}

void releaseDecoderThreadState() { SDL_TLSCleanup(); }

}  // namespace engine
