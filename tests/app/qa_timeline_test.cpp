/*
 * Checks how script time becomes frames at 60 per second. Each test parses a short script into a
 * Timeline, then either asks eventsAt for single frames or walks from frame 0 to lastFrame and
 * flattens the inputs and outputs into lists. The expected lists fix the rounding, the order
 * within a frame and the frame where the script ends. The last test converts inputs from design
 * points to window pixels.
 */
#include "app/qa_timeline.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gem::app {
namespace {

using engine::TouchPhase;

struct DueInput {
  Frame frame;
  InputEvent input;
};

// After a parse error this records a failure and returns an empty timeline, whose last frame is 0,
// so the callers' loops still end.
Timeline timelineOf(const std::string& text) {
  auto parsed = parseScript(text);
  if (const auto* error = std::get_if<ScriptError>(&parsed)) {
    ADD_FAILURE() << *error;
    return Timeline(Script{});
  }
  return Timeline(std::get<Script>(parsed));
}

// Keeps the order in which eventsAt lists the inputs of a frame, which the tests rely on. Inputs
// after lastFrame would not show up here.
std::vector<DueInput> allInputs(const Timeline& timeline) {
  std::vector<DueInput> inputs;
  for (Frame frame = 0; frame <= timeline.lastFrame(); ++frame) {
    for (InputEvent& input : timeline.eventsAt(frame).inputs) {
      inputs.push_back({frame, std::move(input)});
    }
  }
  return inputs;
}

std::vector<std::pair<Frame, Touch>> allTouches(const Timeline& timeline) {
  std::vector<std::pair<Frame, Touch>> touches;
  for (const DueInput& due : allInputs(timeline)) {
    // Throws if the input is a key, so scripts with a key command use allInputs instead.
    touches.emplace_back(due.frame, std::get<Touch>(due.input));
  }
  return touches;
}

// Frames at which outputs are due, with their script lines.
std::vector<std::pair<Frame, std::size_t>> allOutputs(const Timeline& timeline) {
  std::vector<std::pair<Frame, std::size_t>> outputs;
  for (Frame frame = 0; frame <= timeline.lastFrame(); ++frame) {
    // An output is identified by its script line alone, which is enough to tell apart two shots in
    // one script.
    for (const OutputStep& step : timeline.eventsAt(frame).outputs) {
      outputs.emplace_back(frame, step.line);
    }
  }
  return outputs;
}

TEST(FrameAt, RoundsToTheNearestFrameWithHalvesUp) {
  EXPECT_EQ(frameAt(Micros(0)), 0);
  EXPECT_EQ(frameAt(Micros(8'333)), 0);   // 0.49998 frames
  EXPECT_EQ(frameAt(Micros(8'334)), 1);   // 0.50004 frames
  EXPECT_EQ(frameAt(Micros(50'000)), 3);
  // The longest script, 24 hours, ends at frame 5,184,000.
  EXPECT_EQ(frameAt(std::chrono::hours(24)), 24 * 3600 * 60);
}

TEST(QaTimeline, TapLiftsThreeFramesAfterItTouches) {
  const auto touches = allTouches(timelineOf("wait 1\ntap 100 200\ntap 300 400"));
  // One second is frame 60, and a tap lasts 0.05 s, or three frames. In frame 63 the lift must
  // come before the next touch, because both use finger 0.
  const std::vector<std::pair<Frame, Touch>> expected{
      {60, {TouchPhase::Began, 0, {100, 200}}},
      {63, {TouchPhase::Ended, 0, {100, 200}}},
      {63, {TouchPhase::Began, 0, {300, 400}}},  // the next tap starts when the first has ended
      {66, {TouchPhase::Ended, 0, {300, 400}}},
  };
  EXPECT_EQ(touches, expected);
}

TEST(QaTimeline, EventsBetweenFramesGoToTheNearestOne) {
  // 0.6 frames in: frame 1; the up 0.05 s later at 3.6 frames: frame 4.
  const auto touches = allTouches(timelineOf("wait 0.01\ntap 5 5"));
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].first, 1);
  EXPECT_EQ(touches[1].first, 4);
}

// Times must be added first and rounded to frames afterwards. Rounding each 0.01 s wait alone
// would turn 0.6 frames into 1 and put the first shot near frame 6000 instead of 3600.
TEST(QaTimeline, ManySmallWaitsAddUpWithoutDrift) {
  std::string text;
  for (int i = 0; i < 6000; ++i) {
    text += "wait 0.01\n";  // not a whole number of frames, and not exact in binary
  }
  text += "shot a.png\n";
  for (int i = 0; i < 70; ++i) {
    text += "wait 0.05\ntap 10 10\n";  // 0.1 s per round
  }
  text += "shot b.png\n";
  const Timeline timeline = timelineOf(text);
  // 60 s end after frame 3599; the last tap lifts in frame 4020.
  const std::vector<std::pair<Frame, std::size_t>> expected{{3599, 6001}, {3600 + 420, 6142}};
  EXPECT_EQ(allOutputs(timeline), expected);
  EXPECT_EQ(timeline.lastFrame(), 3600 + 420);
}

TEST(QaTimeline, DragMovesEveryFrameAndEndsExactlyAtItsEndPoint) {
  const auto touches = allTouches(timelineOf("wait 0.5\ndrag 10 20 610.3 1100.7 0.3\nshot end.png"));
  // 0.5 s is frame 30 and 0.3 s is 18 frames, so the drag ends at frame 48, where the last move
  // and the lift both fall.
  ASSERT_EQ(touches.size(), 1u + 18u + 1u);  // down, a move in each of 18 frames, up
  EXPECT_EQ(touches.front(), (std::pair<Frame, Touch>{30, {TouchPhase::Began, 0, {10, 20}}}));
  for (std::size_t i = 1; i <= 18; ++i) {
    const auto& [frame, touch] = touches[i];
    EXPECT_EQ(frame, static_cast<Frame>(30 + i));
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    const float t = static_cast<float>(i) / 18.0f;
    // The drag covers 610.3 - 10 = 600.3 across and 1100.7 - 20 = 1080.7 up, in equal steps; the
    // small tolerance allows for float rounding.
    EXPECT_NEAR(touch.point.x, 10 + 600.3f * t, 1e-3f) << i;
    EXPECT_NEAR(touch.point.y, 20 + 1080.7f * t, 1e-3f) << i;
  }
  // Compared exactly, unlike the steps between: the last move and the lift must carry the end
  // point itself, without a rounding error from interpolation.
  const engine::Vec2 end{610.3f, 1100.7f};
  EXPECT_EQ(touches[18], (std::pair<Frame, Touch>{48, {TouchPhase::Moved, 0, end}}));
  EXPECT_EQ(touches[19], (std::pair<Frame, Touch>{48, {TouchPhase::Ended, 0, end}}));
}

TEST(QaTimeline, AnInstantDragTouchesAndLiftsInOneFrame) {
  // A drag of zero seconds has no moves; the lift alone carries the end point.
  const std::vector<std::pair<Frame, Touch>> expected{
      {0, {TouchPhase::Began, 0, {1, 2}}},
      {0, {TouchPhase::Ended, 0, {3, 4}}},
  };
  EXPECT_EQ(allTouches(timelineOf("drag 1 2 3 4 0")), expected);
}

TEST(QaTimeline, PinchMovesTwoFingersSymmetricallyFromOneDistanceToTheOther) {
  const auto touches = allTouches(timelineOf("pinch 320 500 100 400 0.5"));
  // Two fingers, each with a touch, 30 moves in 0.5 s and a lift: 64 touches.
  ASSERT_EQ(touches.size(), 2u * (1 + 30 + 1));
  // Touches alternate between finger 1 on the left and finger 2 on the right, so pair n sits at 2n
  // and 2n + 1. Pair 0 is the touch, pairs 1 to 30 are the moves and pair 31 is the lift. It also
  // checks that both fingers share frame, phase and height and stay centred on x 320.
  auto distanceAt = [&](std::size_t pair) {
    const Touch& left = touches[2 * pair].second;
    const Touch& right = touches[2 * pair + 1].second;
    EXPECT_EQ(left.finger, 1);
    EXPECT_EQ(right.finger, 2);
    EXPECT_EQ(left.phase, right.phase);
    EXPECT_EQ(touches[2 * pair].first, touches[2 * pair + 1].first);
    EXPECT_FLOAT_EQ(left.point.y, 500);
    EXPECT_FLOAT_EQ(right.point.y, 500);
    EXPECT_FLOAT_EQ((left.point.x + right.point.x) / 2, 320) << pair;
    return right.point.x - left.point.x;
  };
  EXPECT_EQ(touches.front().second.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(distanceAt(0), 100);
  // 100 + 300 * 15 / 30 = 250, with the fingers at x 195 and 445.
  EXPECT_FLOAT_EQ(distanceAt(15), 250);  // halfway, at frame 15
  EXPECT_EQ(touches[30].first, 15);
  EXPECT_FLOAT_EQ(distanceAt(30), 400);  // last move
  EXPECT_FLOAT_EQ(distanceAt(31), 400);  // up
  EXPECT_EQ(touches.back().second.phase, TouchPhase::Ended);
  EXPECT_EQ(touches.back().first, 30);
}

TEST(QaTimeline, BackKeyIsPressedAndReleasedInItsFrame) {
  const auto inputs = allInputs(timelineOf("wait 0.1\nkey back"));
  ASSERT_EQ(inputs.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(inputs[i].frame, 6);
    const auto& key = std::get<engine::KeyInput>(inputs[i].input);
    EXPECT_EQ(key.code, engine::KeyCode::Back);
    // The press must come first; both belong to frame 6, which is 0.1 s.
    EXPECT_EQ(key.pressed, i == 0);
  }
}

TEST(QaTimeline, OutputsComeInScriptOrderAfterTheInputsOfTheirFrame) {
  const Timeline timeline = timelineOf("down 4 10 10\nshot a.png\nstore s.json\nup 4 10 10\nquit");
  const FrameEvents due = timeline.eventsAt(0);
  // Touch and lift stand on either side of the outputs in the script, yet both are due before
  // them, as everything here happens in frame 0. Quit is itself an output and keeps its place
  // after the dumps.
  ASSERT_EQ(due.inputs.size(), 2u);
  ASSERT_EQ(due.outputs.size(), 3u);
  EXPECT_EQ(due.outputs[0], (OutputStep{2, Dump{DumpKind::Shot, "a.png"}}));
  EXPECT_EQ(due.outputs[1], (OutputStep{3, Dump{DumpKind::Store, "s.json"}}));
  EXPECT_EQ(due.outputs[2], (OutputStep{5, Quit{}}));
}

TEST(QaTimeline, AnOutputSeesTheGameBeforeTheInputsOfTheSameMoment) {
  // One second is frames 0..59; the key pressed at that moment goes into
  // frame 60, so the shot before it does not show what the key opens.
  const Timeline timeline = timelineOf("wait 1\nshot a.png\nkey back\nshot b.png");
  // The second shot comes after the key in the script, so it moves to frame 60, where the key's
  // effect can be seen.
  EXPECT_EQ(allOutputs(timeline), (std::vector<std::pair<Frame, std::size_t>>{{59, 2}, {60, 4}}));
  EXPECT_EQ(allInputs(timeline).front().frame, 60);
}

TEST(QaTimeline, NothingAfterTheFirstQuitIsDue) {
  const Timeline timeline = timelineOf("wait 1\nquit\nwait 5\ntap 1 1\nshot late.png\nquit");
  // A quit at one second is placed like a shot at that moment, in frame 59, and later commands do
  // not extend the timeline.
  EXPECT_EQ(timeline.lastFrame(), 59);
  EXPECT_EQ(allOutputs(timeline), (std::vector<std::pair<Frame, std::size_t>>{{59, 2}}));
  EXPECT_TRUE(allInputs(timeline).empty());
  EXPECT_TRUE(timeline.eventsAt(61 + 60 * 5).outputs.empty());
}

TEST(QaTimeline, WithoutQuitTheLastFrameIsWhereTheScriptClockEnds) {
  EXPECT_EQ(timelineOf("").lastFrame(), 0);
  // The tap takes 0.05 s and the wait 2 s: 2.05 * 60 = 123. The clock sets the end, not the last
  // input, which falls in frame 3.
  EXPECT_EQ(timelineOf("tap 1 1\nwait 2").lastFrame(), 123);
  EXPECT_TRUE(timelineOf("tap 1 1\nwait 2").eventsAt(123).inputs.empty());
}

TEST(QaTimeline, ALongGestureCostsOneEntry) {
  // The longest allowed duration. The middle is read by asking for one frame, because walking more
  // than five million would be slow.
  const Timeline timeline = timelineOf("drag 0 0 640 1136 86400");
  EXPECT_EQ(timeline.lastFrame(), 86400 * 60);
  const FrameEvents middle = timeline.eventsAt(86400 * 30);
  ASSERT_EQ(middle.inputs.size(), 1u);
  EXPECT_EQ(std::get<Touch>(middle.inputs[0]).point, (engine::Vec2{320, 568}));
}

TEST(ToPlatformEvent, TurnsDesignPointsIntoWindowPixels) {
  // The window is half the design size. Design y grows upwards and window y downwards, so (0, 0)
  // lands at the bottom left, (0, 568), and (640, 1136) at the top right, (320, 0).
  const engine::DesignFit window{{640, 1136}, {320, 568}};
  const auto corner = std::get<engine::TouchInput>(
      toPlatformEvent(Touch{TouchPhase::Moved, 3, {0, 0}}, window));
  EXPECT_EQ(corner.phase, TouchPhase::Moved);
  EXPECT_EQ(corner.finger, 3);
  EXPECT_EQ(corner.windowPixel, (engine::Vec2{0, 568}));
  const auto topRight = std::get<engine::TouchInput>(toPlatformEvent(Touch{TouchPhase::Began, 0, {640, 1136}}, window));
  EXPECT_EQ(topRight.windowPixel, (engine::Vec2{320, 0}));
  // A key has no position, so the fit does not affect it.
  const auto key = std::get<engine::KeyInput>(toPlatformEvent(engine::KeyInput{engine::KeyCode::Back, true}, window));
  EXPECT_TRUE(key.pressed);
}

}  // namespace
}  // namespace gem::app
