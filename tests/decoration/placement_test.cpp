// Filling the design by real touches: dragging across slots, panning from
// the empty page, the stone in flight, the wobble of a filled stone, the
// chimes, a finished kind leaving the panel and the next kind's selection.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/sprite.hpp"
#include "engine/services/recording_audio_player.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/progress_bar.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "tests/decoration/decoration_fixture.hpp"

namespace gem::testing {
namespace {

// Drives the design scene with simulated touches and checks what each gesture leaves in the slots,
// the store, the sounds and the panel. The helpers choose touch points with one possible outcome:
// a slot centre that no other slot of its kind covers, or a spot on the page outside every slot.
// They read the tables of the loaded level, so a test that picks slots before play() calls
// loadLevel first. A slot's tag turns from -1 to 1 when its stone is placed, while the sprite
// shows only once the stone has landed, so tests advance time between the two.
class DecorationPlacement : public DecorationTest {
 protected:
  // Slots of `kind` whose centre lies in no other slot of that kind, so a
  // touch there can only fill that one.
  std::vector<int> isolatedSlotsOf(Diamond_Move* dm, int kind) const {
    std::vector<int> found;
    for (int i = 1; i <= _Total_Diamond; ++i) {
      if (kindOf(i) != kind) continue;
      bool alone = true;
      for (int j = 1; j <= _Total_Diamond && alone; ++j) {
        // A slot's own box contains its centre and would rule out every slot, hence j == i. Slots
        // of other kinds are passed over because they take no stone while this kind is selected.
        alone = j == i || kindOf(j) != kind || !slot(dm, j)->boundingBox().contains(slot(dm, i)->position());
      }
      if (alone) found.push_back(i);
    }
    return found;
  }

  int slotCountOf(int kind) const { return _Total_Stone[kind]; }

  // The first kind other than `kind` with more than one slot.
  int otherKindThan(int kind) const {
    for (int k = 1; k <= _Total_Diamond_Shape; ++k) {
      // A kind with a single slot would be finished by one stone. Callers treat 0 as "no such
      // kind" and assert against it.
      if (k != kind && slotCountOf(k) > 1) return k;
    }
    return 0;
  }

  // A point of the screen's middle that lies in no slot.
  static engine::Vec2 emptyPagePoint(Diamond_Move* dm) {
    for (float y = 300.0f; y <= 900.0f; y += 10.0f) {
      for (float x = 60.0f; x <= 580.0f; x += 10.0f) {
        // The slot boxes are in the layer's own coordinates, so the screen point is converted
        // before comparing. The answer holds only for the layer's present scale and position; zoom
        // first, then ask.
        const engine::Vec2 inDesign = dm->panZoomLayer()->convertToNodeSpace({x, y});
        bool free = true;
        for (int i = 1; i <= _Total_Diamond && free; ++i) free = !slot(dm, i)->boundingBox().contains(inDesign);
        if (free) return {x, y};
      }
    }
    // ADD_FAILURE marks the test failed but does not stop it, so the caller still needs a point to
    // go on with.
    ADD_FAILURE() << "no free point on the page";
    return {};
  }

  std::vector<std::string> chimes() {
    std::vector<std::string> files;
    for (const engine::AudioCall& call : game().audio().callsOf(engine::AudioCallKind::PlayEffect)) {
      // Searching backwards from position 0 can match only at the start of the name, which leaves
      // out other effects such as Tool_Exit.mp3.
      if (call.file.rfind("SFX_", 0) == 0) files.push_back(call.file);
    }
    return files;
  }

  // Saves every slot of `kind` but `left` as filled, all other slots empty.
  void saveKindAlmostDone(int level, int kind, int left) {
    saveProgress(level, [this, kind, left](int i) { return kindOf(i) == kind && i != left; });
  }

  void select(Diamond_Move* dm, int kind) {
    // Calls the button's handler directly rather than tapping, so the box need not be within reach
    // on the screen.
    dm->Panel_Button_Click(*dm->kindBoxes()[kind], engine::TouchEventType::Ended);
  }
};

TEST_F(DecorationPlacement, DragFromAnEmptySlotFillsEverySlotOfTheKindItCrossesAndSavesEach) {
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  const int kind = dm->selectedKind();
  std::vector<int> path = isolatedSlotsOf(dm, kind);
  ASSERT_GE(path.size(), 3u);
  if (static_cast<int>(path.size()) == slotCountOf(kind)) path.pop_back();  // keep the kind open

  game().touchDown(onScreen(dm, path[0]));
  // The touch down already fills path[0], so moves begin at n = 1. Each slot gets one frame, after
  // which n + 1 stones must be saved: the third slot (n = 2) brings both counters to 3.
  for (std::size_t n = 0; n < path.size(); ++n) {
    if (n > 0) game().touchMove(onScreen(dm, path[n]));
    game().frames(1);
    const int placed = static_cast<int>(n) + 1;
    EXPECT_EQ(slot(dm, path[n])->tag(), 1) << "slot " << path[n];
    EXPECT_EQ(store().getInt(keys::Diamond_Enable(1, path[n])), 1);
    EXPECT_EQ(store().getInt(keys::Shape_Counter(1, kind)), placed);
    EXPECT_EQ(store().getInt(keys::View_Done_Counter(1)), placed);
    EXPECT_TRUE(Start_Move);
  }
  game().touchUp(onScreen(dm, path.back()));
  // The last stone is still in flight when the finger lifts; its sprite stays hidden until it
  // lands.
  game().advance(0.4);
  EXPECT_FALSE(Start_Move);
  for (int i : path) EXPECT_TRUE(slot(dm, i)->isVisible()) << "slot " << i;
  EXPECT_EQ(dm->filledCount(), static_cast<int>(path.size()));
  // The bar shows the filled share of the kind: 6 stones in a kind of 8 slots would give 75.
  EXPECT_NEAR(dm->progressBars()[kind]->percentage(),
              100.0f * static_cast<float>(path.size()) / static_cast<float>(slotCountOf(kind)), 1e-3f);
  // Slots of other kinds under the finger take nothing.
  const int other = otherKindThan(kind);
  ASSERT_NE(other, 0);
  const int foreign = isolatedSlotsOf(dm, other).front();
  game().tap(onScreen(dm, foreign));
  EXPECT_EQ(slot(dm, foreign)->tag(), -1);
}

TEST_F(DecorationPlacement, DragFromTheEmptyPagePansTheDesignAndFillsNothing) {
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  dm->panZoomLayer()->setScale(2.0f);  // at scale 1 the design covers the screen and cannot move
  // Found after the zoom, since scaling the layer moves the slots under the screen points.
  const engine::Vec2 start = emptyPagePoint(dm);
  const std::vector<int> path = isolatedSlotsOf(dm, dm->selectedKind());
  ASSERT_FALSE(path.empty());
  const engine::Vec2 before = dm->panZoomLayer()->position();

  game().touchDown(start);
  game().frames(1);
  // A short first step settles the gesture as a pan before the finger reaches a slot. From then on
  // _isHolding keeps the slots it crosses from filling.
  game().touchMove(start + engine::Vec2{30.0f, 20.0f});
  game().frames(1);
  EXPECT_TRUE(_isHolding);
  for (std::size_t n = 0; n < path.size() && n < 5; ++n) {
    game().touchMove(onScreen(dm, path[n]));
    game().frames(1);
  }
  game().touchUp(onScreen(dm, path.front()));
  game().frames(1);

  EXPECT_NE(dm->panZoomLayer()->position(), before);
  EXPECT_EQ(dm->filledCount(), 0);
  for (int i = 1; i <= _Total_Diamond; ++i) EXPECT_EQ(slot(dm, i)->tag(), -1) << "slot " << i;
  EXPECT_EQ(store().getInt(keys::View_Done_Counter(1)), 0);
}

TEST_F(DecorationPlacement, TheStoneInFlightIsPlacedOnceAndOnlyALandedStoneWobbles) {
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  const int target = isolatedSlotsOf(dm, dm->selectedKind()).front();
  engine::Sprite* sprite = slot(dm, target);
  const float rest = sprite->rotation();

  game().tap(onScreen(dm, target));  // places: no wobble on the placing tap
  EXPECT_EQ(sprite->tag(), 1);
  EXPECT_FALSE(sprite->isVisible());
  EXPECT_FALSE(sprite->hasRunningActions());
  game().tap(onScreen(dm, target));  // still flying
  // The tag is already 1, so a second tap in flight must neither count the stone again nor start
  // the wobble.
  EXPECT_EQ(dm->filledCount(), 1);
  EXPECT_EQ(dm->placedCount()[dm->selectedKind()], 1);
  EXPECT_FALSE(sprite->hasRunningActions());

  game().advance(0.3);
  ASSERT_TRUE(sprite->isVisible());
  game().tap(onScreen(dm, target));
  EXPECT_TRUE(sprite->hasRunningActions());
  EXPECT_EQ(dm->filledCount(), 1);
  // Together with the next advance this brackets the wobble: still running after 0.25 s, over by
  // 0.35 s.
  game().advance(0.25);
  EXPECT_TRUE(sprite->hasRunningActions());
  game().advance(0.1);
  EXPECT_FALSE(sprite->hasRunningActions());
  // Ending at the starting angle keeps repeated wobbles from adding up to a lasting tilt.
  EXPECT_NEAR(sprite->rotation(), rest, 1e-3f);
}

TEST_F(DecorationPlacement, AFilledStoneTouchedDuringAFillingGestureKeepsStill) {
  // otherKindThan and kindOf are used below before play(), so the level's tables must be there
  // already.
  loadLevel(1);
  const int other = otherKindThan(1);
  ASSERT_NE(other, 0);
  int filled = 0;
  for (int i = 1; i <= _Total_Diamond && filled == 0; ++i) {
    if (kindOf(i) == other) filled = i;
  }
  saveProgress(1, [filled](int i) { return i == filled; });
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  ASSERT_NE(dm->selectedKind(), other);
  const int empty = isolatedSlotsOf(dm, dm->selectedKind()).front();

  // Finger 0 stays down on an empty slot and keeps the filling gesture going while finger 1
  // touches the filled stone. Lifting finger 0 first would make the second touch an ordinary tap,
  // which does wobble a landed stone.
  game().touchDown(onScreen(dm, empty), 0);
  game().frames(1);
  ASSERT_TRUE(Start_Move);
  game().touchDown(onScreen(dm, filled), 1);
  game().frames(1);
  EXPECT_FALSE(slot(dm, filled)->hasRunningActions());
}

TEST_F(DecorationPlacement, ChimesTakeTurnsAndNeverComeCloserThanTheSoundGap) {
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  const int kind = dm->selectedKind();
  std::vector<int> path = isolatedSlotsOf(dm, kind);
  if (static_cast<int>(path.size()) == slotCountOf(kind)) path.pop_back();
  // Eight slots go to the slow part and at least one must remain for the fast part.
  ASSERT_GE(path.size(), 9u);
  game().audio().clearCalls();

  // Slowly: every landing chimes, 1 to 7 then 1 again.
  game().touchDown(onScreen(dm, path[0]));
  game().advance(0.1);
  // Each stone gets 0.1 s, twice the 0.05 s gap, so no chime is held back.
  for (std::size_t n = 1; n < 8; ++n) {
    game().touchMove(onScreen(dm, path[n]));
    game().advance(0.1);
  }
  game().advance(0.3);
  const std::vector<std::string> slow = chimes();
  ASSERT_EQ(slow.size(), 8u);
  // The eighth landing has n = 7, and 7 % 7 + 1 = 1, so the turn wraps to SFX_1. That is why the
  // fast part has to start with SFX_2.
  for (std::size_t n = 0; n < slow.size(); ++n) EXPECT_EQ(slow[n], "SFX_" + std::to_string(n % 7 + 1) + ".mp3");

  // Quickly, one slot a frame: fewer chimes than stones, still in turn, and
  // at least the gap apart.
  game().audio().clearCalls();
  std::vector<double> times;
  double now = 0.0;
  std::size_t heard = 0;
  // The finger was never lifted, so this continues the same drag from the ninth slot.
  for (std::size_t n = 8; n < path.size(); ++n) {
    game().touchMove(onScreen(dm, path[n]));
    game().frames(1);
    now += HeadlessGame::kFrame;
    // chimes() lists everything since the last clear, so `heard` skips those already timed. A new
    // chime gets the time of the frame in which it first appears.
    for (; heard < chimes().size(); ++heard) times.push_back(now);
  }
  game().advance(0.35);
  const std::vector<std::string> fast = chimes();
  EXPECT_EQ(fast.front(), "SFX_2.mp3");
  // The small allowance absorbs rounding from adding up frame times.
  for (std::size_t n = 1; n < times.size(); ++n) EXPECT_GE(times[n] - times[n - 1], 0.05 - 1e-6);
  if (path.size() - 8 >= 4) {
    EXPECT_LT(fast.size(), path.size() - 8);
  }
}

struct FinishCase {
  int finished;  // kind whose last stone is placed
  int selected;  // kind selected afterwards
};

class DecorationKindFinished : public DecorationPlacement, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(DecorationKindFinished, TheBoxLeavesTheOthersCloseUpAndTheFirstKindIsSelected) {
  const FinishCase c = GetParam();
  loadLevel(1);
  ASSERT_GE(_Total_Diamond_Shape, 3);
  int last = 0;
  // This slot needs no isolation check: the other slots of its kind are saved as filled, so it
  // alone can take the stone.
  for (int i = 1; i <= _Total_Diamond && last == 0; ++i) {
    if (kindOf(i) == c.finished) last = i;
  }
  saveKindAlmostDone(1, c.finished, last);
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  const int kinds = _Total_Diamond_Shape;
  // The scene has already selected a kind on entry; the box is pressed only when that is not the
  // one to finish.
  if (dm->selectedKind() != c.finished) select(dm, c.finished);
  ASSERT_EQ(dm->selectedKind(), c.finished);
  game().audio().clearCalls();

  game().touchDown(onScreen(dm, last));
  game().frames(1);
  EXPECT_TRUE(_isHolding);  // no filling while the panel rearranges
  EXPECT_FALSE(Start_Move);
  EXPECT_FALSE(dm->panelScroll()->isEnabled());
  game().touchUp(onScreen(dm, last));
  game().advance(1.0);
  EXPECT_TRUE(dm->kindBoxes()[c.finished]->isVisible());  // still hopping away
  game().advance(0.4);

  EXPECT_FALSE(dm->kindBoxes()[c.finished]->isVisible());
  // The arrays stay indexed by the original kind while name and position follow the place in the
  // row. After kind 1 is finished, kindBoxes()[2] is named "1" and stands at boxPosition(1).
  for (int k = c.finished + 1; k <= kinds; ++k) {
    const engine::Button* box = dm->kindBoxes()[k];
    EXPECT_EQ(box->name(), std::to_string(k - 1));
    EXPECT_EQ(box->position(), Diamond_Move::boxPosition(k - 1));
  }
  EXPECT_EQ(dm->selectedKind(), c.selected);
  for (int k = 1; k <= kinds; ++k) {
    EXPECT_EQ(dm->selectionMarks()[k]->isVisible(), k == c.selected) << "kind " << k;
  }
  EXPECT_TRUE(dm->kindOverlays()[c.selected]->isVisible());
  EXPECT_FALSE(_isHolding);
  EXPECT_TRUE(dm->panelScroll()->isEnabled());
  bool toolExit = false;
  for (const engine::AudioCall& call : game().audio().callsOf(engine::AudioCallKind::PlayEffect)) {
    toolExit = toolExit || call.file == "Tool_Exit.mp3";
  }
  EXPECT_TRUE(toolExit);

  // The auto-fill button rests for a second: no filling meanwhile.
  const int next = isolatedSlotsOf(dm, c.selected).front();
  // The first tap falls within the rest and must leave the slot empty; the same tap a second later
  // fills it, which shows that only the wait was in the way.
  game().tap(onScreen(dm, next));
  EXPECT_EQ(slot(dm, next)->tag(), -1);
  game().advance(1.0);
  game().tap(onScreen(dm, next));
  EXPECT_EQ(slot(dm, next)->tag(), 1);
}

// Finishing kind 2 sends the selection back to kind 1; finishing kind 1 moves it to kind 2, the
// first one still open.
INSTANTIATE_TEST_SUITE_P(Kinds, DecorationKindFinished,
                         ::testing::Values(FinishCase{2, 1}, FinishCase{1, 2}));

TEST_F(DecorationPlacement, Level41KeepsItsIconSizesWhenTheNextKindIsSelected) {
  loadLevel(41);
  ASSERT_GE(_Total_Diamond_Shape, 3);
  int last = 0;
  for (int i = 1; i <= _Total_Diamond && last == 0; ++i) {
    if (kindOf(i) == 3) last = i;
  }
  saveKindAlmostDone(41, 3, last);
  Diamond_Move* dm = play(41);
  ASSERT_NE(dm, nullptr);
  select(dm, 3);
  game().tap(onScreen(dm, last));
  game().advance(1.5);
  ASSERT_EQ(dm->selectedKind(), 1);
  // Kind 2 is neither the finished kind nor the newly selected one, so its icon must stay at full
  // size.
  EXPECT_FLOAT_EQ(dm->kindIcons()[2]->scaleX(), 1.0f);
  EXPECT_TRUE(dm->kindIcons()[1]->hasRunningActions());  // the selected icon pulses
}

}  // namespace
}  // namespace gem::testing
