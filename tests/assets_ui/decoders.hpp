#pragma once
// Small decoders for the asset tests: PNG and JPEG pictures into RGBA
// pixels, MP3 sounds into float samples (through mpg123, which trims the
// encoder delay and padding the way the game's audio player does).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gem::testing {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom

  // Alpha at (x, y) given with the origin at the bottom left, y up, as the
  // scenes place children inside a picture.
  int alphaAt(double x, double y) const;
  // Where the red byte of pixel (column, row) sits in rgba, rows from the top.
  std::size_t offsetOf(int column, int row) const {
    return (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)) * 4;
  }
};

std::optional<Picture> readPng(const std::filesystem::path& path);
std::optional<Picture> readJpeg(const std::filesystem::path& path);

struct Sound {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved

  double seconds() const { return channels == 0 ? 0 : static_cast<double>(samples.size()) / channels / rate; }
};

std::optional<Sound> readMp3(const std::filesystem::path& path);

// The generated resource folder, as a path.
std::filesystem::path resourcePath(const std::string& name);

}  // namespace gem::testing
