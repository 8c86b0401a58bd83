/*
 * Loads pictures into canvases and makes scaled copies of them. readPicture chooses by extension:
 * cairo reads ".png" directly, anything else is decoded by SDL_image and converted pixel by pixel
 * to cairo's premultiplied form.
 */
#include "image_reader.hpp"

#include <SDL_image.h>

#include <cstdint>
#include <algorithm>
#include <stdexcept>

namespace assetgen {

namespace {

// Other formats (JPEG) go through SDL_image and are premultiplied here.
Canvas readThroughSdl(const std::filesystem::path& path) {
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (loaded == nullptr) {
    throw std::runtime_error("cannot read " + path.string() + ": " + IMG_GetError());
  }
  // Brings any source format to 32-bit words with alpha in the top byte, the layout cairo's ARGB32
  // uses, so the loop needs one case only.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (argb == nullptr) {
    throw std::runtime_error("cannot convert " + path.string());
  }
  Canvas canvas(argb->w, argb->h);
  std::uint8_t* target = canvas.mutablePixels();
  for (int y = 0; y < argb->h; ++y) {
    // Rows may be padded, and differently on each side, so each row start comes from its own pitch
    // or stride.
    const auto* source = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 y * argb->pitch);
    auto* row = reinterpret_cast<std::uint32_t*>(target + y * canvas.stride());
    for (int x = 0; x < argb->w; ++x) {
      const std::uint32_t p = source[x], a = p >> 24;
      // Adding 127 rounds to nearest: c = 200, a = 128 gives 25727 / 255 = 100. Alpha 255 leaves c
      // unchanged and alpha 0 gives 0.
      const auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
  }
  SDL_FreeSurface(argb);
  // The pixels were written behind cairo's back; this makes it drop anything it has cached.
  cairo_surface_mark_dirty(canvas.surface());
  return canvas;
}

}  // namespace

Canvas readPicture(const std::filesystem::path& path) {
  // The comparison is case-sensitive, so ".PNG" takes the SDL route.
  if (path.extension() != ".png") return readThroughSdl(path);
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw std::runtime_error("cannot read " + path.string());
  }
  return Canvas(surface);
}

Canvas scaledCopy(const Canvas& source, double factor) {
  // Sizes truncate, but stay at least one pixel however small the factor.
  Canvas copy(std::max(1, static_cast<int>(source.width() * factor)), std::max(1, static_cast<int>(source.height() * factor)));
  cairo_scale(copy.cr(), factor, factor);
  paintAt(copy.cr(), source, 0, 0);
  cairo_identity_matrix(copy.cr());
  return copy;
}

}  // namespace assetgen
