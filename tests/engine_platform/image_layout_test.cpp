// Where a picture's bytes lie: the byte count every reader, writer and the
// renderer check an image against, and the offset of one pixel. A side
// below zero must count as no pixels, not wrap round to a huge size.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/image.hpp"

namespace engine {
namespace {

struct LayoutCase {
  const char* name;
  int width, height;
  std::size_t bytes, rowBytes;
};

class ImageLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ImageLayout, CountsFourBytesAPixel) {
  const LayoutCase& c = GetParam();
  const Image image{c.width, c.height, {}};
  EXPECT_EQ(image.byteCount(), c.bytes);
  EXPECT_EQ(image.rowBytes(), c.rowBytes);
  EXPECT_EQ(rgbaByteCount(c.width, c.height), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ImageLayout,
                         ::testing::Values(LayoutCase{"ThreeByTwo", 3, 2, 24, 12}, LayoutCase{"NoRows", 5, 0, 0, 20},
                                           LayoutCase{"NegativeWidth", -1, 5, 0, 0},
                                           LayoutCase{"NegativeHeight", 5, -2, 0, 20},
                                           LayoutCase{"WiderThanAnInt", 70000, 70000, 19600000000u, 280000}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ImageLayout, PixelOffsetsRunRowByRowFromTheTop) {
  Image image{3, 2, std::vector<std::uint8_t>(24)};
  EXPECT_EQ(image.offsetOf(0, 0), 0u);
  EXPECT_EQ(image.offsetOf(2, 0), 8u);
  EXPECT_EQ(image.offsetOf(0, 1), 12u);
  EXPECT_EQ(image.offsetOf(2, 1), 20u);
  image.rgba[image.offsetOf(1, 1) + 2] = 200;
  EXPECT_EQ(image.pixel(1, 1).b, 200);
}

}  // namespace
}  // namespace engine
