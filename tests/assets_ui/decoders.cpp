/*
 * Decodes a whole picture or sound file into memory and answers std::nullopt when the file can't
 * be opened or a decoding step reports failure, so that the calling test words the message. PNG
 * and JPEG end in the same layout, packed RGBA rows from the top, so offsetOf and alphaAt serve
 * both. MP3 data is gathered block by block into one run of float samples.
 */
#include "tests/assets_ui/decoders.hpp"

#include <jpeglib.h>
#include <mpg123.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "tests/support/test_environment.hpp"

namespace gem::testing {

// Flips y into a row from the top: with height 10, y 0.5 is row 9 and y 9.5 is row 0. Points
// outside the picture count as transparent.
int Picture::alphaAt(double x, double y) const {
  // Rounding down matters left of the edge: a plain cast would turn -0.5 into column 0, while
  // floor gives -1, which is outside.
  const int column = static_cast<int>(std::floor(x));
  const int row = height - 1 - static_cast<int>(std::floor(y));
  if (column < 0 || column >= width || row < 0 || row >= height) return 0;
  return rgba[offsetOf(column, row) + 3];
}

std::optional<Picture> readPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

std::optional<Picture> readJpeg(const std::filesystem::path& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return std::nullopt;
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  // Corrupt data is reported as warnings we count, rather than exits.
  errors.emit_message = [](j_common_ptr common, int level) {
    // Negative levels are warnings; the others are trace messages and are dropped. The count
    // decides at the end whether the picture is accepted.
    if (level < 0) ++common->err->num_warnings;
  };
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file.get());
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  // Must stand between reading the header, which sets a default colour space, and starting the
  // decompression, which fixes it.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  Picture picture;
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  const std::size_t width = info.output_width;
  // JPEG has no alpha, so the fill makes each pixel opaque and the loop below overwrites only red,
  // green and blue.
  picture.rgba.assign(width * info.output_height * 4, 255);
  std::vector<JSAMPLE> row(width * 3);
  while (info.output_scanline < info.output_height) {
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    const std::size_t y = info.output_scanline;
    JSAMPROW rows[] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (std::size_t x = 0; x < width; ++x) {
      for (std::size_t c = 0; c < 3; ++c) picture.rgba[(y * width + x) * 4 + c] = row[3 * x + c];
    }
  }
  jpeg_finish_decompress(&info);
  const bool clean = errors.num_warnings == 0;
  jpeg_destroy_decompress(&info);
  if (!clean) return std::nullopt;
  return picture;
}

std::optional<Sound> readMp3(const std::filesystem::path& path) {
  mpg123_init();  // a no-op after the first call in mpg123 1.27 and later
  int error = 0;
  std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> handle(mpg123_new(nullptr, &error), mpg123_delete);
  if (!handle) return std::nullopt;
  // The flags must be set before the file is opened. Forced float output is what lets the read
  // buffer be viewed as floats below.
  mpg123_param(handle.get(), MPG123_FLAGS, MPG123_GAPLESS | MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
  if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) return std::nullopt;
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || encoding != MPG123_ENC_FLOAT_32) {
    mpg123_close(handle.get());
    return std::nullopt;
  }
  Sound sound;
  sound.rate = static_cast<int>(rate);
  sound.channels = channels;
  std::vector<unsigned char> buffer(1 << 16);
  for (;;) {
    std::size_t done = 0;
    const int status = mpg123_read(handle.get(), buffer.data(), buffer.size(), &done);
    const auto* floats = reinterpret_cast<const float*>(buffer.data());
    // The samples are stored before the status is looked at, since the last read may deliver data
    // together with MPG123_DONE. The count is in bytes: a full buffer of 65536 holds 16384 floats.
    sound.samples.insert(sound.samples.end(), floats, floats + done / sizeof(float));
    if (status == MPG123_DONE) break;
    if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
      mpg123_close(handle.get());
      return std::nullopt;
    }
  }
  mpg123_close(handle.get());
  return sound;
}

std::filesystem::path resourcePath(const std::string& name) { return std::filesystem::path(resourceDir()) / name; }

}  // namespace gem::testing
