#pragma once
// Comparing two pictures of the same scene tile by tile: the largest
// difference of a colour channel (premultiplied by alpha) or of alpha,
// averaged over a square tile, and where it lies. A difference that only
// moves edges by a pixel or samples a thin line at other points averages
// out over a tile; a picture missing, stale, moved or miscoloured does not.
//
// Pictures are read with libpng alone, so that the codecs under test never
// judge their own output.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gem::testing {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, rows from the top
};

// Nothing when the file is missing or libpng cannot read it.
std::optional<Picture> readPicture(const std::filesystem::path& file);

struct TileDifference {
  double levels = 0.0;  // 0 to 255
  int left = 0;         // the tile, pixels from the top-left corner
  int top = 0;
  std::string channel;  // "red", "green", "blue" or "alpha"
};

// The worst tile of two pictures of one size; tiles that would reach past
// the right or bottom edge are cut there.
TileDifference worstTileDifference(const Picture& a, const Picture& b, int tileSide);

}  // namespace gem::testing
