// Turning the phone (or resizing the browser window) fits the game again and
// builds the running scene afresh; the player stays where they were: in the
// same scene, and in a design with the same kind, page place and zoom, and
// input on at once.

#include <gtest/gtest.h>

#include "engine/widgets/button.hpp"
#include "game/window_refit.hpp"
#include "menus/main_screen.hpp"
#include "necklace/design_replay.hpp"
#include "necklace/level_screen.hpp"
#include "necklace/replay_order.hpp"
#include "tests/decoration/decoration_fixture.hpp"

namespace gem::testing {
namespace {

// Turns a simulated phone from portrait to landscape in the middle of a scene and checks that the
// rebuilt scene carries on where the old one stood. Each test opens a scene, notes its state,
// calls turn() and then fetches the running scene again, because the refit puts a new layer in
// place of the old. What must survive is therefore kept as plain values, such as the zoom or the
// number of landed stones, and compared with the new layer.
constexpr int kPhoneWidth = 1080;
constexpr int kPhoneHeight = 2340;
constexpr int kDesign = 1;

class WindowRefit : public DecorationTest {
 protected:
  void SetUp() override {
    Link_Game_Scenes();
    start({kPhoneWidth, kPhoneHeight, {}, true});
  }

  // The phone turns to landscape and the game fits itself to it.
  void turn() {
    // Width and height swap: 1080 x 2340 becomes 2340 x 1080.
    game().platform().resizeWindow(kPhoneHeight, kPhoneWidth);
    ASSERT_TRUE(Refit_Window(game().context()));
    // Gives the director a frame to put the rebuilt scene in place. Layer pointers taken before
    // this call must not be used after it.
    game().frames(1);
    ASSERT_EQ(Device_SIZE, (engine::Size{kPhoneHeight, kPhoneWidth}));
  }

  engine::Node* runningLayer() {
    engine::Scene* running = game().director().runningScene();
    // Null when no scene runs or it has no children. The isIt checks accept that, since
    // dynamic_cast of a null pointer gives null and so false.
    return running == nullptr || running->children().empty() ? nullptr : running->children().front().get();
  }
};

struct SceneCase {
  const char* name;
  void (*open)(const engine::Context& ctx);
  bool (*isIt)(engine::Node* layer);
};

const SceneCase kScenes[] = {
    {"MainMenu", [](const engine::Context& ctx) { Open_Main_Menu(ctx, 0.0); },
     [](engine::Node* layer) { return dynamic_cast<MainScreen*>(layer) != nullptr; }},
    {"LevelScreen", [](const engine::Context& ctx) { Open_Level_Screen(ctx, 0.0); },
     [](engine::Node* layer) { return dynamic_cast<LevelScreen*>(layer) != nullptr; }},
    {"Design",
     [](const engine::Context& ctx) {
       // Open_Necklace_Scene is given no level, so the choice goes through these globals, which
       // have to be set before the call.
       Selected_Level = kDesign;
       _Diamond_Level = kDesign;
       First_Hint = true;
       Open_Necklace_Scene(ctx, 0.0);
     },
     [](engine::Node* layer) {
       const auto* design = dynamic_cast<Diamond_Move*>(layer);
       return design != nullptr && design->shownLevel() == kDesign;
     }},
    {"Replay",
     [](const engine::Context& ctx) {
       Selected_Level = 0;  // opened from the level screen
       Open_Design_Replay(ctx, kDesign);
     },
     [](engine::Node* layer) {
       const auto* replay = dynamic_cast<Design_Replay*>(layer);
       return replay != nullptr && replay->shownLevel() == kDesign;
     }},
};

TEST_F(WindowRefit, EveryScenePlayedIsTheSceneAfterTheTurn) {
  for (const SceneCase& scene : kScenes) {
    SCOPED_TRACE(scene.name);
    // A new game for each case brings the window back to portrait after the previous turn.
    start({kPhoneWidth, kPhoneHeight, {}, true});
    scene.open(game().context());
    game().advance(kPlayableSeconds);
    // Checked before the turn too, so that a scene that failed to open is not blamed on the refit.
    ASSERT_TRUE(scene.isIt(runningLayer()));
    turn();
    // A further second catches a scene that comes up right but is replaced soon after.
    game().advance(1.0);
    EXPECT_TRUE(scene.isIt(runningLayer()));
  }
}

// The first empty slot of `kind` whose centre is on the page between the
// top buttons and the panel, or 0.
int emptySlotInView(Diamond_Move* design, int kind) {
  for (int slot = 1; slot <= design->slotCount(); ++slot) {
    // The page may be zoomed and shifted, so a slot's place in the design says nothing about where
    // it shows; the limits below are in world coordinates.
    const engine::Vec2 point = design->panZoomLayer()->convertToWorldSpace(design->slotSprites()[slot]->position());
    const bool inView = point.x > 80.0f && point.x < 560.0f && point.y > 400.0f && point.y < 850.0f;
    if (_Diamond_Shape_Change[slot] == kind && design->slotSprites()[slot]->tag() == -1 && inView) return slot;
  }
  return 0;
}

TEST_F(WindowRefit, ADesignKeepsItsKindPageAndZoomAndTakesATapAtOnce) {
  Diamond_Move* before = play(kDesign);
  ASSERT_NE(before, nullptr);
  constexpr int kKind = 2;
  engine::Button* box = before->kindBoxes()[kKind];
  game().tap(box->convertToWorldSpace(Centre_Of(*box)));
  ASSERT_EQ(before->selectedKind(), kKind);
  // Where a pinch and a drag would leave the page.
  before->panZoomLayer()->setScale(1.6f);
  before->panZoomLayer()->moveClamped(before->panZoomLayer()->position() + engine::Vec2{-120.0f, 90.0f});
  // Read back rather than worked out, because moveClamped may stop short of the place asked for.
  const engine::Vec2 place = before->panZoomLayer()->position();
  const float zoom = before->panZoomLayer()->scaleX();

  turn();
  Diamond_Move* after = scene();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->selectedKind(), kKind);
  EXPECT_FLOAT_EQ(after->panZoomLayer()->scaleX(), zoom);
  EXPECT_FLOAT_EQ(after->panZoomLayer()->position().x, place.x);
  EXPECT_FLOAT_EQ(after->panZoomLayer()->position().y, place.y);
  EXPECT_TRUE(after->panelSprite()->isVisible());

  const int slot = emptySlotInView(after, kKind);
  ASSERT_GT(slot, 0);
  // Only the single frame inside turn() has passed, so a scene that held input back during its
  // entry would miss this tap.
  game().tap(after->panZoomLayer()->convertToWorldSpace(after->slotSprites()[slot]->position()));
  EXPECT_EQ(after->placedCount()[kKind], 1) << "the tap right after the turn placed no stone";
  // An entry zoom would need time to show, so the scale is compared once more after a second.
  game().advance(1.0);
  EXPECT_FLOAT_EQ(after->panZoomLayer()->scaleX(), zoom) << "the entry zoom ran again";
}

TEST_F(WindowRefit, APlaybackGoesOnFromWhereItWas) {
  saveProgress(kDesign, [](int) { return true; });
  Selected_Level = 0;
  Open_Design_Replay(game().context(), kDesign);
  // Half of the six-second playback, so some stones have landed and others have not.
  game().advance(3.0);
  const auto* before = dynamic_cast<Design_Replay*>(runningLayer());
  ASSERT_NE(before, nullptr);
  const int landed = before->landedCount();
  ASSERT_GT(landed, 0);
  ASSERT_LT(landed, _Total_Diamond);

  turn();
  const auto* after = dynamic_cast<Design_Replay*>(runningLayer());
  ASSERT_NE(after, nullptr);
  // At least, not exactly: the frame inside turn() may land another stone. The next check rules
  // out a playback that jumped to its end.
  EXPECT_GE(after->landedCount(), landed);
  EXPECT_LT(after->landedCount(), _Total_Diamond);
  EXPECT_FALSE(after->saveButton()->isVisible());
  // With three of the six seconds played, four more finish a playback that went on, but not one
  // that began again, which would need all six.
  game().advance(kReplaySeconds - 2.0);
  EXPECT_EQ(after->landedCount(), _Total_Diamond);
  EXPECT_TRUE(after->saveButton()->isVisible());
}

}  // namespace
}  // namespace gem::testing
