// The PNG encoder on the shapes of picture it treats differently: runs of
// fully transparent rows (written as runs of zeros, whatever their length),
// rows with content (deflated, in strips on several threads when there
// are many), and their mixtures. Each file must decode to the very pixels,
// and its pixel data must be one valid zlib stream with a correct checksum;
// libpng's writer, the plain way's, must give the very pixels too.
#include "engine/image/png_writer.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/image/image_file.hpp"

namespace engine {
namespace {

std::uint32_t bigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
         bytes[at + 3];
}

// The IDAT chunks' content, every chunk's checksum verified on the way.
std::vector<std::uint8_t> pixelStream(const std::vector<std::uint8_t>& png) {
  std::vector<std::uint8_t> stream;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = bigEndianAt(png, at);
    const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
    const std::uint32_t crc = bigEndianAt(png, at + 8 + length);
    EXPECT_EQ(crc, crc32(0, png.data() + at + 4, length + 4)) << "chunk " << type;
    if (type == "IDAT") stream.insert(stream.end(), png.begin() + static_cast<long>(at) + 8,
                                      png.begin() + static_cast<long>(at + 8 + length));
    at += 12 + length;
  }
  return stream;
}

// The rows as the stream must hold them: each led by filter type 0.
std::vector<std::uint8_t> unfilteredRows(const Image& image) {
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < image.height; ++y) {
    rows.push_back(0);
    rows.insert(rows.end(), image.rgba.begin() + static_cast<std::ptrdiff_t>(image.offsetOf(0, y)),
                image.rgba.begin() + static_cast<std::ptrdiff_t>(image.offsetOf(0, y + 1)));
  }
  return rows;
}

// `contentRow(y)` tells which rows carry pixels; the others are clear.
Image picture(int width, int height, const std::function<bool(int)>& contentRow) {
  Image image{width, height, std::vector<std::uint8_t>(rgbaByteCount(width, height), 0)};
  for (int y = 0; y < height; ++y) {
    if (!contentRow(y)) continue;
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = &image.rgba[image.offsetOf(x, y)];
      pixel[0] = static_cast<std::uint8_t>(x * 7 + y);
      pixel[1] = static_cast<std::uint8_t>(y * 3);
      pixel[2] = static_cast<std::uint8_t>((x ^ y) & 0xff);
      pixel[3] = static_cast<std::uint8_t>(x % 3 == 0 ? 0 : 128 + (x + y) % 128);
    }
  }
  return image;
}

struct Shape {
  const char* shape;
  int width;
  int height;
  std::function<bool(int)> contentRow;
};

std::vector<Shape> shapes() {
  return {
      {"one drawn pixel", 1, 1, [](int) { return true; }},
      {"one clear pixel", 1, 1, [](int) { return false; }},
      // 52 clear rows of 5 bytes: a zero, 258 copied, one left over.
      {"clear run leaving one zero", 1, 53, [](int y) { return y == 52; }},
      // 207 clear rows: four copies of 258 and two zeros left over.
      {"clear run leaving two zeros", 1, 208, [](int y) { return y == 0; }},
      {"clear run of a short copy", 3, 9, [](int y) { return y == 8; }},
      {"clear top and bottom", 64, 40, [](int y) { return y >= 10 && y < 30; }},
      {"stripes", 33, 30, [](int y) { return y % 4 < 2; }},
      {"all clear, large", 640, 1136, [](int) { return false; }},
      {"drawn in strips, clear margins", 640, 1136, [](int y) { return y > 200 && y < 900; }},
      {"drawn throughout", 500, 400, [](int) { return true; }},
  };
}

TEST(PngWriter, EveryMixOfClearAndDrawnRowsDecodesToTheSamePixels) {
  for (const Shape& c : shapes()) {
    const Image original = picture(c.width, c.height, c.contentRow);
    const std::vector<std::uint8_t> png = encodePng(original);
    ASSERT_GT(png.size(), 8u) << c.shape;

    const std::vector<std::uint8_t> stream = pixelStream(png);
    const std::vector<std::uint8_t> expected = unfilteredRows(original);
    std::vector<std::uint8_t> inflated(expected.size() + 1);
    uLongf inflatedLength = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &inflatedLength, stream.data(), stream.size()), Z_OK) << c.shape;
    inflated.resize(inflatedLength);
    EXPECT_EQ(inflated, expected) << c.shape;

    const ImageLoadResult decoded = decodeImage(png, c.shape);
    ASSERT_TRUE(decoded.ok()) << c.shape << ": " << decoded.error;
    EXPECT_EQ(decoded.image->width, c.width) << c.shape;
    EXPECT_EQ(decoded.image->height, c.height) << c.shape;
    EXPECT_EQ(decoded.image->rgba, original.rgba) << c.shape;
  }
}

// libpng's writer, which the plain way uses, must keep straight alpha and
// every translucent pixel's colour as they are.
TEST(PngWriter, LibpngsWriterGivesTheSamePixelsOfEveryShape) {
  for (const Shape& c : shapes()) {
    const Image original = picture(c.width, c.height, c.contentRow);
    const ImageLoadResult decoded = decodeImage(encodePngWithLibpng(original), c.shape);
    ASSERT_TRUE(decoded.ok()) << c.shape << ": " << decoded.error;
    EXPECT_EQ(decoded.image->width, c.width) << c.shape;
    EXPECT_EQ(decoded.image->height, c.height) << c.shape;
    EXPECT_EQ(decoded.image->rgba, original.rgba) << c.shape;
  }
}

TEST(PngWriter, BothWritersRefuseAnEmptyOrInconsistentImage) {
  const Image empty;
  const Image shortOfBytes{4, 4, std::vector<std::uint8_t>(4 * 4 * 4 - 1, 255)};
  for (const Image* image : {&empty, &shortOfBytes}) {
    EXPECT_TRUE(encodePng(*image).empty());
    EXPECT_TRUE(encodePngWithLibpng(*image).empty());
  }
}

}  // namespace
}  // namespace engine
