// Off-screen render targets through the headless software renderer: what
// lands in them, the PNG they save, where nodes are placed, and that the
// target in use before a capture is back afterwards.
#include "engine/render/render_texture.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/sprite.hpp"
#include "engine/image/image_file.hpp"
#include "engine/services/log.hpp"
#include "tests/engine_widgets_display/display_stage.hpp"

namespace engine::testing {
namespace {

// Compared exactly in the tests, so an untouched pixel must have zero colour channels as well as
// zero alpha.
const Color4B kTransparent{0, 0, 0, 0};
const Color4B kWhite{255, 255, 255, 255};

class RenderTextureTest : public DisplayStage {
 protected:
  // The base class, and with it the platform, is built before `white` and destroyed after it, so
  // the texture never outlives the renderer that made it.
  RenderTextureTest() : white(platform.renderer().createTexture(solidImage(10, 10, kWhite))) {}

  std::unique_ptr<RenderTexture> target(int width, int height) {
    auto made = RenderTexture::create(platform.renderer(), width, height);
    // A fatal ASSERT needs a function returning void, so a failed creation is only recorded here
    // and the null pointer still reaches the caller.
    EXPECT_NE(made, nullptr);
    return made;
  }

  // A white square of `side` points, tinted, with its bottom-left corner at
  // `corner`.
  std::unique_ptr<Sprite> square(Vec2 corner, float side, Color3B tint = {255, 255, 255}) {
    auto sprite = Sprite::create(white.get());
    // Anchored at its bottom-left corner, the sprite keeps that corner at `corner` whatever its
    // scale.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(corner);
    // The texture is 10 pixels wide, so a side of 20 needs a scale of 2.
    sprite->setScale(side / 10.0f);
    sprite->setColor(tint);
    return sprite;
  }

  std::unique_ptr<Texture> white;
};

// Pixels with any alpha inside and outside a box of target pixels.
struct Coverage {
  int inside = 0;
  int outside = 0;
};

// The box is in image rows counted from the top, with right and bottom exclusive. Despite the
// name, any alpha above 0 counts, so half transparent pixels are included.
Coverage opaqueCoverage(const Image& image, int left, int top, int right, int bottom) {
  Coverage coverage;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y).a == 0) continue;
      const bool inBox = x >= left && x < right && y >= top && y < bottom;
      (inBox ? coverage.inside : coverage.outside) += 1;
    }
  }
  return coverage;
}

// A directory iterator promises no order, so comparing the result with a fixed list is dependable
// only for a folder with at most one entry.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

TEST_F(RenderTextureTest, ARotatedTintedSpriteOnATransparentBackgroundIsSavedAsAPngWithAlpha) {
  auto photo = target(100, 60);
  auto design = Node::create();
  // 40 x 20 turned upright: design x 20..40, y 10..50.
  Sprite* turned = design->addChild(Sprite::create(white.get()));
  turned->setScaleX(4.0f);
  turned->setScaleY(2.0f);
  turned->setRotation(90.0f);
  turned->setPosition({30, 30});
  turned->setColor({255, 128, 0});
  // Half transparent blue: design x 55..95, y 20..40.
  Sprite* glass = design->addChild(square({55, 20}, 20, {0, 0, 255}));
  // This replaces only the horizontal scale of 2 set by square(): the width becomes 40 while the
  // height stays 20.
  glass->setScaleX(4.0f);
  glass->setOpacity(128);

  // The area equals the target's size, so one design point is one pixel. Rows count downwards:
  // design y 10..50 becomes rows 60 - 50 = 10 to 60 - 10 = 50.
  photo->capture(*design, photo->areaToTarget({100, 60}));
  const Image pixels = photo->readPixels();

  ASSERT_EQ(pixels.width, 100);
  ASSERT_EQ(pixels.height, 60);
  EXPECT_TRUE(isNear(pixels.pixel(25, 30), Color4B{255, 128, 0, 255})) << pixels.pixel(25, 30);
  // Row 12 is about design y 47, which only the upright sprite reaches; unturned it would cover y
  // 20..40.
  EXPECT_TRUE(isNear(pixels.pixel(35, 12), Color4B{255, 128, 0, 255})) << pixels.pixel(35, 12);
  // Where the sprite would lie unturned there is nothing.
  EXPECT_EQ(pixels.pixel(45, 30), kTransparent);
  EXPECT_EQ(pixels.pixel(2, 2), kTransparent);
  // Straight alpha: the colour stays blue, the alpha says how much.
  EXPECT_TRUE(isNear(pixels.pixel(75, 30), Color4B{0, 0, 255, 128})) << pixels.pixel(75, 30);
  EXPECT_EQ(opaqueCoverage(pixels, 20, 10, 40, 50).inside, 20 * 40);
  // What lies outside the box is exactly the 40 x 20 glass.
  EXPECT_EQ(opaqueCoverage(pixels, 20, 10, 40, 50).outside, 40 * 20);

  const std::filesystem::path photos = folder.path() / "photos";
  // Saving does not create missing folders, so this one has to exist first.
  std::filesystem::create_directories(photos);
  ASSERT_TRUE(photo->saveToFile(photos / "photo.png").ok);
  const ImageLoadResult saved = loadImageFile(photos / "photo.png");
  ASSERT_TRUE(saved.ok()) << saved.error;
  EXPECT_EQ(saved.image->width, 100);
  EXPECT_EQ(saved.image->height, 60);
  EXPECT_TRUE(saved.image->rgba == pixels.rgba);

  // A second photo replaces the first and leaves no temporary file behind.
  turned->setVisible(false);
  // The same target is used again without an explicit clear. The pixel checked below was orange
  // before, so it turns transparent only if capture() wipes the old content.
  photo->capture(*design, photo->areaToTarget({100, 60}));
  ASSERT_TRUE(photo->saveToFile(photos / "photo.png").ok);
  EXPECT_EQ(namesIn(photos), std::vector<std::string>{"photo.png"});
  EXPECT_EQ(loadImageFile(photos / "photo.png").image->pixel(25, 30), kTransparent);
}

TEST_F(RenderTextureTest, NodesArePlacedAsTheSceneShowsThemOrAtTheRoot) {
  struct Case {
    const char* what;
    NodePlacement placement;
    Size area;
    int left, top, right, bottom;  // expected target pixels
  };
  // Rows are the target height minus y. At one pixel a point, world y 10..30 gives rows 20..40.
  // Fitting 100 points into 50 pixels halves everything: x 20..40 becomes 10..20, and y 5..15
  // becomes rows 35..45. At the root only the square's own 10 points at (0, 0) remain, which are
  // rows 40..50.
  const Case cases[] = {
      {"in the scene, one pixel a point", NodePlacement::InScene, {50, 50}, 20, 20, 40, 40},
      {"in the scene, an area twice the target", NodePlacement::InScene, {100, 100}, 10, 35, 20, 45},
      {"at the root the ancestors' scale and place drop out", NodePlacement::AtRoot, {50, 50}, 0, 40, 10, 50},
  };
  // The square lands at world (20, 10) .. (40, 30).
  auto grandparent = Node::create();
  // The offsets add up to (10 + 10, 0 + 10) and the parent's scale doubles the side of 10. This
  // local owns the whole tree, so it must live as long as `child` is used.
  grandparent->setPosition({10, 0});
  Node* parent = grandparent->addChild(Node::create());
  parent->setPosition({10, 10});
  parent->setScale(2.0f);
  Sprite* child = parent->addChild(square({0, 0}, 10));
  auto photo = target(50, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    photo->capture(*child, photo->areaToTarget(c.area), c.placement);
    const Coverage coverage = opaqueCoverage(photo->readPixels(), c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(coverage.inside, (c.right - c.left) * (c.bottom - c.top));
    // The target is shared by the cases, so this also fails if pixels of an earlier capture
    // remain.
    EXPECT_EQ(coverage.outside, 0);
  }
}

TEST_F(RenderTextureTest, ACaptureLeavesTheScreenAndTheTargetInUseAsTheyWere) {
  Renderer& renderer = platform.renderer();
  scene->addChild(ColorLayer::create(kWhite));
  auto outer = target(50, 50);
  auto inner = target(50, 50);
  auto red = square({0, 0}, 50, {255, 0, 0});
  auto blue = square({0, 0}, 10, {0, 0, 255});
  // The game takes its photo from a timer, in a frame that also draws.
  scene->scheduleOnce("photo", 0.0, [&](double) {
    // Inside the lambda a failed ASSERT leaves only the lambda, not the test. The locals captured
    // by reference are still alive because the timer fires within drawFrame() below.
    ASSERT_TRUE(outer->begin());
    outer->clear(Color4B{0, 255, 0, 255});
    // A whole capture nested between begin() and end() of another target: it must hand back
    // `outer`, not the screen.
    inner->capture(*red, inner->areaToTarget({50, 50}));
    EXPECT_EQ(renderer.target(), &outer->texture());
    // Unlike capture(), visit() adds to what is there, so the green stays around the blue square.
    outer->visit(*blue, outer->areaToTarget({50, 50}));
    outer->end();
    EXPECT_EQ(renderer.target(), nullptr);
  });
  const Image screen = drawFrame();

  // An exact count over the full screen shows that neither the green clear nor a square ended up
  // there.
  EXPECT_EQ(countNear(screen, kWhite, 0), kWidth * kHeight);
  const Image outerPixels = outer->readPixels();
  EXPECT_EQ(outerPixels.pixel(30, 10), (Color4B{0, 255, 0, 255}));
  // The blue square covers the bottom-left 10 x 10 points, which are rows 40..50 of the image.
  EXPECT_EQ(outerPixels.pixel(5, 45), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(countNear(inner->readPixels(), Color4B{255, 0, 0, 255}, 0), 50 * 50);
  EXPECT_EQ(renderer.target(), nullptr);
}

TEST_F(RenderTextureTest, MisuseIsLoggedAndHarmless) {
  LogCapture logged;
  EXPECT_EQ(RenderTexture::create(platform.renderer(), 0, 10), nullptr);
  EXPECT_TRUE(logged.contains("0 x 10"));

  auto photo = target(20, 20);
  auto blue = square({0, 0}, 20, {0, 0, 255});
  // No begin() came before, so neither this visit nor the end() after it may have an effect; all
  // 400 pixels stay transparent.
  photo->visit(*blue, photo->areaToTarget({20, 20}));
  photo->end();
  EXPECT_EQ(countNear(photo->readPixels(), kTransparent, 0), 20 * 20);
  ASSERT_TRUE(photo->begin());
  // The refused second begin() does not nest: a single end() is enough to release the target.
  EXPECT_FALSE(photo->begin());
  photo->end();
  EXPECT_EQ(platform.renderer().target(), nullptr);

  const std::filesystem::path nowhere = folder.path() / "no such folder" / "photo.png";
  // Dropping the earlier messages makes sure the one found below comes from the failed save.
  logged.clear();
  EXPECT_FALSE(photo->saveToFile(nowhere).ok);
  EXPECT_TRUE(logged.contains("no such folder"));
  EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
}

}  // namespace
}  // namespace engine::testing
