// Director: scene replacement with and without transitions, the frame
// loop's lifecycle, drawing on demand and the view sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/actions.hpp"
#include "engine/core/event_listener.hpp"
#include "engine/core/sprite.hpp"
#include "tests/engine_core/stage_fixture.hpp"

namespace engine::testing {
namespace {

// A scene that logs entering, leaving and destruction, shows one picture
// and counts its frames through a per-frame timer.
class LoggingScene : public Scene {
 public:
  // Puts the picture at (320, 568), the middle of a 640 x 1136 design. The log is held by
  // reference and written to as late as the destructor, so it has to outlive the scene.
  LoggingScene(std::vector<std::string>& log, std::string name, const Texture* picture)
      : log_(log), name_(std::move(name)) {
    addChild(Sprite::create(picture))->setPosition({320, 568});
    scheduleEveryFrame("frames", [this](double) { ++frames; });
  }
  ~LoggingScene() override { log_.push_back("destroy " + name_); }
  void onEnter() override { log_.push_back("enter " + name_); }
  void onExit() override { log_.push_back("exit " + name_); }

  // Counts from the end of the frame in which the scene enters: entering happens after that
  // frame's timers, so the count is still 0 then.
  int frames = 0;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// Outlives the director of the fixture, which destroys the scenes that log.
struct SceneLog {
  std::vector<std::string> log;
  const FakeTexture oldPicture{10, 10, "old"};
  const FakeTexture newPicture{10, 10, "new"};
};

// The order of the bases matters. SceneLog comes first, so it is built before StageTest and
// destroyed after it; the scenes' last log lines and their picture pointers then still refer to
// live objects.
class DirectorTest : protected SceneLog, public StageTest {
 protected:
  // A replacement takes effect at the end of a frame, so one frame must run before runningScene()
  // returns the old scene. Clearing the log afterwards drops "enter old", and each test sees just
  // what it caused itself.
  DirectorTest() {
    director.replaceScene(std::make_unique<LoggingScene>(log, "old", &oldPicture));
    runFrames(1);
    oldScene = dynamic_cast<LoggingScene*>(director.runningScene());
    log.clear();
  }

  // Splits ownership from access: pendingNew owns the scene until a test moves it into the
  // director, while the returned pointer stays usable across that move because the object itself
  // does not change address.
  LoggingScene* makeNew() {
    auto newScene = std::make_unique<LoggingScene>(log, "new", &newPicture);
    LoggingScene* raw = newScene.get();
    pendingNew = std::move(newScene);
    return raw;
  }

  // Textures drawn to the screen this frame, by name.
  std::vector<std::string> screenPictures() {
    // A null target means the screen and a null texture a plain colour. The names keep the order
    // of submission, so a later entry lies over an earlier one. The cast to a reference throws if
    // a texture is not a FakeTexture.
    std::vector<std::string> names;
    for (const Submission& s : submissions()) {
      if (s.target == nullptr) {
        names.push_back(s.texture == nullptr ? "colour" : dynamic_cast<const FakeTexture&>(*s.texture).name());
      }
    }
    return names;
  }

  // Finds the shade of a fade, the first screen submission without a texture. The result is null
  // when no shade was submitted, so check it before reading its vertices.
  const Submission* overlay() {
    for (const Submission& s : submissions()) {
      if (s.target == nullptr && s.texture == nullptr) {
        return &s;
      }
    }
    return nullptr;
  }

  // Not owning: the pointer dangles once the director has destroyed the old scene, so a test must
  // not read it after a replacement has finished.
  LoggingScene* oldScene = nullptr;
  std::unique_ptr<LoggingScene> pendingNew;
};

TEST_F(DirectorTest, ADirectReplacementHappensAtTheEndOfTheFrame) {
  LoggingScene* next = makeNew();
  // The replacement is asked for from inside one of the old scene's own timers. Were it carried
  // out at once, the scene would be destroyed while its callback is still running; the director
  // therefore still reports the old scene there.
  oldScene->scheduleOnce("leave", 0.0, [&](double) {
    director.replaceScene(std::move(pendingNew));
    EXPECT_EQ(director.runningScene(), oldScene);
  });
  runFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"exit old", "destroy old", "enter new"}));
  EXPECT_EQ(director.runningScene(), next);
  EXPECT_FALSE(director.isInTransition());
}

TEST_F(DirectorTest, AFadeDarkensTheOldSceneThenBrightensTheNewOne) {
  LoggingScene* next = makeNew();
  director.replaceScene(std::move(pendingNew), TransitionStyle::fade(1.0));
  // The transition starts at the end of this frame with no time elapsed. The frame length is
  // changed only afterwards, so the times below count from zero.
  runFrames(1);
  EXPECT_EQ(log, std::vector<std::string>{"enter new"});
  EXPECT_TRUE(director.isInTransition());
  EXPECT_EQ(director.runningScene(), next);

  platform.frameSeconds = 0.25;
  runFrames(1);
  EXPECT_EQ(screenPictures(), (std::vector<std::string>{"old", "colour"}));
  ASSERT_NE(overlay(), nullptr);
  // Each half of the 1 s fade lasts 0.5 s. At 0.25 s the shade is half way to black: 0.25 / 0.5 *
  // 255 = 127.5, rounded to 128.
  EXPECT_EQ(overlay()->vertices[0].color, (Color4B{0, 0, 0, 128}));
  runFrames(2);  // 0.75 s
  EXPECT_EQ(screenPictures(), (std::vector<std::string>{"new", "colour"}));
  // At 0.75 s the second half is 0.25 s old, so the shade has come back down to half, now over the
  // new scene.
  EXPECT_EQ(overlay()->vertices[0].color, (Color4B{0, 0, 0, 128}));
  // Both scenes ran their timers meanwhile.
  EXPECT_EQ(next->frames, 3);
  // The old scene also ran in the frame that started the transition, 1 + 1 + 2 = 4; the new one
  // entered at the end of that frame and has one fewer.
  EXPECT_EQ(oldScene->frames, 4);

  runFrames(1);  // 1.0 s: the transition ends with this frame
  EXPECT_EQ(log, (std::vector<std::string>{"enter new", "exit old", "destroy old"}));
  EXPECT_FALSE(director.isInTransition());
  runFrames(1);
  EXPECT_EQ(screenPictures(), std::vector<std::string>{"new"});
}

// Even without any length the fade takes two frames: the first starts it and lets the new scene
// enter, the second ends it and lets the old one go.
TEST_F(DirectorTest, AZeroLengthFadeReplacesAtTheNextFrame) {
  makeNew();
  director.replaceScene(std::move(pendingNew), TransitionStyle::fade(0.0));
  runFrames(1);
  EXPECT_EQ(log, std::vector<std::string>{"enter new"});
  runFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enter new", "exit old", "destroy old"}));
  // Drawn fully bright: the fade's shade is fully transparent, so it is not drawn at all.
  EXPECT_EQ(screenPictures(), std::vector<std::string>{"new"});
}

TEST_F(DirectorTest, InputIsHeldBackDuringATransition) {
  LoggingScene* next = makeNew();
  int began = 0;
  auto* listener = next->addListener(std::make_unique<TouchOneByOneListener>());
  // Claims every touch it hears, so a count of 0 can only mean that the touch did not reach the
  // listener.
  listener->onBegan = [&](const Touch&) { return ++began > 0; };
  director.replaceScene(std::move(pendingNew), TransitionStyle::fade(0.5));
  runFrames(1);
  platform.touch(TouchPhase::Began, 0, {5, 5});
  runFrames(1);
  EXPECT_EQ(began, 0);
  // At 60 frames a second the 0.5 s fade takes 30 frames, so it is over after these. The final
  // count of 1 also shows that the earlier touch was dropped and not delivered late.
  runFrames(30);
  platform.touch(TouchPhase::Began, 1, {5, 5});
  runFrames(1);
  EXPECT_EQ(began, 1);
}

// The old scene is drawn into a screen-sized target and shown as tiles
// that shrink away from the top-right corner over the new scene.
TEST_F(DirectorTest, ATiledFadeShrinksTheOldSceneAwayFromTheTopRight) {
  makeNew();
  director.replaceScene(std::move(pendingNew), TransitionStyle::tiledFade(1.0));
  runFrames(1);
  platform.frameSeconds = 0.3;
  runFrames(1);

  const Texture* snapshot = nullptr;
  for (const Submission& s : submissions()) {
    // A target other than the screen is the snapshot being filled, and just the old scene's
    // picture may go into it.
    if (s.target != nullptr) {
      snapshot = s.target;
      EXPECT_EQ(dynamic_cast<const FakeTexture&>(*s.texture).name(), "old");
    }
  }
  ASSERT_NE(snapshot, nullptr);
  EXPECT_EQ(snapshot->pixelWidth(), 640);
  EXPECT_EQ(snapshot->pixelHeight(), 1136);
  std::vector<Rect> tiles;
  for (const Submission& s : submissions()) {
    if (s.target == nullptr && s.texture == snapshot) {
      Rect box{s.vertices[0].position.x, s.vertices[0].position.y, 0, 0};
      box.size = {s.vertices[2].position.x - box.minX(), box.minY() - s.vertices[2].position.y};
      tiles.push_back(box);
    }
  }
  // The new scene is submitted first, so the tiles of the old one lie over it.
  EXPECT_EQ(screenPictures().front(), "new");
  ASSERT_FALSE(tiles.empty());
  // Tiles 80 pixels wide make 640 / 80 = 8 columns, and with 14 rows a full grid has 112 tiles. At
  // 0.3 s some have shrunk to nothing and are no longer submitted.
  EXPECT_LT(tiles.size(), 8u * 14u);  // the top-right tiles are gone
  const Rect& bottomLeft = tiles.front();
  EXPECT_NEAR(bottomLeft.size.width, 80.0f, 1e-3f);  // still whole
  for (const Rect& tile : tiles) {
    EXPECT_FALSE(tile.contains({639, 1}));  // nothing left at the top-right pixel
  }

  // 0.3 s + 0.7 s reaches the full second, which ends the transition.
  platform.frameSeconds = 0.7;
  runFrames(1);
  EXPECT_FALSE(director.isInTransition());
}

TEST_F(DirectorTest, BackgroundPausesTheLoopAndForegroundResumesIt) {
  Node* mover = oldScene->addChild(Node::create());
  mover->runAction(moveBy(1.0, {60, 0}));
  // The event is handled before the actions advance: the mover has not moved at all, not even in
  // the frame that brings the event.
  platform.queued.emplace_back(LifecycleEvent::EnteredBackground);
  runFrames(30);
  EXPECT_TRUE(director.isPaused());
  EXPECT_EQ(mover->position(), (Vec2{0, 0}));
  const int presented = platform.recorder().presentedFrames;
  runFrames(5);
  EXPECT_EQ(platform.recorder().presentedFrames, presented);

  platform.queued.emplace_back(LifecycleEvent::EnteredForeground);
  // 30 frames of 1/60 s are half of the 1 s move, so 30 of its 60 points. Time spent paused is not
  // made up afterwards, and the resuming frame already counts.
  runFrames(30);
  expectNear(mover->position(), {30, 0});
}

TEST_F(DirectorTest, TouchesCancelledOnTheWayToTheBackgroundAreStillHeard) {
  std::vector<std::string> heard;
  auto* listener = oldScene->addListener(std::make_unique<TouchOneByOneListener>());
  listener->onBegan = [&](const Touch&) {
    heard.push_back("began");
    return true;
  };
  listener->onCancelled = [&](const Touch&) { heard.push_back("cancelled"); };
  platform.touch(TouchPhase::Began, 0, {5, 5});
  runFrames(1);
  // These three events arrive within one frame and are handled in the order of the queue. The
  // cancellation stands before the pause and is delivered; the touch behind it is not.
  platform.touch(TouchPhase::Cancelled, 0, {5, 5});
  platform.queued.emplace_back(LifecycleEvent::EnteredBackground);
  platform.touch(TouchPhase::Began, 1, {5, 5});  // while paused: dropped
  runFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"began", "cancelled"}));
}

TEST_F(DirectorTest, ALifecycleHandlerDecidesAboutPausing) {
  std::vector<LifecycleEvent> events;
  // With a handler set the director passes the event on and does not pause by itself; pausing is
  // then up to the handler.
  director.setLifecycleHandler([&](LifecycleEvent event) { events.push_back(event); });
  platform.queued.emplace_back(LifecycleEvent::EnteredBackground);
  runFrames(1);
  EXPECT_EQ(events, std::vector<LifecycleEvent>{LifecycleEvent::EnteredBackground});
  EXPECT_FALSE(director.isPaused());
}

TEST_F(DirectorTest, QuittingEndsTheLoopAndTheScenesLeave) {
  platform.queued.emplace_back(LifecycleEvent::QuitRequested);
  // The scenes exit and are destroyed before run() returns, which is why the log is already
  // complete here and no scene is running.
  director.run();  // returns after the frame that heard the request
  EXPECT_TRUE(director.hasEnded());
  EXPECT_EQ(log, (std::vector<std::string>{"exit old", "destroy old"}));
  EXPECT_EQ(director.runningScene(), nullptr);
}

// Updating and drawing are separate: a frame the platform does not want drawn still runs the
// timers but presents nothing.
TEST_F(DirectorTest, DrawsOnlyWhenThePlatformWantsTheFrameAndWaitsTheFrameInterval) {
  platform.drawFrames = false;
  const int presented = platform.recorder().presentedFrames;
  director.setFrameInterval(1.0 / 30.0);
  runFrames(3);
  EXPECT_EQ(platform.recorder().presentedFrames, presented);
  EXPECT_DOUBLE_EQ(platform.requestedIntervals.back(), 1.0 / 30.0);
  EXPECT_EQ(oldScene->frames, 3);  // updates go on without drawing

  platform.drawFrames = true;
  runFrames(1);
  EXPECT_EQ(platform.recorder().presentedFrames, presented + 1);
}

// Uses a bare platform and director, so that the window size can be read before a design size is
// set.
TEST(DirectorView, WindowSizeIsInPixelsUntilADesignSizeIsSet) {
  RecordingPlatform platform(Size{1080, 2340});
  Director director(platform);
  EXPECT_EQ(director.windowSize(), (Size{1080, 2340}));
  director.setDesignSize({640, 1136});
  EXPECT_EQ(director.windowSize(), (Size{640, 1136}));
  EXPECT_EQ(director.visibleSize(), (Size{640, 1136}));
  EXPECT_EQ(director.windowPixelSize(), (Size{1080, 2340}));
  // Exact fit: the design's top-right corner is the window's top-right pixel corner.
  expectNear(director.worldToWindowPixel({640, 1136}), {1080, 0});
  // The axes scale separately and y is turned over: x is 320 * 1080 / 640 = 540, and the design's
  // bottom edge, y 0, is the window's last row edge, 2340.
  expectNear(director.worldToWindowPixel({320, 0}), {540, 2340});
  EXPECT_EQ(Director::current(), &director);
}

}  // namespace
}  // namespace engine::testing
