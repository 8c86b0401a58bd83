// Kept frame starts on SDL's software renderer (on a surface of its own and
// in a window) and on its OpenGL renderer (in a window on a virtual
// display): frames that begin as the previous
// ones did show a kept picture of that beginning, and every frame leaves
// exactly the pixels of the same frame drawn in full by a fresh renderer,
// whatever changes from one frame to the next: the end, a drawing inside
// the kept beginning, the number of drawings, a render target drawn into
// anew, a read-back halfway, a render target made under a clip, panel art
// drawn last over the bottom rows (which the kept picture then leaves to
// it), frames that stand still under it and then go on without it. The page,
// drawn shrunk, shows a stretched copy from its second frame on; on OpenGL
// that copy rounds the page's filtered colour and alpha once more than
// drawing the page does, so a few pixels may differ there by up to two
// steps of a channel once blended.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/headless_platform.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "tests/engine_platform/drawing_helpers.hpp"
#include "tests/support/virtual_display.hpp"

namespace engine {
namespace {

constexpr int kStageWidth = 160;
constexpr int kStageHeight = 120;
constexpr Color4B kUntinted{255, 255, 255, 255};

// What one frame shows.
struct Look {
  float stoneX = 0.0f;             // the stone drawn last, after the beginning
  Color4B glowTint = kUntinted;    // the full-window glow of the beginning
  float clipLeft = 20.0f;          // of a glow clipped in the beginning
  bool whole = true;               // false: the frame ends after the glow
  std::uint8_t targetShade = 0;    // not 0: a render target filled anew is drawn after the glow
  bool readsHalfway = false;       // the screen is read back before the stone
  bool makesTargetUnderClip = false;  // a render target is made under the clip (which removes it)
  float pageX = 12.4f;             // of the page drawn after the clipped glow
  bool panel = false;              // opaque panel art over the bottom rows, drawn last
};

// A renderer and its pictures: an opaque backdrop, a translucent glow, a
// large picture drawn shrunk (a stretched copy from its second frame on),
// a stone, and a render target.
struct Stage {
  // `renderDriver`: empty for the software renderer on a surface, else the
  // SDL driver that draws in a window.
  explicit Stage(const std::string& renderDriver = {})
      : platform(kStageWidth, kStageHeight, renderDriver), inWindow(!renderDriver.empty()) {}

  HeadlessPlatform platform;
  bool inWindow;
  SdlRenderer& renderer = static_cast<SdlRenderer&>(platform.renderer());
  std::unique_ptr<Texture> backdrop = renderer.createTexture(testing::opaqueNoisyPicture(kStageWidth, kStageHeight));
  std::unique_ptr<Texture> glow = renderer.createTexture(testing::noisyPicture(kStageWidth, kStageHeight));
  std::unique_ptr<Texture> page = renderer.createTexture(testing::noisyPicture(300, 240));
  std::unique_ptr<Texture> stone = renderer.createTexture(testing::noisyPicture(24, 20));
  std::unique_ptr<Texture> target = renderer.createTarget(40, 30);
  std::unique_ptr<Texture> panel = renderer.createTexture(testing::opaqueNoisyPicture(kStageWidth, 30));
  std::unique_ptr<Texture> madeUnderClip;

  Image show(const Look& look) {
    if (look.targetShade != 0) {
      renderer.setTarget(target.get());
      renderer.clear({look.targetShade, 90, 30, 200});
      renderer.setTarget(nullptr);
    }
    renderer.clear({10, 20, 30, 255});
    draw(backdrop.get(), BlendMode::Alpha, testing::rectQuad(0, 0, kStageWidth, kStageHeight, kUntinted));
    draw(glow.get(), BlendMode::Alpha, testing::rectQuad(0, 0, kStageWidth, kStageHeight, look.glowTint));
    if (look.whole) {
      if (look.targetShade != 0) draw(target.get(), BlendMode::Alpha, testing::rectQuad(90, 60, 40, 30, kUntinted));
      renderer.setClip(Rect(look.clipLeft, 10, 90, 70));
      if (look.makesTargetUnderClip) madeUnderClip = renderer.createTarget(8, 8);
      draw(glow.get(), BlendMode::Additive, testing::rectQuad(5, 5, 120, 90, kUntinted));
      renderer.setClip(std::nullopt);
      draw(page.get(), BlendMode::Alpha, testing::rectQuad(look.pageX, 8.6f, 110.3f, 88.2f, kUntinted));
      if (look.readsHalfway) (void)renderer.readPixels();
      draw(stone.get(), BlendMode::Alpha, testing::rectQuad(look.stoneX, 70.5f, 24, 20, kUntinted));
      if (look.panel) draw(panel.get(), BlendMode::Alpha, testing::rectQuad(0, 85, kStageWidth, 30, kUntinted));
    }
    // A window's screen is read before it is shown: what it holds after is
    // undefined.
    Image shown = inWindow ? platform.readScreen() : Image{};
    renderer.present();
    return inWindow ? shown : platform.readScreen();
  }

  void draw(const Texture* texture, BlendMode blend, const testing::Quad& quad) {
    testing::submitQuad(renderer, texture, blend, quad);
  }
};

std::vector<Look> movingStone(int frames, Look look = {}) {
  std::vector<Look> looks;
  for (int frame = 0; frame < frames; ++frame) {
    look.stoneX = 3.0f + 11.5f * static_cast<float>(frame);
    looks.push_back(look);
  }
  return looks;
}

std::vector<Look> standing(std::size_t frames, const Look& look) { return std::vector<Look>(frames, look); }

std::vector<Look> joined(std::vector<Look> first, const std::vector<Look>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

std::vector<Look> withTargetShades(std::vector<Look> looks) {
  for (std::size_t frame = 0; frame < looks.size(); ++frame) {
    looks[frame].targetShade = static_cast<std::uint8_t>(40 + 30 * frame);
  }
  return looks;
}

struct FramesCase {
  const char* what;
  std::vector<Look> looks;
};

const Look kGoldGlow{.glowTint = {250, 200, 90, 230}};
const Look kShortFrame{.whole = false};
const Look kClipMoved{.clipLeft = 35.0f};
const Look kReading{.readsHalfway = true};
const Look kTargetUnderClip{.makesTargetUnderClip = true};
const Look kTargetUnderClipPageMoved{.makesTargetUnderClip = true, .pageX = 15.0f};
const Look kPanel{.panel = true};
const Look kGoldGlowPanel{.glowTint = {250, 200, 90, 230}, .panel = true};

void expectEveryFrameAsDrawnInFull(const std::string& renderDriver, int tolerance) {
  const FramesCase cases[] = {
      {"the beginning stands while the stone moves", movingStone(6)},
      // ... and a kept beginning grows again once the frames stand for a while.
      {"the glow changes tint inside the kept beginning, then stands",
       joined(movingStone(4), movingStone(8, kGoldGlow))},
      {"the clip of a drawing inside the kept beginning moves", joined(movingStone(4), movingStone(4, kClipMoved))},
      {"a frame ends inside the kept beginning", joined(joined(movingStone(4), {kShortFrame}), movingStone(4))},
      {"a render target drawn into anew every frame", withTargetShades(movingStone(6))},
      {"the screen is read back halfway through every frame", movingStone(6, kReading)},
      {"a render target made under a clip, then the page after it moves",
       joined(movingStone(8, kTargetUnderClip), movingStone(2, kTargetUnderClipPageMoved))},
      // ... the kept picture is not shown where the panel will cover it,
      // unless the frame may keep a longer start (read before the panel).
      {"panel art over the bottom rows while the stone moves, then the frames stand, then it goes",
       joined(joined(movingStone(6, kPanel), standing(8, kPanel)), movingStone(5))},
      {"the glow changes tint under panel art, the stone moves on, then the panel goes",
       joined(joined(movingStone(4, kPanel), movingStone(8, kGoldGlowPanel)), movingStone(4, kGoldGlow))},
  };
  for (const FramesCase& frames : cases) {
    SCOPED_TRACE(frames.what);
    Stage stage(renderDriver);
    for (std::size_t frame = 0; frame < frames.looks.size(); ++frame) {
      const Image shown = stage.show(frames.looks[frame]);
      Stage fresh(renderDriver);
      EXPECT_TRUE(testing::sameWithin(shown, fresh.show(frames.looks[frame]), tolerance)) << "frame " << frame;
    }
    EXPECT_GE(stage.renderer.reusedDrawings(), 2u) << "the last frame drew its whole beginning";
    EXPECT_GE(stage.renderer.stretchedCopies(), 1u) << "the shrunk page showed no copy";
  }
}

TEST(FrameStartCacheTest, EveryFrameLeavesThePixelsOfTheSameFrameDrawnInFull) { expectEveryFrameAsDrawnInFull("", 0); }

// A window's screen has no alpha, and the kept picture takes its format.
TEST(FrameStartCacheTest, InAWindowEveryFrameLeavesThePixelsOfTheSameFrameDrawnInFull) {
  expectEveryFrameAsDrawnInFull("software", 0);
}

TEST(FrameStartCacheTest, OnOpenGLEveryFrameLeavesThePixelsOfTheSameFrameDrawnInFull) {
  if (const auto why = gem::testing::openGlUnavailable()) GTEST_SKIP() << *why;
  const gem::testing::ScopedDisplayUse inWindows(gem::testing::sharedVirtualDisplay());
  expectEveryFrameAsDrawnInFull("opengl", 2);
}

}  // namespace
}  // namespace engine
