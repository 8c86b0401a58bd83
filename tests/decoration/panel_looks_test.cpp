// The stone panel's boxes: each counts the stones of its kind still to
// place, lowered as each stone lands and legible on small and large phones,
// and the selected box is lit by a frame that shows by brightness alone.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/sprite.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "tests/decoration/decoration_fixture.hpp"

namespace gem::testing {
namespace {

class PanelLooks : public DecorationTest {
 protected:
  void select(Diamond_Move* dm, int kind) {
    dm->Panel_Button_Click(*dm->kindBoxes()[kind], engine::TouchEventType::Ended);
  }

  // The kinds whose lit frame shows.
  static std::vector<int> framedKinds(Diamond_Move* dm) {
    std::vector<int> framed;
    for (int kind = 1; kind <= dm->kindCount(); ++kind) {
      if (dm->selectedFrames()[kind]->isVisible()) framed.push_back(kind);
    }
    return framed;
  }

  // A node's box on the screen, in window pixels.
  engine::Rect pixelBox(const engine::Node& node) {
    const engine::Rect world = node.nodeToWorldTransform().apply(engine::Rect{0, 0, node.contentSize().width,
                                                                              node.contentSize().height});
    const engine::Vec2 a = game().director().worldToWindowPixel(world.origin);
    const engine::Vec2 b = game().director().worldToWindowPixel({world.maxX(), world.maxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }

  // Mean brightness of the band just inside a box's edge on the screen.
  static double rimBrightness(const engine::Image& shot, const engine::Rect& box) {
    double sum = 0.0;
    int count = 0;
    const auto inset = static_cast<float>(static_cast<int>(box.size.width * 0.1f));
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y) {
      for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
        const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
        const bool nearEdge = fx < box.minX() + inset || fx > box.maxX() - inset || fy < box.minY() + inset ||
                              fy > box.maxY() - inset;
        if (!nearEdge || x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
        const engine::Color4B c = shot.pixel(x, y);
        sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
        ++count;
      }
    }
    return count > 0 ? sum / count : 0.0;
  }
};

// Restored progress: every box starts at what its kind still lacks.
TEST_F(PanelLooks, EachBoxCountsTheStonesOfItsKindStillToPlace) {
  for (const int level : {1, 2, 13}) {
    SCOPED_TRACE("level " + std::to_string(level));
    start({});
    saveProgress(level, [](int slot) { return slot % 3 == 0; });
    Diamond_Move* dm = play(level);
    ASSERT_NE(dm, nullptr);
    for (int kind = 1; kind <= dm->kindCount(); ++kind) {
      int left = 0;
      for (int i = 1; i <= dm->slotCount(); ++i) left += kindOf(i) == kind && i % 3 != 0 ? 1 : 0;
      EXPECT_EQ(dm->stonesLeftLabels()[kind]->string(), std::to_string(left)) << "kind " << kind;
      EXPECT_TRUE(dm->stonesLeftLabels()[kind]->isVisible());
    }
  }
}

// The count goes down when the stone arrives, not while it is in flight.
TEST_F(PanelLooks, TheCountGoesDownAsEachStoneLands) {
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  const int kind = dm->selectedKind();
  const std::string before = dm->stonesLeftLabels()[kind]->string();
  int target = 0;
  for (int i = 1; i <= dm->slotCount() && target == 0; ++i) target = kindOf(i) == kind ? i : 0;
  game().tap(onScreen(dm, target));
  ASSERT_EQ(slot(dm, target)->tag(), 1);
  EXPECT_EQ(dm->stonesLeftLabels()[kind]->string(), before) << "counted before it landed";
  game().advance(0.4);
  EXPECT_EQ(dm->stonesLeftLabels()[kind]->string(), std::to_string(std::stoi(before) - 1));
}

// Window sizes and the least height of the count's text there, in pixels:
// about 2.5 mm on each phone's screen.
struct Legibility_Case {
  int width;
  int height;
  float minPixels;
};

TEST_F(PanelLooks, TheCountIsLegibleInsideItsBoxOnSmallAndLargePhones) {
  for (const Legibility_Case& c : {Legibility_Case{640, 1136, 22.0f}, Legibility_Case{1080, 2340, 38.0f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    HeadlessGame::Options window;
    window.windowWidth = c.width;
    window.windowHeight = c.height;
    start(window);
    Diamond_Move* dm = play(1);
    ASSERT_NE(dm, nullptr);
    const engine::Rect text = pixelBox(*dm->stonesLeftLabels()[1]);
    const engine::Rect box = pixelBox(*dm->kindBoxes()[1]);
    const engine::Rect icon = pixelBox(*dm->kindIcons()[1]);
    EXPECT_GE(text.size.height, c.minPixels);
    EXPECT_TRUE(box.contains(text.origin) && box.contains({text.maxX(), text.maxY()})) << text << " in " << box;
    EXPECT_GT(text.maxX(), icon.midX()) << "the count sits in the box's corner, beside the icon";
  }
}

// Whatever picks the kind, exactly its box is lit.
TEST_F(PanelLooks, OnlyTheSelectedKindsBoxIsLit) {
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(framedKinds(dm), std::vector<int>{dm->selectedKind()}) << "after the entry";
  select(dm, 3);
  EXPECT_EQ(framedKinds(dm), std::vector<int>{3}) << "after a tap on box 3";
  select(dm, 2);
  EXPECT_EQ(framedKinds(dm), std::vector<int>{2}) << "after a tap on box 2";
}

TEST_F(PanelLooks, AFinishedKindLosesTheFrameAndTheNextKindGetsIt) {
  loadLevel(1);
  int last = 0;
  for (int i = 1; i <= _Total_Diamond && last == 0; ++i) last = kindOf(i) == 1 ? i : 0;
  saveProgress(1, [this, last](int i) { return kindOf(i) == 1 && i != last; });
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  ASSERT_EQ(dm->selectedKind(), 1);
  game().tap(onScreen(dm, last));
  game().frames(1);
  EXPECT_TRUE(framedKinds(dm).empty()) << "the finished box leaves unlit";
  game().advance(3.0);
  ASSERT_EQ(dm->selectedKind(), 2);
  EXPECT_EQ(framedKinds(dm), std::vector<int>{2});
}

// On the screen the lit box is clearly brighter at its rim than the others,
// so the choice shows to a player who cannot tell the colours apart.
TEST_F(PanelLooks, TheSelectedBoxIsBrighterOnTheScreen) {
  Diamond_Move* dm = play(1);
  ASSERT_NE(dm, nullptr);
  for (const int chosen : {1, 2}) {
    select(dm, chosen);
    game().advance(0.1);
    const engine::Image shot = game().screenshot();
    const int other = chosen == 1 ? 2 : 1;
    const double lit = rimBrightness(shot, pixelBox(*dm->kindBoxes()[chosen]));
    const double plain = rimBrightness(shot, pixelBox(*dm->kindBoxes()[other]));
    EXPECT_GT(lit, plain + 20.0) << "box " << chosen << " selected";
  }
}

}  // namespace
}  // namespace gem::testing
