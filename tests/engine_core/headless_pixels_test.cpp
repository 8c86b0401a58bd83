// The scene graph through the real headless backend: what the director
// draws lands on the expected pixels, with the exact-fit stretch, tint,
// opacity and the fade through black.
#include <gtest/gtest.h>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "engine/platform/headless_platform.hpp"

namespace engine {
namespace {

void expectColour(Color4B actual, Color4B expected, int tolerance = 2) {
  const auto near = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  EXPECT_TRUE(near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
              near(actual.a, expected.a))
      << "actual " << actual << ", expected " << expected;
}

Image whitePicture(int width, int height) {
  Image image{width, height, {}};
  image.rgba.assign(static_cast<std::size_t>(width * height * 4), 255);
  return image;
}

// A 32 x 64 design on a 64 x 256 frame buffer: 2 pixels a point across,
// 4 pixels a point down.
class HeadlessPixels : public ::testing::Test {
 protected:
  HeadlessPixels() : platform(64, 256), director(platform) {
    director.setDesignSize({32, 64});
    director.runWithScene(Scene::create());
    scene = director.runningScene();
  }

  Image drawFrame() {
    platform.requestFrame();
    director.runFrame();
    return platform.readScreen();
  }

  HeadlessPlatform platform;
  Director director;
  Scene* scene = nullptr;
};

TEST_F(HeadlessPixels, ExactFitStretchesTheDesignAndVerticesCarryTintAndOpacity) {
  scene->addChild(ColorLayer::create(Color4B{255, 0, 0, 255}));
  const auto texture = platform.renderer().createTexture(whitePicture(4, 4));
  Sprite* sprite = scene->addChild(Sprite::create(texture.get()));
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition({8, 8});  // covers design (8, 8)..(12, 12)
  sprite->setColor({0, 0, 255});
  sprite->setOpacity(128);

  const Image screen = drawFrame();
  expectColour(screen.pixel(2, 2), Color4B{255, 0, 0, 255});
  // Design (10, 10) is pixel (20, 256 - 40): half blue over red.
  expectColour(screen.pixel(20, 215), Color4B{127, 0, 128, 255});
  // The sprite's top edge sits at design y 12, pixel row 208.
  expectColour(screen.pixel(20, 206), Color4B{255, 0, 0, 255});
  expectColour(screen.pixel(20, 209), Color4B{127, 0, 128, 255});
}

TEST_F(HeadlessPixels, AFadeThroughBlackIsDarkestHalfway) {
  scene->addChild(ColorLayer::create(Color4B{255, 255, 255, 255}));
  auto next = Scene::create();
  next->addChild(ColorLayer::create(Color4B{0, 255, 0, 255}));
  director.replaceScene(std::move(next), TransitionStyle::fade(1.0));
  director.runFrame();  // the transition starts at the end of this frame
  for (int frame = 0; frame < 14; ++frame) {
    director.runFrame();
  }
  const Image quarter = drawFrame();  // 0.25 s: white half way to black
  expectColour(quarter.pixel(10, 10), Color4B{128, 128, 128, 255}, 3);
  for (int frame = 0; frame < 14; ++frame) {
    director.runFrame();
  }
  const Image halfway = drawFrame();
  expectColour(halfway.pixel(10, 10), Color4B{0, 0, 0, 255}, 3);
  for (int frame = 0; frame < 31; ++frame) {
    director.runFrame();
  }
  EXPECT_FALSE(director.isInTransition());
  expectColour(drawFrame().pixel(10, 10), Color4B{0, 255, 0, 255});
}

// A full-screen picture stretched onto a phone's screen lands on the same
// pixels in both of its triangles: the red-blue border of a half-red,
// half-blue picture stays one straight vertical line from top to bottom.
TEST(HeadlessPixelsOnAPhone, AStretchedPictureHasNoSeamBetweenItsTriangles) {
  HeadlessPlatform platform(1080, 2340);
  Director director(platform);
  director.setDesignSize({640, 1136});
  director.runWithScene(Scene::create());
  Image halves{640, 1136, {}};
  halves.rgba.resize(640u * 1136u * 4u);
  for (std::size_t pixel = 0; pixel < 640u * 1136u; ++pixel) {
    const bool left = pixel % 640 < 320;
    halves.rgba[pixel * 4] = left ? 255 : 0;
    halves.rgba[pixel * 4 + 2] = left ? 0 : 255;
    halves.rgba[pixel * 4 + 3] = 255;
  }
  const auto texture = platform.renderer().createTexture(halves);
  Sprite* sprite = director.runningScene()->addChild(Sprite::create(texture.get()));
  sprite->setPosition({320, 568});
  sprite->setScaleY(0.8192f);  // the fit of a 1080 x 2340 screen

  platform.requestFrame();
  director.runFrame();
  const Image screen = platform.readScreen();
  // Design x 320 is pixel column 540; the picture covers rows 212..2127.
  for (int row = 250; row < 2100; row += 50) {
    SCOPED_TRACE(row);
    expectColour(screen.pixel(536, row), Color4B{255, 0, 0, 255});
    expectColour(screen.pixel(544, row), Color4B{0, 0, 255, 255});
  }
}

}  // namespace
}  // namespace engine
