// A title-sized picture on the phone-sized screens of SDL's software
// renderer. Unturned and stretched, it shows a kept copy from its second
// frame on, with the pixels SDL stretched itself. Turned, as the main menu
// rocks its title, every pixel inside it shows the part of the picture that
// lies under it: SDL maps a texture onto a triangle through a product of
// the triangle's area and a texel coordinate that wraps past 2^31, and a
// large turned picture showed other columns and rows instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "engine/platform/headless_platform.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "tests/engine_platform/drawing_helpers.hpp"

namespace engine {
namespace {

// The size of the main menu's title picture.
constexpr int kPictureWidth = 1300;
constexpr int kPictureHeight = 640;
constexpr Color4B kScreenColour{40, 60, 80, 255};
constexpr Color4B kNoTint{255, 255, 255, 255};

struct PhoneScreen {
  const char* what;
  int width;
  int height;
  float pictureScale;  // the title's scale on that screen
};

const PhoneScreen kScreens[] = {
    {"640 x 1136", 640, 1136, 0.44f},
    {"1080 x 1920", 1080, 1920, 0.7425f},
    {"1080 x 2340", 1080, 2340, 0.7425f},
};

// The angles the title rocks through, in degrees.
constexpr std::array<float, 4> kAngles{-6.0f, -2.5f, 3.0f, 6.0f};

// Red grows to the right and green downwards: a pixel's colour tells which
// part of the picture it shows, to a few texels.
Color4B gradientAt(float x, float y) {
  const auto level = [](float at, int size) {
    const float last = static_cast<float>(size) - 1.0f;
    return static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(at, 0.0f, last) / last));
  };
  return {level(x, kPictureWidth), level(y, kPictureHeight), 96, 255};
}

Image gradientPicture() {
  Image image = testing::solidImage(kPictureWidth, kPictureHeight, {0, 0, 0, 0});
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      testing::setPixel(image, x, y, gradientAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    }
  }
  return image;
}

// The picture at `scale`, turned by `degrees` about its middle, which lies
// at `centre` on the screen.
struct PlacedPicture {
  Vec2 centre;
  float scale;
  float degrees;

  Vec2 onScreen(Vec2 inPicture) const {
    const double angle = degrees * std::numbers::pi / 180.0;
    const double dx = (inPicture.x - kPictureWidth / 2.0) * scale;
    const double dy = (inPicture.y - kPictureHeight / 2.0) * scale;
    return {centre.x + static_cast<float>(dx * std::cos(angle) - dy * std::sin(angle)),
            centre.y + static_cast<float>(dx * std::sin(angle) + dy * std::cos(angle))};
  }
  Vec2 inPicture(Vec2 onScreen) const {
    const double angle = degrees * std::numbers::pi / 180.0;
    const double dx = onScreen.x - centre.x;
    const double dy = onScreen.y - centre.y;
    return {static_cast<float>((dx * std::cos(angle) + dy * std::sin(angle)) / scale + kPictureWidth / 2.0),
            static_cast<float>((-dx * std::sin(angle) + dy * std::cos(angle)) / scale + kPictureHeight / 2.0)};
  }
  testing::Quad quad() const {
    const float w = kPictureWidth;
    const float h = kPictureHeight;
    return testing::quad({onScreen({0, 0}), onScreen({w, 0}), onScreen({w, h}), onScreen({0, h})}, kNoTint);
  }
};

PlacedPicture titleOn(const PhoneScreen& screen, float degrees) {
  return {{static_cast<float>(screen.width) / 2.0f, static_cast<float>(screen.height) * 0.3f},
          screen.pictureScale,
          degrees};
}

Image frameWith(Renderer& renderer, const Texture* picture, const testing::Quad& quad) {
  renderer.setTarget(nullptr);
  renderer.clear(kScreenColour);
  testing::submitQuad(renderer, picture, BlendMode::Alpha, quad);
  Image pixels = renderer.readPixels();
  renderer.present();
  return pixels;
}

// Pixels whose middle lies well inside the picture and whose colour is not
// the picture's under it; the first few of them described.
struct Mismatches {
  int count = 0;
  std::string firstOnes;
};

Mismatches misplacedPixels(const Image& frame, const PlacedPicture& placed) {
  constexpr float kMargin = 4.0f;  // texels, past which edges may differ
  Mismatches found;
  std::ostringstream described;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const Vec2 at = placed.inPicture({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      if (at.x < kMargin || at.y < kMargin || at.x > kPictureWidth - kMargin || at.y > kPictureHeight - kMargin) {
        continue;
      }
      const ::testing::AssertionResult near = testing::colourNear(frame.pixel(x, y), gradientAt(at.x, at.y), 4);
      if (near) continue;
      if (++found.count <= 3) described << " (" << x << ", " << y << "): " << near.message() << ";";
    }
  }
  found.firstOnes = described.str();
  return found;
}

TEST(PhoneScreenPicture, UnturnedFromTheSecondFrameOnAKeptCopyGivesThePixelsSdlStretchedItself) {
  for (const PhoneScreen& screen : kScreens) {
    SCOPED_TRACE(screen.what);
    HeadlessPlatform platform{screen.width, screen.height};
    auto& renderer = static_cast<SdlRenderer&>(platform.renderer());
    const auto picture = renderer.createTexture(testing::noisyPicture(kPictureWidth, kPictureHeight));
    const testing::Quad quad = titleOn(screen, 0.0f).quad();
    const Image stretchedBySdl = frameWith(renderer, picture.get(), quad);
    for (int frame = 2; frame <= 3; ++frame) {
      const Image fromCopy = frameWith(renderer, picture.get(), quad);
      EXPECT_EQ(renderer.stretchedCopies(), 1u) << "frame " << frame;
      EXPECT_TRUE(fromCopy.rgba == stretchedBySdl.rgba) << "frame " << frame << " differs";
    }
  }
}

TEST(PhoneScreenPicture, TurnedEveryPixelShowsThePartOfThePictureUnderIt) {
  for (const PhoneScreen& screen : kScreens) {
    HeadlessPlatform platform{screen.width, screen.height};
    Renderer& renderer = platform.renderer();
    const auto picture = renderer.createTexture(gradientPicture());
    for (const float degrees : kAngles) {
      SCOPED_TRACE(std::string(screen.what) + ", turned by " + std::to_string(degrees) + " degrees");
      const PlacedPicture placed = titleOn(screen, degrees);
      const Mismatches wrong = misplacedPixels(frameWith(renderer, picture.get(), placed.quad()), placed);
      EXPECT_EQ(wrong.count, 0) << wrong.firstOnes;
    }
  }
}

}  // namespace
}  // namespace engine
