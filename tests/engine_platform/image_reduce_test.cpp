// Reducing a picture to any smaller size: each reduced pixel averages what
// it covers, pixels covered in part counting for their part, colour
// weighted by alpha so that clear pixels darken nothing; a size it cannot
// reduce to gives no picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/image/image_reduce.hpp"

namespace engine {
namespace {

struct ReduceCase {
  const char* what;
  Image picture;
  int width;
  int height;
  std::vector<std::uint8_t> expected;  // empty: no picture
};

TEST(ReducedImage, AveragesWhatEachPixelCovers) {
  const std::vector<std::uint8_t> redClearBlueClear{200, 0, 0, 255, 0, 0, 0, 0, 0, 0, 200, 255, 9, 9, 9, 0};
  const ReduceCase cases[] = {
      {"clear pixels darken no colour", Image{2, 2, redClearBlueClear}, 1, 1, {100, 0, 100, 128}},
      {"a pixel covered in part counts for its part",
       Image{3, 1, {90, 0, 0, 255, 0, 90, 0, 255, 0, 0, 90, 255}}, 2, 1, {60, 30, 0, 255, 0, 30, 60, 255}},
      {"the same size keeps the pixels", Image{2, 2, redClearBlueClear}, 2, 2,
       {200, 0, 0, 255, 0, 0, 0, 0, 0, 0, 200, 255, 0, 0, 0, 0}},
      {"no larger size", Image{2, 2, redClearBlueClear}, 3, 2, {}},
      {"no empty size", Image{2, 2, redClearBlueClear}, 0, 1, {}},
      {"no picture whose bytes do not match its size", Image{2, 2, {1, 2, 3}}, 1, 1, {}},
  };
  for (const ReduceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Image reduced = reducedImage(c.picture, c.width, c.height);
    EXPECT_EQ(reduced.rgba, c.expected);
    EXPECT_EQ(reduced.empty(), c.expected.empty());
  }
}

}  // namespace
}  // namespace engine
