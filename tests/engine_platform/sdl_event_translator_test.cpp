// How SDL events become platform events: pointer and touches, the wheel and
// trackpad pinch, the Back key and the application's lifecycle.
#include "engine/platform/sdl_event_translator.hpp"

#include <gtest/gtest.h>

#include "tests/engine_platform/sdl_event_builders.hpp"

namespace engine {
namespace {

using namespace engine::testing;

// The ids only have to differ from each other: the fixture's predicate calls 9 a trackpad and
// every other device not one.
constexpr SDL_TouchID kTouchScreen = 7;
constexpr SDL_TouchID kTrackpad = 9;
constexpr auto kA = SdlEventTranslator::kPinchFingerA;
constexpr auto kB = SdlEventTranslator::kPinchFingerB;

class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  // The window is 400 x 800, which the expected touch positions below rely on. The predicate
  // stands in for asking SDL about the device.
  SdlEventTranslator translator{{400, 800}, [](SDL_TouchID device) { return device == kTrackpad; }};

  // All events of one call share the time `now`. The translator lives as long as the test, so a
  // held button, a running pinch or the pointer's place carries over from one call to the next.
  std::vector<PlatformEvent> translate(std::initializer_list<SDL_Event> events, double now = 0.0) {
    std::vector<PlatformEvent> out;
    for (const SDL_Event& event : events) translator.translate(event, now, out);
    return out;
  }
  std::vector<PlatformEvent> endIdlePinch(double now) {
    std::vector<PlatformEvent> out;
    translator.endIdlePinch(now, out);
    return out;
  }
};

TEST_F(SdlEventTranslatorTest, LeftMouseButtonIsFingerZeroInWindowPixels) {
  // Six events give three touches: the motion before the press and the one after the release have
  // no button down, and the second release has no press to end.
  const auto events = translate({mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), mouseMotion(110, 210),
                                 mouseButton(SDL_MOUSEBUTTONUP, 120, 220), mouseMotion(130, 230),
                                 mouseButton(SDL_MOUSEBUTTONUP, 1, 1)});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(isTouch(events[0], TouchPhase::Began, 0, {100, 200}));
  EXPECT_TRUE(isTouch(events[1], TouchPhase::Moved, 0, {110, 210}));
  EXPECT_TRUE(isTouch(events[2], TouchPhase::Ended, 0, {120, 220}));
}

TEST_F(SdlEventTranslatorTest, IgnoresOtherButtonsAndMouseEventsMadeFromTouches) {
  // SDL also makes mouse events out of touches and marks them SDL_TOUCH_MOUSEID. The finger events
  // already tell of those touches, so letting both through would report one finger twice.
  EXPECT_TRUE(translate({mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
                         mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                         mouseMotion(2, 2, SDL_TOUCH_MOUSEID), mouseWheel(1, SDL_TOUCH_MOUSEID)})
                  .empty());
}

TEST_F(SdlEventTranslatorTest, TouchFingersScaleToTheWindowAndNeverCollideWithTheMouse) {
  // Positions are scaled by 400 x 800, so (0.25, 0.5) lands on (100, 400). SDL's finger 0 comes
  // out as 1 because 0 belongs to the mouse. The last two give nothing: one is a touch SDL made
  // from the mouse, the other a finger resting on the trackpad.
  const auto events = translate({finger(SDL_FINGERDOWN, kTouchScreen, 0, 0.25f, 0.5f),
                                 finger(SDL_FINGERMOTION, kTouchScreen, 0, 0.5f, 0.5f),
                                 finger(SDL_FINGERUP, kTouchScreen, 0, 1.0f, 1.0f),
                                 finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f),
                                 finger(SDL_FINGERDOWN, kTrackpad, 3, 0.1f, 0.1f)});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(isTouch(events[0], TouchPhase::Began, 1, {100, 400}));
  EXPECT_TRUE(isTouch(events[1], TouchPhase::Moved, 1, {200, 400}));
  EXPECT_TRUE(isTouch(events[2], TouchPhase::Ended, 1, {400, 800}));
}

TEST_F(SdlEventTranslatorTest, WheelPinchesTwoFingersAroundThePointerAndEndsWhenIdle) {
  constexpr float kStart = SdlEventTranslator::kPinchStartOffset;
  // One notch multiplies each finger's distance from the centre by the factor, so the first wheel
  // event yields four touches: two fingers set down at the start offset, then both moved out to
  // this one.
  constexpr float kApart = kStart * SdlEventTranslator::kWheelNotchFactor;
  auto events = translate({mouseMotion(200, 300), mouseWheel(1)}, 1.0);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_TRUE(isTouch(events[0], TouchPhase::Began, kA, {200 - kStart, 300}));
  EXPECT_TRUE(isTouch(events[1], TouchPhase::Began, kB, {200 + kStart, 300}));
  EXPECT_TRUE(isTouch(events[2], TouchPhase::Moved, kA, {200 - kApart, 300}));
  EXPECT_TRUE(isTouch(events[3], TouchPhase::Moved, kB, {200 + kApart, 300}));

  // The pinch stays around where it began even if the pointer moves on.
  events = translate({mouseMotion(10, 10), mouseWheel(-2)}, 1.1);
  ASSERT_EQ(events.size(), 2u);
  // Two notches back divide by the factor twice. Coming from kApart, that leaves the fingers at
  // kStart divided by the factor, closer together than they began.
  const float together = kApart / (SdlEventTranslator::kWheelNotchFactor * SdlEventTranslator::kWheelNotchFactor);
  EXPECT_TRUE(isTouch(events[0], TouchPhase::Moved, kA, {200 - together, 300}));

  // A wheel has no event for letting go, so time has to end the pinch. Half the idle time after
  // the last notch at 1.1 is too soon; the full time lifts both fingers where they were last.
  EXPECT_TRUE(endIdlePinch(1.1 + SdlEventTranslator::kPinchIdleSeconds / 2).empty());
  events = endIdlePinch(1.1 + SdlEventTranslator::kPinchIdleSeconds);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(isTouch(events[0], TouchPhase::Ended, kA, {200 - together, 300}));
  EXPECT_TRUE(isTouch(events[1], TouchPhase::Ended, kB, {200 + together, 300}));

  // The pointer's move to (10, 10) was remembered while the old pinch kept its centre, and takes
  // effect now that a new one begins.
  events = translate({mouseWheel(-1)}, 5.0);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_TRUE(isTouch(events[0], TouchPhase::Began, kA, {10 - kStart, 10})) << "a new pinch around the pointer";
}

TEST_F(SdlEventTranslatorTest, TrackpadPinchZoomsButATouchScreenGestureLeavesItsFingersAlone) {
  // The fingers of a touch screen already arrive as touches of their own, so a pinch made from the
  // gesture as well would count them twice.
  EXPECT_TRUE(translate({multiGesture(kTouchScreen, 0.1f)}).empty());
  const auto events = translate({mouseMotion(200, 300), multiGesture(kTrackpad, 0.01f)});
  ASSERT_EQ(events.size(), 4u);
  // SDL gives the change of distance as a share, which is scaled by the window's diagonal, about
  // 894 pixels. A change of 0.01 is then 8.9 pixels, and each finger takes half of it, about 4.5.
  const float offset = SdlEventTranslator::kPinchStartOffset + 0.01f * std::hypot(400.0f, 800.0f) / 2;
  EXPECT_TRUE(isTouch(events[2], TouchPhase::Moved, kA, {200 - offset, 300}));
  EXPECT_TRUE(isTouch(events[3], TouchPhase::Moved, kB, {200 + offset, 300}));
}

TEST_F(SdlEventTranslatorTest, EscapeBackspaceAndAndroidBackAreTheBackKey) {
  for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
    SCOPED_TRACE(code);
    // The middle event is a key-down with its repeat flag set, as a held key sends; it must give
    // nothing, leaving one press and one release.
    const auto events = translate({key(SDL_KEYDOWN, code), key(SDL_KEYDOWN, code, 1), key(SDL_KEYUP, code)});
    ASSERT_EQ(events.size(), 2u) << "auto-repeat is not a new press";
    EXPECT_EQ(std::get<KeyInput>(events[0]), (KeyInput{KeyCode::Back, true}));
    EXPECT_EQ(std::get<KeyInput>(events[1]), (KeyInput{KeyCode::Back, false}));
    // This pins the number as well as the name, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
  }
  EXPECT_TRUE(translate({key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYUP, SDLK_RETURN)}).empty());
}

TEST_F(SdlEventTranslatorTest, LifecycleChangesAreReportedOnceEach) {
  // Eight events make five reports. Minimising and entering the background are the same change,
  // the second restore finds the application already in front, and closing the window followed by
  // SDL_QUIT asks to quit once.
  const auto events =
      translate({windowEvent(SDL_WINDOWEVENT_MINIMIZED), sdlEvent(SDL_APP_WILLENTERBACKGROUND),
                 windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_RESTORED),
                 sdlEvent(SDL_APP_WILLENTERBACKGROUND), sdlEvent(SDL_APP_DIDENTERFOREGROUND),
                 windowEvent(SDL_WINDOWEVENT_CLOSE), sdlEvent(SDL_QUIT)});
  const std::vector<PlatformEvent> expected{LifecycleEvent::EnteredBackground, LifecycleEvent::EnteredForeground,
                                            LifecycleEvent::EnteredBackground, LifecycleEvent::EnteredForeground,
                                            LifecycleEvent::QuitRequested};
  EXPECT_EQ(events, expected);
}

TEST_F(SdlEventTranslatorTest, GoingToTheBackgroundCancelsEveryTouchStillDown) {
  // Left down are the mouse, the first finger and the two fingers of the wheel's pinch. The second
  // finger is lifted again, so it must not be cancelled below.
  translate({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), finger(SDL_FINGERDOWN, kTouchScreen, 0, 0.5f, 0.5f),
             finger(SDL_FINGERDOWN, kTouchScreen, 1, 0.25f, 0.25f), finger(SDL_FINGERUP, kTouchScreen, 1, 0.25f, 0.25f),
             mouseWheel(1)});
  const auto events = translate({sdlEvent(SDL_APP_WILLENTERBACKGROUND)});
  // Four cancelled touches come first and the lifecycle event last, so whoever handles the
  // background change has no touch still open.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_TRUE(isTouch(events[0], TouchPhase::Cancelled, 0, {10, 20}));
  EXPECT_TRUE(isTouch(events[1], TouchPhase::Cancelled, 1, {200, 400}));
  EXPECT_EQ(std::get<TouchInput>(events[2]).finger, kA);
  EXPECT_EQ(std::get<TouchInput>(events[3]).finger, kB);
  EXPECT_EQ(std::get<LifecycleEvent>(events[4]), LifecycleEvent::EnteredBackground);
  // Time 100 is far past the idle limit, so only the cancelling can keep this empty.
  EXPECT_TRUE(endIdlePinch(100.0).empty()) << "a cancelled pinch does not end again";
  EXPECT_TRUE(translate({mouseButton(SDL_MOUSEBUTTONUP, 10, 20)}).empty()) << "nor does the mouse";
}

TEST_F(SdlEventTranslatorTest, FollowsTheWindowSizeForTouches) {
  SDL_Event resized = windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  // For a size change SDL puts the new width in data1 and the height in data2. The finger at (0.5,
  // 0.5) then lands on (100, 50) instead of the (200, 400) of the fixture's first size, and its id
  // 4 comes out as 5.
  resized.window.data1 = 200;
  resized.window.data2 = 100;
  const auto events = translate({resized, finger(SDL_FINGERDOWN, kTouchScreen, 4, 0.5f, 0.5f)});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(isTouch(events[0], TouchPhase::Began, 5, {100, 50}));
}

}  // namespace
}  // namespace engine
