// Bar progress displays on screen: which part of the picture shows for a
// percentage, midpoint and change rate, with whole and trimmed pictures,
// and progressTo driving one.
#include "engine/widgets/progress_bar.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/actions.hpp"
#include "tests/engine_widgets_display/display_stage.hpp"

namespace engine::testing {
namespace {

constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 20;
const Color4B kBlack{0, 0, 0, 255};

// Every pixel of the picture has its own colour, so a stretched or shifted
// crop shows up.
Color4B pictureColour(int x, int y) {
  return {static_cast<std::uint8_t>(10 + 6 * x), static_cast<std::uint8_t>(20 + 10 * y), 200, 255};
}

// The 40 x 20 picture, with the columns left of `transparentLeft` and the
// rows above `transparentTop` fully transparent (the texture cache trims
// them off).
Image barPicture(int transparentLeft = 0, int transparentTop = 0) {
  Image image = solidImage(kPictureWidth, kPictureHeight, Color4B{0, 0, 0, 0});
  for (int y = transparentTop; y < kPictureHeight; ++y) {
    for (int x = transparentLeft; x < kPictureWidth; ++x) setPixel(image, x, y, pictureColour(x, y));
  }
  return image;
}

// Picture pixels, origin top left, y down: [left, right) x [top, bottom).
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  int area() const { return (right - left) * (bottom - top); }
};

struct CropCase {
  const char* what;
  Vec2 midpoint;
  Vec2 rate;
  float percent;
  PixelBox shown;  // of the whole picture, margins included
};

class ProgressBarTest : public DisplayStage {
 protected:
  // The bar's picture covers the screen from (80, 40) to (120, 60).
  ProgressBar* addBar(const std::string& pictureName, Vec2 midpoint, Vec2 rate, float percent) {
    ProgressBar* bar = scene->addChild(ProgressBar::create(ctx.textures.get(pictureName)));
    bar->setPosition({100, 50});
    bar->setMidpoint(midpoint);
    bar->setChangeRate(rate);
    bar->setPercentage(percent);
    return bar;
  }

  // A sprite showing exactly `shown` of the picture, where the bar stands.
  // The software renderer maps texels with some slack, so the bar is
  // compared with this sprite, which it must match pixel for pixel.
  void addCroppedSprite(const std::string& pictureName, PixelBox shown) {
    const TextureFrame picture = ctx.textures.get(pictureName);
    const Rect& trimmed = picture.frame;
    const float height = picture.logicalSize.height;
    SpriteFrame crop;
    crop.texture = picture.texture.get();
    crop.pixelRect = Rect(static_cast<float>(shown.left) - trimmed.minX(),
                          trimmed.maxY() - height + static_cast<float>(shown.top), static_cast<float>(shown.right - shown.left),
                          static_cast<float>(shown.bottom - shown.top));
    crop.offset = {static_cast<float>(shown.left), height - static_cast<float>(shown.bottom)};
    crop.logicalSize = picture.logicalSize;
    scene->addChild(Sprite::create(crop))->setPosition({100, 50});
  }

  void expectCrops(const std::string& pictureName, const std::vector<CropCase>& cases) {
    for (const CropCase& c : cases) {
      SCOPED_TRACE(c.what);
      scene->removeAllChildren();
      const ProgressBar* bar = addBar(pictureName, c.midpoint, c.rate, c.percent);
      EXPECT_EQ(bar->contentSize(), (Size{kPictureWidth, kPictureHeight}));
      const Image drawn = drawFrame();
      EXPECT_EQ(countNear(drawn, kBlack, 0), kWidth * kHeight - c.shown.area());
      scene->removeAllChildren();
      if (c.shown.area() > 0) addCroppedSprite(pictureName, c.shown);
      EXPECT_TRUE(drawn.rgba == drawFrame().rgba);
    }
  }
};

TEST_F(ProgressBarTest, ShowsTheCroppedPartOfThePicture) {
  addPicture("bar.png", barPicture());
  expectCrops("bar.png", {
                             {"left to right, empty", {0, 1}, {1, 0}, 0, {0, 0, 0, 0}},
                             {"left to right, half", {0, 1}, {1, 0}, 50, {0, 0, 20, 20}},
                             {"left to right, full", {0, 1}, {1, 0}, 100, {0, 0, 40, 20}},
                             {"right to left, quarter", {1, 0}, {1, 0}, 25, {30, 0, 40, 20}},
                             {"bottom up, half", {0.5f, 0}, {0, 1}, 50, {0, 10, 40, 20}},
                             {"top down, quarter", {0.5f, 1}, {0, 1}, 25, {0, 0, 40, 5}},
                             {"both ways from the centre, half", {0.5f, 0.5f}, {1, 1}, 50, {10, 5, 30, 15}},
                         });
  // The reference itself: at (80, 40) the bar shows the picture's top-left
  // pixel, half way it shows nothing.
  scene->removeAllChildren();
  addBar("bar.png", {0, 1}, {1, 0}, 50);
  const Image screen = drawFrame();
  EXPECT_TRUE(isNear(screen.pixel(80, 40), pictureColour(0, 0), 0)) << screen.pixel(80, 40);
  EXPECT_EQ(screen.pixel(101, 50), kBlack);
}

TEST_F(ProgressBarTest, ATrimmedPictureIsCroppedInItsLogicalSize) {
  // Columns 0..9 and rows 0..3 are transparent margins.
  addPicture("trimmed.png", barPicture(10, 4));
  ASSERT_EQ(ctx.textures.get("trimmed.png").frame, (Rect{10, 0, 30, 16}));
  expectCrops("trimmed.png", {
                                 {"half from the left reaches into the picture", {0, 1}, {1, 0}, 50, {10, 4, 20, 20}},
                                 {"a quarter from the left is all margin", {0, 1}, {1, 0}, 25, {0, 0, 0, 0}},
                                 {"full", {0, 1}, {1, 0}, 100, {10, 4, 40, 20}},
                                 {"half from the top", {0.5f, 1}, {0, 1}, 50, {10, 4, 40, 10}},
                             });
}

TEST_F(ProgressBarTest, PercentageMidpointAndRateStayInRange) {
  addPicture("bar.png", barPicture());
  ProgressBar* bar = addBar("bar.png", {-1, 2}, {3, -0.5f}, 150);
  EXPECT_EQ(bar->percentage(), 100);
  EXPECT_EQ(bar->midpoint(), (Vec2{0, 1}));
  EXPECT_EQ(bar->changeRate(), (Vec2{1, 0}));
  for (const float bad : {-3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    bar->setPercentage(bad);
    EXPECT_EQ(bar->percentage(), 0) << bad;
  }
  bar->setMidpoint({std::nanf(""), 0.25f});
  EXPECT_EQ(bar->midpoint(), (Vec2{0, 0.25f}));
}

TEST_F(ProgressBarTest, ProgressToFillsTheBarOverTime) {
  addPicture("bar.png", barPicture());
  ProgressBar* bar = addBar("bar.png", {0, 1}, {1, 0}, 0);
  bar->runAction(sequence(progressTo(1.0, 80), progressTo(0.5, 150)));
  runFrames(30);
  EXPECT_NEAR(bar->percentage(), 40, 0.01);
  const Rect halfway = bar->visibleRect();
  EXPECT_NEAR(halfway.size.width, 16, 0.01);
  EXPECT_EQ(halfway.size.height, 20);
  runFrames(30);
  EXPECT_FLOAT_EQ(bar->percentage(), 80);
  runFrames(30);
  EXPECT_FLOAT_EQ(bar->percentage(), 100);
  EXPECT_FALSE(bar->hasRunningActions());
}

TEST_F(ProgressBarTest, AProvidedSpriteGivesThePictureAndItsTint) {
  addPicture("bar.png", barPicture());
  auto sprite = Sprite::create(ctx.textures.get("bar.png"));
  sprite->setColor({0, 255, 255});
  ProgressBar* bar = scene->addChild(ProgressBar::create(std::move(sprite)));
  bar->setPosition({100, 50});
  bar->setPercentage(100);
  bar->setOpacity(128);
  const Image screen = drawFrame();
  // No red left; green and blue at half strength over black.
  EXPECT_TRUE(isNear(screen.pixel(80, 40), Color4B{0, 10, 100, 255})) << screen.pixel(80, 40);
  int redPixels = 0;
  for (std::size_t i = 0; i < screen.rgba.size(); i += 4) redPixels += screen.rgba[i] > 0 ? 1 : 0;
  EXPECT_EQ(redPixels, 0);
}

}  // namespace
}  // namespace engine::testing
