#pragma once
// A running stage for the display widgets: the engine's real services
// (application object over the headless platform) with one pixel per design
// point, a fresh resource folder for test pictures, and the system's UI font
// folder on the search path.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/application.hpp"
#include "engine/core/layer.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/image/png_writer.hpp"
#include "tests/engine_platform/drawing_helpers.hpp"

namespace engine::testing {

inline constexpr const char* kFontFolder = "/usr/share/fonts/truetype/roboto/unhinted";
inline constexpr const char* kFontFile = "RobotoCondensed-Bold.ttf";

// Whether every channel is within `tolerance` (the software renderer rounds).
inline bool isNear(Color4B actual, Color4B expected, int tolerance = 3) {
  const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  return near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
         near(actual.a, expected.a);
}

inline int countNear(const Image& image, Color4B colour, int tolerance = 3) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) count += isNear(image.pixel(x, y), colour, tolerance) ? 1 : 0;
  }
  return count;
}

// Services only: the stage runs frames itself.
class ServicesOnly final : public Application {
 public:
  using Application::Application;

 protected:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

class DisplayStage : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;

  DisplayStage()
      : platform(kWidth, kHeight),
        app(platform, {{folder.path(), kFontFolder}, folder.path() / "writable", AudioOutput::Recording}),
        ctx(app.context()) {
    ctx.director.setDesignSize({kWidth, kHeight});
    ctx.director.runWithScene(Scene::create());
    scene = ctx.director.runningScene();
  }

  // Writes `image` as a picture resource called `name`.
  void addPicture(const std::string& name, const Image& image) {
    ASSERT_TRUE(savePngFile(image, folder.path() / name).ok);
  }

  Image drawFrame() {
    platform.requestFrame();
    ctx.director.runFrame();
    return platform.readScreen();
  }

  void runFrames(int count) {
    for (int i = 0; i < count; ++i) ctx.director.runFrame();
  }

  TemporaryFolder folder;
  HeadlessPlatform platform;
  ServicesOnly app;
  const Context& ctx;
  Scene* scene = nullptr;
};

}  // namespace engine::testing
