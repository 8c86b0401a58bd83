// The widgets through the real headless renderer, with pictures loaded by
// name through an application's context: a scroll view's clipping, a menu
// item's pressed picture and a button's replaced picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/application.hpp"
#include "engine/core/layer.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/image/png_writer.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/menu.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace engine {
namespace {

// Draws widgets with the headless renderer and compares single pixels with the colours of two
// generated pictures. The fixture writes those pictures to a folder of its own, starts an
// application on it and runs a scene with a black backdrop, so a black pixel means that no widget
// covers the point. A test adds its widget under the running scene, changes it between frames and
// calls colourAt, which draws a fresh frame before it reads. Touches go through the platform too,
// one frame after each, so a press has been handled before the next pixel is read.
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

Image square(Color4B colour, int side) {
  Image image{side, side, {}};
  for (int i = 0; i < side * side; ++i) {
    image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
  }
  return image;
}

class QuietApplication : public Application {
 public:
  using Application::Application;

 protected:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// A 640 x 1136 design on a frame buffer of the same size; the resource
// folder holds "white.png" and "red.png", 40 x 40 each.
class WidgetPixels : public ::testing::Test {
 protected:
  // The members initialise in declaration order: the folder path and the platform exist before the
  // application, and the pictures are on disk before its constructor runs, because makeResources
  // is evaluated as its argument.
  WidgetPixels()
      : folder(std::filesystem::temp_directory_path() / ("gem-widgets-input-" + std::to_string(::getpid()))),
        app(platform, makeResources(folder)),
        context(app.context()) {
    context.director.setDesignSize({640, 1136});
    auto scene = Scene::create();
    scene->addChild(ColorLayer::create(kBlack));
    context.director.runWithScene(std::move(scene));
    root = context.director.runningScene();
  }
  ~WidgetPixels() override { std::filesystem::remove_all(folder); }

  static ApplicationSettings makeResources(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    savePngFile(square(kWhite, 40), folder / "white.png");
    savePngFile(square(kRed, 40), folder / "red.png");
    return {{folder}, folder / "data", AudioOutput::Recording};
  }

  // The colour at a design point in the next drawn frame.
  Color4B colourAt(Vec2 point) {
    platform.requestFrame();
    context.director.runFrame();
    // Design y points up and screen rows count down, so design y 200 is read from row 936.
    return platform.readScreen().pixel(static_cast<int>(point.x), static_cast<int>(1136 - point.y));
  }

  void finger(TouchPhase phase, Vec2 point) {
    platform.injectTouch(phase, 0, {point.x, 1136 - point.y});
    context.director.runFrame();
  }

  std::filesystem::path folder;
  HeadlessPlatform platform;
  QuietApplication app;
  const Context& context;
  // Borrowed: the scene itself was moved into the director.
  Scene* root = nullptr;
};

TEST_F(WidgetPixels, ClippingHidesWhatLiesOutsideTheView) {
  auto* view = root->addChild(ScrollView::create(ScrollView::Direction::Horizontal, {200, 200}));
  view->setPosition({100, 100});
  view->setInnerContainerSize({800, 200});
  view->setScrollBarEnabled(false);
  // Straddles the view's right edge at x = 300: covers x 280..320.
  view->addChild(Button::create(context, "white.png"))->setPosition({200, 100});

  // The button's centre is at (300, 200) in the scene. Both points lie on its picture, but only x
  // 290 is inside the view, which ends at x 300.
  EXPECT_EQ(colourAt({290, 200}), kWhite);
  EXPECT_EQ(colourAt({310, 200}), kBlack);
  view->setClippingEnabled(false);
  EXPECT_EQ(colourAt({310, 200}), kWhite);
}

TEST_F(WidgetPixels, TheScrollBarFollowsTheContainer) {
  auto* view = root->addChild(ScrollView::create(ScrollView::Direction::Vertical, {400, 800}));
  view->setPosition({100, 100});
  view->setInnerContainerSize({400, 3200});  // the bar is a quarter of the track
  // The bar is 200 of 800 points long. The probes sit 5 points in from the right edge and 20 from
  // either end, so the bar covers one of them at a time. Only "not black" is checked, which leaves
  // the bar's colour free.
  const Vec2 nearTop{100 + 400 - 5, 100 + 800 - 20};
  const Vec2 nearBottom{100 + 400 - 5, 100 + 20};
  const Vec2 besideTheBar{100 + 400 - 15, 100 + 800 - 20};
  EXPECT_NE(colourAt(nearTop), kBlack);
  EXPECT_EQ(colourAt(nearBottom), kBlack);
  EXPECT_EQ(colourAt(besideTheBar), kBlack);
  view->jumpToBottom();
  EXPECT_EQ(colourAt(nearTop), kBlack);
  EXPECT_NE(colourAt(nearBottom), kBlack);
  view->setScrollBarEnabled(false);
  EXPECT_EQ(colourAt(nearBottom), kBlack);
}

TEST_F(WidgetPixels, AMenuItemDrawsItsPressedPictureWhileHeld) {
  Menu* menu = root->addChild(Menu::create());
  menu->addItem(MenuItemImage::create(context, "white.png", "red.png", {}))->setPosition({320, 500});
  EXPECT_EQ(colourAt({320, 500}), kWhite);
  // The finger stays down while the next colourAt draws another frame, so the pressed picture has
  // to last as long as the hold.
  finger(TouchPhase::Began, {320, 500});
  EXPECT_EQ(colourAt({320, 500}), kRed);
  finger(TouchPhase::Ended, {320, 500});
  EXPECT_EQ(colourAt({320, 500}), kWhite);
}

TEST_F(WidgetPixels, AButtonShowsTheNewPictureItLoads) {
  Button* button = root->addChild(Button::create(context, "white.png"));
  button->setPosition({320, 500});
  EXPECT_EQ(colourAt({320, 500}), kWhite);
  // The white picture has already been drawn once, so this replaces a picture in use.
  button->loadTexture(context, "red.png");
  EXPECT_EQ(colourAt({320, 500}), kRed);
}

}  // namespace
}  // namespace engine
