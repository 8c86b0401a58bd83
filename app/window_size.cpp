/*
 * Reads a window size from text and derives a default one from the display's usable area, keeping
 * the design area's proportions.
 */
#include "app/window_size.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/design_area.hpp"
#include "app/strict_number.hpp"

namespace gem::app {
namespace {

constexpr double kScreenShare = 0.9;
constexpr PixelSize kFallbackUsableArea{400, 710};

// At least 1, so a tiny display area cannot round a side down to zero.
int roundedSide(double side) { return std::max(1, static_cast<int>(std::lround(side))); }

}  // namespace

std::ostream& operator<<(std::ostream& out, PixelSize size) {
  return out << size.width << "x" << size.height;
}

std::optional<PixelSize> parseWindowSize(std::string_view text) {
  // Splits at the first x; a second one, as in "1x2x3", lands in the height text, where parseCount
  // refuses it.
  const auto separator = text.find_first_of("xX");
  if (separator == std::string_view::npos) {
    return std::nullopt;
  }
  const auto width = parseCount(text.substr(0, separator), kLargestWindowSide);
  const auto height = parseCount(text.substr(separator + 1), kLargestWindowSide);
  if (!width || !height || *width == 0 || *height == 0) {
    return std::nullopt;
  }
  return PixelSize{*width, *height};
}

PixelSize defaultWindowSize(PixelSize usableDisplayArea) {
  const PixelSize area = usableDisplayArea.width > 0 && usableDisplayArea.height > 0
                             ? usableDisplayArea
                             : kFallbackUsableArea;
  const double widthPerHeight = kDesignWidth / kDesignHeight;
  const double maxWidth = area.width * kScreenShare;
  const double maxHeight = area.height * kScreenShare;
  // The height decides when the width it calls for fits. On 1920x1080 the limits are 1728 and 972,
  // and 972 * 640 / 1136 gives 548x972.
  if (maxHeight * widthPerHeight <= maxWidth) {
    return {roundedSide(maxHeight * widthPerHeight), roundedSide(maxHeight)};
  }
  return {roundedSide(maxWidth), roundedSide(maxWidth / widthPerHeight)};
}

}  // namespace gem::app
