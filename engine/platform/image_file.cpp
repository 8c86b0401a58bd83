/*
 * Turns PNG or JPEG bytes into an Image of RGBA rows without gaps. loadImageFile reads a file and
 * hands its bytes to decodeImage, which picks the decoder by content, not by file extension,
 * converts the result and copies it out of SDL's memory. Failures come back as a result without an
 * image, with a message led by the name.
 */
#include "engine/platform/image_file.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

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
  // With 100 bytes, from is 82 and the pairs run from 98/99 down to 82/83, which leaves at most 16
  // bytes after the marker. Under two bytes there is no pair, and the answer is false.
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
    // Rows are copied one at a time because SDL may pad them: the source advances by pitch, the
    // target by width * 4.
    std::memcpy(image.rgba.data() + rowBytes * y, source + static_cast<std::size_t>(rgbaSurface->pitch) * y, rowBytes);
  }
  return image;
}

SDL_Surface* decodeSurface(SDL_RWops* stream, bool& isJpeg) {
  isJpeg = false;
  // The format tests put the stream back where it was, so the next test or the loader starts at
  // the first byte.
  if (IMG_isPNG(stream)) return IMG_LoadPNG_RW(stream);
  if (IMG_isJPG(stream)) {
    isJpeg = true;
    return IMG_LoadJPG_RW(stream);
  }
  SDL_SetError("neither a PNG nor a JPEG picture");
  return nullptr;
}

}  // namespace

ImageLoadResult decodeImage(std::span<const std::uint8_t> bytes, std::string_view name) {
  if (bytes.empty()) return failure(name, "the file is empty");
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return failure(name, SDL_GetError());
  bool isJpeg = false;
  SDL_Surface* decoded = decodeSurface(stream, isJpeg);
  SDL_RWclose(stream);
  if (decoded == nullptr) return failure(name, std::string("cannot decode: ") + SDL_GetError());
  // Checked after decoding, since a JPEG cut short can still yield a surface.
  if (isJpeg && !jpegIsComplete(bytes)) {
    SDL_FreeSurface(decoded);
    return failure(name, "the JPEG data is truncated");
  }
  // RGBA32 means the bytes lie in the order R, G, B, A on any processor, as Image stores them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (rgba == nullptr) return failure(name, std::string("cannot convert to RGBA: ") + SDL_GetError());
  ImageLoadResult result{imageFromSurface(rgba), {}};
  SDL_FreeSurface(rgba);
  return result;
}

// SDL reads the file so that the same code reaches the resources packed
// into a phone's application archive.
ImageLoadResult loadImageFile(const std::filesystem::path& file) {
  std::size_t size = 0;
  void* data = SDL_LoadFile(file.c_str(), &size);
  if (data == nullptr) return failure(file.string(), std::string("cannot read the file: ") + SDL_GetError());
  ImageLoadResult result = decodeImage({static_cast<const std::uint8_t*>(data), size}, file.string());
  // The image holds its own copy of the pixels, so the file's bytes can go.
  SDL_free(data);
  return result;
}

}  // namespace engine
