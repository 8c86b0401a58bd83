// The SDL platform with a real window under SDL's dummy video driver (set by
// the test main): the software renderer draws into the window's frame
// buffer, and events pushed into SDL's queue come out translated.
#include "engine/platform/sdl_platform.hpp"

#include <gtest/gtest.h>

#include "tests/engine_platform/drawing_helpers.hpp"
#include "tests/engine_platform/sdl_event_builders.hpp"

namespace engine {
namespace {

using namespace engine::testing;

class SdlPlatformTest : public ::testing::Test {
 protected:
  // Each test opens its own window, 90 x 160, so no test sees another's events or drawing.
  SdlPlatform platform{SdlWindowOptions{"platform test", 90, 160, ""}};

  std::vector<PlatformEvent> poll() {
    std::vector<PlatformEvent> events;
    platform.pollEvents(events);
    return events;
  }
};

TEST_F(SdlPlatformTest, OpensAPortraitWindowThatDrawsEveryFrame) {
  EXPECT_EQ(platform.videoDriver(), "dummy");
  EXPECT_TRUE(platform.usesSoftwareRenderer()) << "the dummy driver has no accelerated renderer";
  EXPECT_EQ(platform.windowSize(), (Size{90, 160}));
  EXPECT_TRUE(platform.wantsFrameDrawn());
  Renderer& renderer = platform.renderer();
  renderer.clear({0, 0, 0, 255});
  // The quad covers the left half, x 0 to 45: of the two pixels read, x 10 must be red and x 80
  // must keep the clear colour.
  submitQuad(renderer, nullptr, BlendMode::Alpha, rectQuad(0, 0, 45, 160, {255, 0, 0, 255}));
  // The frame is read before present, since SDL does not promise what the back buffer holds
  // afterwards.
  const Image image = renderer.readPixels();
  ASSERT_EQ(image.width, 90);
  EXPECT_EQ(image.pixel(10, 80), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(image.pixel(80, 80), (Color4B{0, 0, 0, 255}));
  renderer.present();
}

TEST_F(SdlPlatformTest, TranslatesEventsFromSdlsQueue) {
  poll();  // whatever opening the window queued
  for (SDL_Event event : {mouseButton(SDL_MOUSEBUTTONDOWN, 30, 40), mouseButton(SDL_MOUSEBUTTONUP, 31, 41),
                          key(SDL_KEYDOWN, SDLK_ESCAPE), mouseWheel(1), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                          windowEvent(SDL_WINDOWEVENT_RESTORED), sdlEvent(SDL_QUIT)}) {
    // SDL copies the event into its queue, so the loop variable may go. The result 1 means queued;
    // 0 would mean an event filter dropped it.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  const auto events = poll();
  // Two mouse touches, one key, four touches for the pinch (two begun, two moved), two cancelled
  // by minimising, then background, foreground and quit: 12 in all.
  ASSERT_EQ(events.size(), 12u);
  EXPECT_TRUE(isTouch(events[0], TouchPhase::Began, 0, {30, 40}));
  EXPECT_TRUE(isTouch(events[1], TouchPhase::Ended, 0, {31, 41}));
  EXPECT_EQ(std::get<KeyInput>(events[2]), (KeyInput{KeyCode::Back, true}));
  // The pinch sits around (31, 41), where the button was released: no motion event was sent, so
  // button events must move the remembered pointer too.
  EXPECT_TRUE(isTouch(events[3], TouchPhase::Began, SdlEventTranslator::kPinchFingerA,
                      {31 - SdlEventTranslator::kPinchStartOffset, 41}));
  EXPECT_EQ(std::get<TouchInput>(events[7]).phase, TouchPhase::Cancelled) << "minimising cancels the pinch";
  EXPECT_EQ(std::get<LifecycleEvent>(events[9]), LifecycleEvent::EnteredBackground);
  EXPECT_EQ(std::get<LifecycleEvent>(events[10]), LifecycleEvent::EnteredForeground);
  EXPECT_EQ(std::get<LifecycleEvent>(events[11]), LifecycleEvent::QuitRequested);
}

TEST_F(SdlPlatformTest, WaitsAtLeastTheFrameIntervalOfRealTime) {
  // This first call marks a frame just before the clock is read, so the time spent opening the
  // window cannot count towards the interval measured next.
  platform.waitForNextFrame(0.0);
  const Uint64 before = SDL_GetPerformanceCounter();
  const double elapsed = platform.waitForNextFrame(0.02);
  const double measured = static_cast<double>(SDL_GetPerformanceCounter() - before) /
                          static_cast<double>(SDL_GetPerformanceFrequency());
  EXPECT_GE(elapsed, 0.02);
  // The clock is read slightly after the first call returns, so this figure may fall a little
  // short of `elapsed`; one millisecond is allowed for that.
  EXPECT_GE(measured, 0.019);
}

TEST(DefaultVideoDriver, FollowsTheEnvironmentAndNamesOffscreenWithoutADisplay) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> variables;
    const char* expected;
  };
  // A driver already chosen in SDL_VIDEODRIVER gives null, even with a display there. With both
  // displays present X11 wins over Wayland, and with neither the answer is offscreen.
  const std::vector<Case> cases{{{{"SDL_VIDEODRIVER", "dummy"}, {"DISPLAY", ":0"}}, nullptr},
                                {{{"DISPLAY", ":1"}, {"WAYLAND_DISPLAY", "wayland-0"}}, "x11"},
                                {{{"WAYLAND_DISPLAY", "wayland-0"}}, "wayland"},
                                {{}, "offscreen"}};
  for (const Case& c : cases) {
    const auto environment = [&c](const char* name) -> const char* {
      for (const auto& [key, value] : c.variables) {
        // `value` refers to the string inside `cases`, not to a copy, so the pointer outlives this
        // lambda.
        if (key == name) return value.c_str();
      }
      return nullptr;
    };
    const char* driver = defaultVideoDriver(environment);
    // EXPECT_STREQ compares the text and takes two null pointers as equal, which the first case
    // needs.
    EXPECT_STREQ(driver, c.expected);
  }
}

}  // namespace
}  // namespace engine
