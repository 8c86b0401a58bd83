// The area the renderers count as drawn: triangles cut to the target and
// clip, whatever their shape and however far they reach outside, and a
// frame's count on SDL's software renderer, where a clear fills the screen
// and a kept frame start counts once as one screen copy instead of the
// drawings it stands for.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/platform/headless_platform.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "engine/render/drawn_area.hpp"
#include "tests/engine_platform/drawing_helpers.hpp"

namespace engine {
namespace {

struct AreaCase {
  const char* what;
  std::vector<SDL_FPoint> corners;  // a convex polygon, drawn as a fan of triangles
  double area;
};

std::vector<SDL_Vertex> verticesAt(const std::vector<SDL_FPoint>& corners) {
  std::vector<SDL_Vertex> vertices;
  for (const SDL_FPoint& corner : corners) vertices.push_back({corner, {255, 255, 255, 255}, {0, 0}});
  return vertices;
}

std::vector<int> fan(std::size_t corners) {
  std::vector<int> indices;
  for (std::size_t i = 1; i + 1 < corners; ++i) indices.insert(indices.end(), {0, int(i), int(i + 1)});
  return indices;
}

TEST(DrawnArea, CountsWhatLiesInsideTheBounds) {
  const SDL_Rect bounds{10, 20, 100, 50};  // x 10..110, y 20..70
  const AreaCase cases[] = {
      {"rectangle inside", {{20, 30}, {60, 30}, {60, 50}, {20, 50}}, 800.0},
      {"rectangle half past the left edge", {{0, 30}, {20, 30}, {20, 40}, {0, 40}}, 100.0},
      {"rectangle covering the bounds and more", {{-500, -500}, {900, -500}, {900, 900}, {-500, 900}}, 5000.0},
      {"rectangle wholly outside", {{120, 30}, {160, 30}, {160, 50}, {120, 50}}, 0.0},
      {"rectangle touching an edge from outside", {{0, 30}, {10, 30}, {10, 50}, {0, 50}}, 0.0},
      // A diamond of half-diagonal 20 centred on the corner (10, 20):
      // a quarter of its 800 lies inside.
      {"diamond over a corner", {{10, 0}, {30, 20}, {10, 40}, {-10, 20}}, 200.0},
      // The 10 x 10 square of it inside, less the corner its long side cuts off.
      {"triangle across two edges", {{100, 60}, {115, 60}, {100, 75}}, 100.0 - 5.0 * 5.0 / 2.0},
      {"triangle wound the other way", {{20, 30}, {20, 50}, {60, 30}}, 400.0},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SDL_Vertex> vertices = verticesAt(c.corners);
    EXPECT_NEAR(drawnArea(vertices, fan(c.corners.size()), bounds), c.area, 1e-3);
  }
}

constexpr int kFrameWidth = 80;
constexpr int kFrameHeight = 60;
constexpr double kFrameScreen = double(kFrameWidth) * kFrameHeight;

// A frame of the headless software renderer: a clear, an opaque backdrop,
// a translucent glow over all of it (a beginning worth keeping), a stone
// half off the right edge, and a glow under a clip; its count of pixels.
double drawnInFrame(HeadlessPlatform& platform, const Texture& backdrop, const Texture& glow, float stoneX) {
  Renderer& renderer = platform.renderer();
  renderer.resetFrameStats();
  renderer.clear({0, 0, 0, 255});
  const Color4B untinted{255, 255, 255, 255};
  testing::submitQuad(renderer, &backdrop, BlendMode::Alpha, testing::rectQuad(0, 0, kFrameWidth, kFrameHeight, untinted));
  testing::submitQuad(renderer, &glow, BlendMode::Alpha, testing::rectQuad(0, 0, kFrameWidth, kFrameHeight, untinted));
  testing::submitQuad(renderer, &glow, BlendMode::Additive, testing::rectQuad(stoneX, 10, 20, 10, untinted));
  renderer.setClip(Rect(0, 0, 10, 10));
  testing::submitQuad(renderer, &glow, BlendMode::Alpha, testing::rectQuad(5, 5, 30, 30, untinted));
  renderer.setClip(std::nullopt);
  renderer.present();
  return renderer.frameStats().pixelsDrawn;
}

TEST(DrawnArea, FrameCountsClearsCutDrawingsAndKeptStartsOnce) {
  HeadlessPlatform platform(kFrameWidth, kFrameHeight);
  Renderer& renderer = platform.renderer();
  const auto backdrop = renderer.createTexture(testing::opaqueNoisyPicture(kFrameWidth, kFrameHeight));
  const auto glow = renderer.createTexture(testing::noisyPicture(kFrameWidth, kFrameHeight));
  // Clear, backdrop and glow 3 screens; the stone 10 x 10 inside; the
  // clipped glow 5 x 5.
  const double whole = 3.0 * kFrameScreen + 100.0 + 25.0;
  EXPECT_DOUBLE_EQ(drawnInFrame(platform, *backdrop, *glow, 70.0f), whole);
  // Frames that begin alike: once the beginning is kept, a frame shows it
  // as one screen copy, then draws the stone and the clipped glow.
  double kept = 0.0;
  for (int frame = 0; frame < 6; ++frame) kept = drawnInFrame(platform, *backdrop, *glow, 40.0f + float(frame));
  ASSERT_EQ(static_cast<SdlRenderer&>(renderer).reusedDrawings(), 2u);
  EXPECT_DOUBLE_EQ(kept, kFrameScreen + 200.0 + 25.0);
}

}  // namespace
}  // namespace engine
