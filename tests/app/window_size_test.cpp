/*
 * Checks the window size chosen for a display and the reading of sizes given as text.
 */
#include "app/window_size.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace gem::app {
namespace {

TEST(DefaultWindowSize, FillsNinetyPercentOfTheLimitingSide) {
  struct Case {
    PixelSize usable;
    PixelSize window;
  };
  // For 1920 x 1040 the height gives 936, and 936 * 640 / 1136 rounds to 527. If either side is
  // zero or negative, a fixed 360 x 639 is used.
  const Case cases[] = {
      {{1920, 1040}, {527, 936}},    // landscape desktop: the height limits
      {{3840, 2110}, {1070, 1899}},
      {{1080, 1920}, {972, 1725}},   // portrait monitor: the width limits
      {{640, 1136}, {576, 1022}},
      {{10, 10}, {5, 9}},
      {{0, 0}, {360, 639}},          // display unknown
      {{-5, 900}, {360, 639}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(defaultWindowSize(c.usable), c.window) << "usable " << c.usable;
  }
}

TEST(DefaultWindowSize, KeepsTheDesignProportionsAndFitsAnyDisplay) {
  for (int width = 200; width <= 4000; width += 97) {
    for (int height = 200; height <= 4000; height += 89) {
      const PixelSize window = defaultWindowSize({width, height});
      // Half a pixel allows for rounding to whole pixels.
      EXPECT_LE(window.width, width * 0.9 + 0.5) << width << "x" << height;
      EXPECT_LE(window.height, height * 0.9 + 0.5) << width << "x" << height;
      // Both sides are rounded, so the proportions may be off by up to one pixel.
      EXPECT_NEAR(window.height * 640.0 / 1136.0, window.width, 1.0) << width << "x" << height;
    }
  }
}

TEST(ParseWindowSize, AcceptsBothSeparators) {
  EXPECT_EQ(parseWindowSize("540x960"), (PixelSize{540, 960}));
  EXPECT_EQ(parseWindowSize("540X960"), (PixelSize{540, 960}));
  // Leading zeros do not mean octal, which would make 0540 into 352.
  EXPECT_EQ(parseWindowSize("0540x0960"), (PixelSize{540, 960}));
}

}  // namespace
}  // namespace gem::app
