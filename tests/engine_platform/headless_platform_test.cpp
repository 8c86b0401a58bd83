// The headless platform: manual clock, injected input, frames drawn only on
// request, and the screen's pixels read back.
#include "engine/platform/headless_platform.hpp"

#include <gtest/gtest.h>

#include "tests/engine_platform/drawing_helpers.hpp"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(HeadlessPlatform, HasTheDefaultPortraitFrameBuffer) {
  HeadlessPlatform platform;
  EXPECT_EQ(platform.windowSize(), (Size{640, 1136}));
  EXPECT_EQ(platform.renderer().targetSize(), (Size{640, 1136}));
}

TEST(HeadlessPlatform, ClockAdvancesByTheIntervalAtOnce) {
  HeadlessPlatform platform{8, 8};
  // The wait must return exactly the interval it was given, so this compares doubles without a
  // tolerance. ASSERT stops at the first mismatch instead of reporting it up to 600 times.
  for (int i = 0; i < 600; ++i) ASSERT_EQ(platform.waitForNextFrame(kFrame), kFrame);
  // 600 frames of 1/60 s make 10 s; 1/60 has no exact binary form, so the sum gets a small
  // tolerance.
  EXPECT_NEAR(platform.elapsedSeconds(), 10.0, 1e-9);
  EXPECT_EQ(platform.frameCount(), 600);
}

// A request takes effect at the next wait and lasts for one frame: the wait after that turns
// drawing off again unless a new request came in between.
TEST(HeadlessPlatform, DrawsOnlyTheFrameAfterARequest) {
  HeadlessPlatform platform{8, 8};
  platform.waitForNextFrame(kFrame);
  EXPECT_FALSE(platform.wantsFrameDrawn());
  platform.requestFrame();
  EXPECT_FALSE(platform.wantsFrameDrawn()) << "the request is for the next frame";
  platform.waitForNextFrame(kFrame);
  EXPECT_TRUE(platform.wantsFrameDrawn());
  platform.waitForNextFrame(kFrame);
  EXPECT_FALSE(platform.wantsFrameDrawn());
}

TEST(HeadlessPlatform, HandsOutInjectedEventsInOrderOnce) {
  HeadlessPlatform platform{8, 8};
  platform.injectTouch(TouchPhase::Began, 3, {10, 20});
  platform.injectKey(KeyCode::Back, true);
  platform.injectLifecycle(LifecycleEvent::EnteredBackground);
  platform.injectTouch(TouchPhase::Cancelled, 3, {11, 21});
  std::vector<PlatformEvent> events;
  platform.pollEvents(events);
  const std::vector<PlatformEvent> expected{TouchInput{TouchPhase::Began, 3, {10, 20}}, KeyInput{KeyCode::Back, true},
                                            LifecycleEvent::EnteredBackground,
                                            TouchInput{TouchPhase::Cancelled, 3, {11, 21}}};
  EXPECT_EQ(events, expected);
  // Emptied first, so that anything found after the second poll can only be an event handed out
  // twice.
  events.clear();
  platform.pollEvents(events);
  EXPECT_TRUE(events.empty());
}

TEST(HeadlessPlatform, ScreenKeepsWhatTheLastDrawnFrameShowed) {
  HeadlessPlatform platform{16, 16};
  Renderer& renderer = platform.renderer();
  const auto target = renderer.createTarget(4, 4);
  renderer.clear({0, 0, 255, 255});
  testing::submitQuad(renderer, nullptr, BlendMode::Alpha, testing::rectQuad(0, 0, 8, 16, {255, 255, 0, 255}));
  renderer.present();
  // Left bound on purpose: the read below must still give the 16 x 16 screen, not this 4 x 4
  // target.
  renderer.setTarget(target.get());
  const Image screen = platform.readScreen();
  ASSERT_EQ(screen.width, 16);
  // The quad covers x 0 to 8, so x = 2 shows its yellow and x = 12 the blue of the clear.
  EXPECT_EQ(screen.pixel(2, 8), (Color4B{255, 255, 0, 255}));
  EXPECT_EQ(screen.pixel(12, 8), (Color4B{0, 0, 255, 255}));
}

TEST(HeadlessPlatform, RecordsOpenedAddresses) {
  HeadlessPlatform platform{8, 8};
  EXPECT_TRUE(platform.openUrl("https://example.org/privacy"));
  // Comparing the whole list also catches an address recorded twice or altered.
  EXPECT_EQ(platform.openedUrls(), std::vector<std::string>{"https://example.org/privacy"});
}

}  // namespace
}  // namespace engine
