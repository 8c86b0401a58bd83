/*
 * Decodes pictures and finds the tile where two of them differ most. For each tile the signed
 * differences of the premultiplied channels are summed, and the size of each sum is divided by the
 * tile's pixel count. The worst average is returned with its place and channel.
 */
#include "tests/plain_renderer/frame_tiles.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "tests/support/libpng_reference.hpp"
#include "tests/support/temporary_folder.hpp"

namespace gem::testing {
namespace {

constexpr std::array<const char*, 4> kChannels{"red", "green", "blue", "alpha"};

// Channel `c` of pixel `i`, colour premultiplied by alpha, in levels.
double premultiplied(const Picture& picture, std::size_t i, std::size_t c) {
  // A value of 200 at alpha 51 counts as 40, and colour under alpha 0 counts as nothing.
  const double alpha = picture.rgba[i * 4 + 3];
  const double value = picture.rgba[i * 4 + c];
  return c == 3 ? value : value * alpha / 255.0;
}

// The sums of each channel over the tile at (left, top).
std::array<double, 4> tileSums(const Picture& a, const Picture& b, int left, int top, int side) {
  std::array<double, 4> sums{};
  for (int y = top; y < std::min(top + side, a.height); ++y) {
    for (int x = left; x < std::min(left + side, a.width); ++x) {
      const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x);
      // Signs are kept, so +200 and -200 within one tile cancel out.
      for (std::size_t c = 0; c < 4; ++c) sums[c] += premultiplied(a, i, c) - premultiplied(b, i, c);
    }
  }
  return sums;
}

}  // namespace

std::optional<Picture> readPicture(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = readBytes(file);
  LibpngDecode decoded = decodeWithLibpng(bytes.data(), bytes.size());
  if (!decoded.rgba) return std::nullopt;
  return Picture{static_cast<int>(decoded.width), static_cast<int>(decoded.height), std::move(*decoded.rgba)};
}

// `b` is read with the width and height of `a`, so the caller must check that they match; tileSide
// must be positive for the loops to advance.
TileDifference worstTileDifference(const Picture& a, const Picture& b, int tileSide) {
  TileDifference worst;
  for (int top = 0; top < a.height; top += tileSide) {
    for (int left = 0; left < a.width; left += tileSide) {
      // At width 1080 and side 16 the last column is 8 pixels wide, so a full-height tile there is
      // averaged over 128 pixels.
      const double pixels = static_cast<double>(std::min(tileSide, a.width - left) * std::min(tileSide, a.height - top));
      const std::array<double, 4> sums = tileSums(a, b, left, top, tileSide);
      for (std::size_t c = 0; c < 4; ++c) {
        const double levels = std::fabs(sums[c]) / pixels;
        if (levels > worst.levels) worst = {levels, left, top, kChannels[c]};
      }
    }
  }
  return worst;
}

}  // namespace gem::testing
