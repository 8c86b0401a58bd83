/*
 * Owns a cairo image surface and the context that draws on it, and encodes the finished pixels.
 * Callers draw through cr() and then ask for bytes or save a PNG; encoding only reads the surface,
 * so it can be repeated. PNG data is collected by appendBytes from cairo's stream writer, while
 * JPEG rows pass through unpremultipliedRgbRow on their way to libjpeg.
 */
#include "ui_canvas.hpp"

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace assetgen::ui {
namespace {

// Cairo may call this many times for one picture; `closure` is the vector that png() passes in,
// and each piece goes at its end.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Undoes cairo's premultiplied, native-endian ARGB for one row.
void unpremultipliedRgbRow(const std::uint8_t* source, int width, std::vector<JSAMPLE>& row) {
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(source);
  const auto columns = static_cast<std::size_t>(width);
  for (std::size_t x = 0; x < columns; ++x) {
    const std::uint32_t argb = pixels[x];
    const unsigned alpha = argb >> 24;
    for (std::size_t channel = 0; channel < 3; ++channel) {
      const unsigned value = (argb >> (16 - 8 * channel)) & 0xff;
      // Adding alpha / 2 rounds to nearest: value 64 at alpha 128 gives 128. Alpha itself is
      // dropped, not blended, and fully transparent pixels become black.
      row[3 * x + channel] = static_cast<JSAMPLE>(alpha == 0 ? 0 : (value * 255 + alpha / 2) / alpha);
    }
  }
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  // A context made for a failed surface carries that error, so one check covers both calls.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a cairo canvas");
  }
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

std::vector<std::uint8_t> Canvas::png() const {
  cairo_surface_flush(surface_);
  std::vector<std::uint8_t> bytes;
  if (cairo_surface_write_to_png_stream(surface_, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot encode a PNG");
  }
  return bytes;
}

std::vector<std::uint8_t> Canvas::jpeg(int quality) const {
  cairo_surface_flush(surface_);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // Must be set before jpeg_create_compress, which may already report errors through it.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width_);
  info.image_height = static_cast<JDIMENSION>(height_);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs the input colour space set above, and resets the parameters, so quality and the other
  // settings must come after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.dct_method = JDCT_ISLOW;  // the integer transform: same bytes on every machine
  info.optimize_coding = TRUE;
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width_) * 3);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  while (info.next_scanline < info.image_height) {
    unpremultipliedRgbRow(data + static_cast<std::ptrdiff_t>(info.next_scanline) * stride, width_, row);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  // jpeg_mem_dest allocated this buffer with malloc, and destroying the compressor does not free
  // it.
  std::free(buffer);
  return bytes;
}

void Canvas::savePng(const Output& output, std::string_view name) const { output.write(name, png()); }

}  // namespace assetgen::ui
