// Reducing pictures. Sections: halving; any smaller size.
#include "engine/image/image_reduce.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// One source pixel's share of a reduced pixel along one axis.
struct Share {
  int source;
  float weight;  // the shares of a reduced pixel add up to 1
};

// For each of `reducedLength` pixels, the source pixels it covers along an
// axis of `sourceLength` pixels.
std::vector<std::vector<Share>> sharesAlong(int sourceLength, int reducedLength) {
  // Source pixels per reduced pixel, 1 or more. Reducing 5 to 2 gives 2.5: the first reduced pixel
  // spans 0 to 2.5 and takes sources 0, 1 and 2 with weights 0.4, 0.4 and 0.2; the second takes
  // sources 2, 3 and 4 with 0.2, 0.4 and 0.4.
  const double step = static_cast<double>(sourceLength) / reducedLength;
  std::vector<std::vector<Share>> shares(static_cast<std::size_t>(reducedLength));
  for (int reduced = 0; reduced < reducedLength; ++reduced) {
    const double from = reduced * step;
    // Rounding can carry the last product just past sourceLength; without the cap the loop below
    // could then hand out a source index one beyond the axis.
    const double to = std::min(static_cast<double>(sourceLength), (reduced + 1) * step);
    for (auto source = static_cast<int>(from); source < to; ++source) {
      const double covered = std::min(to, source + 1.0) - std::max(from, static_cast<double>(source));
      if (covered > 0.0) shares[static_cast<std::size_t>(reduced)].push_back({source, static_cast<float>(covered / step)});
    }
  }
  return shares;
}

// Red, green and blue premultiplied by alpha, then alpha.
using Premultiplied = std::array<float, 4>;

void addShare(Premultiplied& sum, const Premultiplied& pixel, float weight) {
  for (std::size_t c = 0; c < 4; ++c) sum[c] += pixel[c] * weight;
}

Premultiplied premultiplied(const std::uint8_t* pixel) {
  const auto alpha = static_cast<float>(pixel[3]);
  // Colours now run up to 255 * 255 while alpha stays within 0 to 255, so sums must go through
  // storeStraight before they are bytes again.
  return {pixel[0] * alpha, pixel[1] * alpha, pixel[2] * alpha, alpha};
}

void storeStraight(const Premultiplied& sum, std::uint8_t* out) {
  const float alpha = sum[3];
  for (std::size_t c = 0; c < 3; ++c) {
    // A sum with no alpha has no colour to recover, so it becomes black instead of dividing by
    // zero. The cast truncates, hence the added half; the clamp catches sums that float error
    // leaves slightly out of range.
    out[c] = static_cast<std::uint8_t>(alpha <= 0.0f ? 0.0f : std::clamp(sum[c] / alpha + 0.5f, 0.0f, 255.0f));
  }
  out[3] = static_cast<std::uint8_t>(std::clamp(alpha + 0.5f, 0.0f, 255.0f));
}

// Every source row reduced across: sourceHeight rows of `columns.size()`
// premultiplied pixels.
std::vector<Premultiplied> reducedAcross(const Image& picture, const std::vector<std::vector<Share>>& columns) {
  // Rows start at zero because shares are added into them, and a pixel whose sources are all clear
  // is never written.
  std::vector<Premultiplied> rows(columns.size() * static_cast<std::size_t>(picture.height), Premultiplied{});
  Premultiplied* out = rows.data();
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* row = picture.rgba.data() + picture.offsetOf(0, y);
    for (const std::vector<Share>& column : columns) {
      for (const Share& share : column) {
        const std::uint8_t* pixel = row + 4 * share.source;
        if (pixel[3] != 0) addShare(*out, premultiplied(pixel), share.weight);  // most of a photo is clear
      }
      ++out;
    }
  }
  return rows;
}

}  // namespace

// ---- Halving ------------------------------------------------------------------------

Image halvedImage(const Image& picture) {
  Image half;
  half.width = picture.width / 2;
  half.height = picture.height / 2;
  half.rgba.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
  std::uint8_t* out = half.rgba.data();
  for (int y = 0; y < half.height; ++y) {
    const std::uint8_t* top = picture.rgba.data() + static_cast<std::size_t>(2 * y) * rowBytes;
    const std::uint8_t* bottom = top + rowBytes;
    for (int x = 0; x < half.width; ++x, top += 8, bottom += 8, out += 4) {
      const std::uint8_t* block[4] = {top, top + 4, bottom, bottom + 4};
      unsigned alpha = 0;
      unsigned weighted[3] = {0, 0, 0};
      for (const std::uint8_t* pixel : block) {
        alpha += pixel[3];
        // Weighting by alpha keeps the colour of clear pixels out. One opaque pixel with red 200
        // beside three clear ones sums to 51000 over alpha 255, which gives red 200 again and an
        // alpha of 64.
        for (int c = 0; c < 3; ++c) weighted[c] += pixel[c] * pixel[3];
      }
      for (int c = 0; c < 3; ++c) {
        // Adding half the divisor rounds to the nearest value; a fully clear block has no divisor
        // and stays black.
        out[c] = static_cast<std::uint8_t>(alpha == 0 ? 0 : (weighted[c] + alpha / 2) / alpha);
      }
      out[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
    }
  }
  return half;
}

// ---- Any smaller size ---------------------------------------------------------------

Image reducedImage(const Image& picture, int width, int height) {
  // Sides below 1 would break the division in sharesAlong, and the byte count check keeps the row
  // reads in reducedAcross inside rgba. An empty picture fails here too, since no width and height
  // fit it.
  if (width < 1 || height < 1 || width > picture.width || height > picture.height ||
      picture.rgba.size() != picture.byteCount()) {
    return {};
  }
  // The reduction runs across first and then down, so a source pixel's final weight is the product
  // of its column share and its row share, the part of the area it covers.
  const std::vector<std::vector<Share>> columns = sharesAlong(picture.width, width);
  const std::vector<Premultiplied> across = reducedAcross(picture, columns);
  Image reduced{width, height, std::vector<std::uint8_t>(rgbaByteCount(width, height))};
  const std::vector<std::vector<Share>> rows = sharesAlong(picture.height, height);
  std::uint8_t* out = reduced.rgba.data();
  for (const std::vector<Share>& row : rows) {
    for (std::size_t x = 0; x < columns.size(); ++x, out += 4) {
      Premultiplied sum{};
      for (const Share& share : row) {
        // The intermediate rows are already `width` pixels wide but still as many as the source
        // has, so the row share picks the row and x the column.
        const Premultiplied& part = across[static_cast<std::size_t>(share.source) * columns.size() + x];
        if (part[3] > 0.0f) addShare(sum, part, share.weight);
      }
      // Alpha is divided out only here, once both passes are summed, so no rounding to bytes
      // happens in between.
      storeStraight(sum, out);
    }
  }
  return reduced;
}

}  // namespace engine
