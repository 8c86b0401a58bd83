#pragma once
// Size of the desktop window: what `--window WxH` means and what the
// program opens when no size is given.

#include <iosfwd>
#include <optional>
#include <string_view>

namespace gem::app {

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(PixelSize, PixelSize) = default;
};

std::ostream& operator<<(std::ostream& out, PixelSize size);

// Largest accepted side of a window given on the command line.
inline constexpr int kLargestWindowSide = 16384;

// "540x960" (or "540X960"): both sides whole numbers from 1 to
// kLargestWindowSide. Anything else is nullopt.
std::optional<PixelSize> parseWindowSize(std::string_view text);

// The window the game opens by default: a portrait window with the design
// area's proportions (640 x 1136), as large as fits in 90 % of the usable
// height and 90 % of the usable width of the display. A usable area that is
// empty (the display could not be asked) gives a 360 x 639 window.
PixelSize defaultWindowSize(PixelSize usableDisplayArea);

}  // namespace gem::app
