#pragma once
// Small builders shared by the platform tests: solid pictures, quads and
// colour comparison with a tolerance (the software renderer rounds), and
// the shared temporary folders and file reading.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/image/image.hpp"
#include "engine/render/renderer.hpp"
#include "tests/support/temporary_folder.hpp"
#include "tests/support/virtual_display.hpp"

namespace engine::testing {

// The renderers a test runs on, by SDL render driver ("software": SDL's
// software renderer headless), and a case's name: its driver.
inline const auto kRenderDrivers = ::testing::Values(std::string("software"), std::string("opengl"));
inline std::string renderDriverName(const ::testing::TestParamInfo<std::string>& testCase) { return testCase.param; }

// Puts `display` in use for a driver other than the software renderer, or
// skips the case when there is none (check IsSkipped() after).
inline void useDisplayFor(const std::string& driver, std::optional<gem::testing::ScopedDisplayUse>& display) {
  if (driver == "software") return;
  if (const auto why = gem::testing::openGlUnavailable()) GTEST_SKIP() << *why;
  display.emplace(gem::testing::sharedVirtualDisplay());
}

inline void setPixel(Image& image, int x, int y, Color4B colour) {
  const std::size_t i = image.offsetOf(x, y);
  image.rgba[i] = colour.r;
  image.rgba[i + 1] = colour.g;
  image.rgba[i + 2] = colour.b;
  image.rgba[i + 3] = colour.a;
}

inline Image solidImage(int width, int height, Color4B colour) {
  Image image{width, height, std::vector<std::uint8_t>(rgbaByteCount(width, height))};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) setPixel(image, x, y, colour);
  }
  return image;
}

// Every pixel different, alpha included, so that any change of filtering,
// of the part shown or of blending shows up.
inline Image noisyPicture(int width, int height) {
  Image image{width, height, std::vector<std::uint8_t>(rgbaByteCount(width, height))};
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : image.rgba) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return image;
}

// The noisy picture with every pixel opaque, for what only opaque pictures get.
inline Image opaqueNoisyPicture(int width, int height) {
  Image image = noisyPicture(width, height);
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

struct Quad {
  std::array<Vertex, 4> vertices;
  static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
};

// Corners clockwise on screen from the top left, uv 0..1 across.
inline Quad quad(std::array<Vec2, 4> corners, Color4B colour) {
  const std::array<Vec2, 4> uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
  Quad q;
  for (std::size_t i = 0; i < 4; ++i) q.vertices[i] = Vertex{corners[i], uv[i], colour};
  return q;
}

inline Quad rectQuad(float left, float top, float width, float height, Color4B colour) {
  return quad({Vec2{left, top}, Vec2{left + width, top}, Vec2{left + width, top + height}, Vec2{left, top + height}},
              colour);
}

inline void submitQuad(Renderer& renderer, const Texture* texture, BlendMode blend, const Quad& q) {
  renderer.submit(texture, blend, q.vertices, q.kIndices);
}

inline ::testing::AssertionResult colourNear(Color4B actual, Color4B expected, int tolerance = 3) {
  const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
      near(actual.a, expected.a)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Whether the pictures differ by at most `tolerance` in any channel (0:
// the same bytes).
inline ::testing::AssertionResult sameWithin(const Image& shown, const Image& expected, int tolerance) {
  if (shown.width != expected.width || shown.height != expected.height) {
    return ::testing::AssertionFailure() << "sizes differ";
  }
  for (std::size_t i = 0; i < shown.rgba.size(); ++i) {
    const int step = std::abs(int(shown.rgba[i]) - int(expected.rgba[i]));
    if (step > tolerance) return ::testing::AssertionFailure() << "byte " << i << " differs by " << step;
  }
  return ::testing::AssertionSuccess();
}

using gem::testing::readBytes;
using gem::testing::TemporaryFolder;

}  // namespace engine::testing
