// Sections: what is on the screen; decoration scene; level screen; loading
// screen and main menu; moves every scene shares; random numbers.
#include "tests/monkey/monkey_moves.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "engine/widgets/button.hpp"
#include "menus/loading_screen.hpp"
#include "menus/main_screen.hpp"
#include "menus/setting_panel.hpp"
#include "engine/widgets/menu.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/level_screen.hpp"
#include "shell/game_state.hpp"
#include "tests/monkey/monkey_game.hpp"

namespace gem::testing {
namespace {

// The screen in design points, which is what the moves work in whatever the window's size.
constexpr engine::Vec2 kScreenSize{640.0f, 1136.0f};

// ---- What is on the screen -------------------------------------------------------

bool onScreen(engine::Vec2 point) {
  // The margin of 2 points keeps taps off the very edge.
  return point.x > 2.0f && point.x < kScreenSize.x - 2.0f && point.y > 2.0f && point.y < kScreenSize.y - 2.0f;
}

engine::Vec2 worldCentre(const engine::Node& node) {
  const engine::Size size = node.contentSize();
  return node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
}

// Shown nodes with a picture-sized area whose centre is on the screen:
// buttons, boxes, stones, icons (backgrounds and shades are too large).
void collectShownNodes(const engine::Node& node, std::vector<engine::Vec2>& points) {
  // A hidden node hides its whole subtree, so the walk stops here. A node with no size or no
  // opacity is only left out itself, and its children are still visited.
  if (!node.isVisible()) return;
  const engine::Size size = node.contentSize();
  if (size.width > 0.0f && size.height > 0.0f && node.opacity() > 0) {
    const engine::Vec2 a = node.convertToWorldSpace({0.0f, 0.0f});
    const engine::Vec2 b = node.convertToWorldSpace({size.width, size.height});
    // Measured between the converted corners, so scaling counts. The limit is 640 x 1136 / 4 =
    // 181760 square points: a picture of 400 x 400 is kept, one of 640 x 300 is not.
    const float area = std::abs((b.x - a.x) * (b.y - a.y));
    const engine::Vec2 centre = worldCentre(node);
    if (area < kScreenSize.x * kScreenSize.y / 4.0f && onScreen(centre)) points.push_back(centre);
  }
  for (const auto& child : node.children()) collectShownNodes(*child, points);
}

template <class Screen>
Screen* runningAs(MonkeyGame& game) {
  engine::Scene* scene = game.context().director.runningScene();
  // Screens are recognised by the scene's first child. The result is nullptr for another kind of
  // screen as well as for no scene or an empty one, so callers can use it as a test.
  if (scene == nullptr || scene->children().empty()) return nullptr;
  return dynamic_cast<Screen*>(scene->children().front().get());
}

// ---- Decoration scene ------------------------------------------------------------

// Empty slots of the selected kind whose centre is on the screen.
std::vector<int> fillableSlots(const Diamond_Move& scene) {
  std::vector<int> slots;
  // Slots count from 1, in the sprites as in the kind array.
  for (int i = 1; i <= scene.slotCount(); ++i) {
    const engine::Sprite& slot = *scene.slotSprites()[i];
    // An empty slot is a hidden sprite with tag -1; both must hold, and its kind must be the
    // selected one.
    if (slot.isVisible() || slot.tag() != -1 || _Diamond_Shape_Change[i] != scene.selectedKind()) continue;
    // A sprite's position is in its parent's space, so the parent converts it, with the page's
    // present zoom and offset.
    if (onScreen(slot.parent()->convertToWorldSpace(slot.position()))) slots.push_back(i);
  }
  return slots;
}

engine::Vec2 slotPoint(const Diamond_Move& scene, int slot) {
  const engine::Sprite& sprite = *scene.slotSprites()[slot];
  return sprite.parent()->convertToWorldSpace(sprite.position());
}

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

namespace {

// The settings overlay of the running scene, or nullptr.
const Setting_Panel* overlayOf(MonkeyGame& game) {
  if (const auto* menu = runningAs<MainScreen>(game)) return menu->overlay();
  if (const auto* screen = runningAs<LevelScreen>(game)) return screen->settingPanel();
  // DM_STN is a global, so it is used only while a decoration scene is really running. The loading
  // screen ends up with nullptr.
  return runningAs<Diamond_Move>(game) != nullptr ? DM_STN : nullptr;
}

}  // namespace

std::string MonkeyMoves::step(MonkeyGame& game) {
  // An open exit popup is answered more often than anything else is tapped,
  // so that the run leaves levels, menus and the program now and then.
  const Setting_Panel* overlay = overlayOf(game);
  if (overlay != nullptr && overlay->exitOpen() == 1) {
    // 40% Yes, 20% No; the other 40% fall through to an ordinary move of the scene with the popup
    // still open.
    const int answer = pick({40, 20, 40});
    if (answer < 2) {
      const engine::Node* button = answer == 0 ? overlay->yesButton() : overlay->noButton();
      game.tap(worldCentre(*button));
      return answer == 0 ? "tap Yes on the exit popup" : "tap No on the exit popup";
    }
  }
  if (runningAs<Diamond_Move>(game) != nullptr) return stepOnDecoration(game);
  if (runningAs<LevelScreen>(game) != nullptr) return stepOnLevelScreen(game);
  // Takes whatever is left: the loading screen, the main menu, or no known screen at all.
  return stepOnMenus(game);
}

std::string MonkeyMoves::stepOnDecoration(MonkeyGame& game) {
  Diamond_Move& scene = *runningAs<Diamond_Move>(game);
  // OK is tapped only about every second time, so other moves are also tried while the tutorial is
  // showing.
  if (scene.okButton() != nullptr && scene.okButton()->isVisible() && pick({1, 1}) == 0) {
    game.tap(worldCentre(*scene.okButton()));
    return "tap the tutorial's OK";
  }
  // The weights add up to 99: 30 drag, 12 tap, 8 choose a box, 6 pinch, 6 pan, and 37 go on to the
  // shared moves below.
  switch (pick({30, 12, 8, 6, 6, 37})) {
    case 0: return fillByDrag(game);
    case 1: return fillByTap(game);
    case 2: {
      std::vector<engine::Vec2> boxes;
      for (const engine::Button* box : scene.kindBoxes()) {
        if (box != nullptr && box->isVisible() && onScreen(worldCentre(*box))) boxes.push_back(worldCentre(*box));
      }
      // Leaves the switch for a shared move; an empty list has no valid index to draw.
      if (boxes.empty()) break;
      game.tap(boxes[static_cast<std::size_t>(integer(0, static_cast<int>(boxes.size()) - 1))]);
      return "tap a kind's box";
    }
    case 3: return pinch(game);
    case 4: return pan(game);
    default: break;
  }
  return common(game, pick({16, 5, 3, 12, 1}));
}

std::string MonkeyMoves::fillByDrag(MonkeyGame& game) {
  const Diamond_Move& scene = *runningAs<Diamond_Move>(game);
  std::vector<int> slots = fillableSlots(scene);
  // With nothing to fill in view, a pinch changes the zoom and may bring other slots onto the
  // screen.
  if (slots.empty()) return pinch(game);
  // From a random slot, on to the nearest slot not yet crossed.
  std::vector<engine::Vec2> path{slotPoint(scene, slots[static_cast<std::size_t>(integer(0, static_cast<int>(slots.size()) - 1))])};
  const int length = integer(2, 25);
  while (static_cast<int>(path.size()) < length) {
    // Removes the slot just reached, and any other within half a point of it. This keeps the path
    // from visiting a slot twice and makes the list shrink on every pass.
    std::erase_if(slots, [&](int slot) { return distance(slotPoint(scene, slot), path.back()) < 0.5f; });
    if (slots.empty()) break;
    // Always the nearest slot left: from x = 140 with slots at 100 and 250 in the same row, the
    // path goes to 100 first and then to 250.
    const auto nearest = std::min_element(slots.begin(), slots.end(), [&](int a, int b) {
      return distance(slotPoint(scene, a), path.back()) < distance(slotPoint(scene, b), path.back());
    });
    path.push_back(slotPoint(scene, *nearest));
  }
  // The path can be shorter than the length drawn, down to one point, when the slots run out; the
  // drag is then a press and release on one spot.
  game.drag(path);
  return "drag across " + std::to_string(path.size()) + " slots";
}

std::string MonkeyMoves::fillByTap(MonkeyGame& game) {
  const Diamond_Move& scene = *runningAs<Diamond_Move>(game);
  const std::vector<int> slots = fillableSlots(scene);
  if (slots.empty()) return pinch(game);
  // One slot at random from the same choice as the drag.
  const int slot = slots[static_cast<std::size_t>(integer(0, static_cast<int>(slots.size()) - 1))];
  game.tap(slotPoint(scene, slot));
  return "tap slot " + std::to_string(slot);
}

// Apart (zoom in) or together (zoom out) about a point of the page.
std::string MonkeyMoves::pinch(MonkeyGame& game) {
  const engine::Vec2 centre{uniform(150, 490), uniform(300, 900)};
  // Both are distances from the centre to one finger. The ranges do not meet, so the gap between
  // the fingers always changes at least twofold: 40 to 200 takes them from 80 to 400 points apart.
  const float near = uniform(20, 60);
  const float far = uniform(120, 260);
  const bool zoomIn = pick({1, 1}) == 0;
  const float from = zoomIn ? near : far;
  const float to = zoomIn ? far : near;
  game.pinch(centre - engine::Vec2{from, 0}, centre + engine::Vec2{from, 0}, centre - engine::Vec2{to, 0},
             centre + engine::Vec2{to, 0}, integer(3, 20));
  return zoomIn ? "pinch apart" : "pinch together";
}

std::string MonkeyMoves::pan(MonkeyGame& game) {
  const engine::Vec2 from{uniform(40, 600), uniform(200, 1000)};
  const engine::Vec2 to{uniform(40, 600), uniform(200, 1000)};
  std::vector<engine::Vec2> path;
  const int steps = integer(2, 20);
  // Gives steps + 1 points, both ends included. Fewer steps make a faster drag: 560 points in 2
  // steps is 280 a frame, in 20 steps 28. At least 2 steps are drawn, so the division is never by
  // zero.
  for (int i = 0; i <= steps; ++i) path.push_back(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  game.drag(path);
  return "drag the page";
}

// ---- Level screen -------------------------------------------------------------------

std::string MonkeyMoves::stepOnLevelScreen(MonkeyGame& game) {
  const LevelScreen& screen = *runningAs<LevelScreen>(game);
  switch (pick({40, 15, 45})) {
    case 0: {
      std::vector<int> shown;
      for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
        // Levels without a box, or whose box is scrolled out of view, are passed over.
        const engine::Button* box = screen.levelBox(level).box;
        if (box != nullptr && onScreen(worldCentre(*box))) shown.push_back(level);
      }
      if (shown.empty()) break;
      const int level = shown[static_cast<std::size_t>(integer(0, static_cast<int>(shown.size()) - 1))];
      game.tap(worldCentre(*screen.levelBox(level).box));
      return "tap the box of level " + std::to_string(level);
    }
    case 1: {
      const float x = uniform(100, 540);
      const float from = uniform(200, 950);
      // Kept between 100 and 1030: from 900 with a draw of +500 the finger stops at 1030 and not
      // at 1400.
      const float to = std::clamp(from + uniform(-700, 700), 100.0f, 1030.0f);
      std::vector<engine::Vec2> path;
      for (int i = 0; i <= 8; ++i) path.push_back({x, from + (to - from) * static_cast<float>(i) / 8.0f});
      game.drag(path);
      return "scroll the list";
    }
    default: break;
  }
  return common(game, pick({15, 5, 5, 20, 1}));
}

// ---- Loading screen and main menu --------------------------------------------------

std::string MonkeyMoves::stepOnMenus(MonkeyGame& game) {
  const engine::Sprite* play = nullptr;
  if (const auto* loading = runningAs<Loading_Screen>(game)) play = loading->playButton();
  if (const auto* menu = runningAs<MainScreen>(game)) play = menu->playButton();
  // The chance is drawn only when a Play button can be tapped, and then it is 30%; in all other
  // cases a shared move follows.
  if (play != nullptr && play->isVisible() && onScreen(worldCentre(*play)) && pick({30, 70}) == 0) {
    game.tap(worldCentre(*play));
    return "tap Play";
  }
  return common(game, pick({35, 5, 8, 30, 1}));
}

// ---- Moves every scene shares ------------------------------------------------------

// 0 a shown node, 1 anywhere, 2 Back, 3 a wait, 4 a moment in the background.
std::string MonkeyMoves::common(MonkeyGame& game, int choice) {
  switch (choice) {
    case 0: return tapShownNode(game);
    case 1: {
      const engine::Vec2 point{uniform(0, kScreenSize.x), uniform(0, kScreenSize.y)};
      game.tap(point);
      return "tap anywhere";
    }
    case 2:
      // Back can open the exit popup, which a later step then answers.
      game.pressBack();
      return "press Back";
    case 3: {
      // From 3 to 150 frames. Waits let fades and timers run on, so that moves fall before, during
      // and after them.
      const float seconds = uniform(0.05f, 2.5f);
      game.wait(seconds);
      return "wait " + std::to_string(seconds) + " s";
    }
    default:
      game.sendToBackground(uniform(0.1f, 1.0f));
      return "background and back";
  }
}

std::string MonkeyMoves::tapShownNode(MonkeyGame& game) {
  std::vector<engine::Vec2> points;
  if (const engine::Scene* scene = game.context().director.runningScene()) collectShownNodes(*scene, points);
  // A wait, not choice 0, which would come straight back here without end while the screen stays
  // empty.
  if (points.empty()) return common(game, 3);
  const engine::Vec2 point = points[static_cast<std::size_t>(integer(0, static_cast<int>(points.size()) - 1))];
  game.tap(point);
  return "tap a shown node at (" + std::to_string(static_cast<int>(point.x)) + ", " +
         std::to_string(static_cast<int>(point.y)) + ")";
}

// ---- Random numbers ----------------------------------------------------------------

// An index into `weights`, chosen in proportion to them.
int MonkeyMoves::pick(std::initializer_list<int> weights) {
  // The roll is cut down by each weight until it falls inside one: with {40, 20, 40} a roll of 47
  // leaves 7 after the first, which is below 20, so the index is 1. A weight of 0 is never chosen,
  // and the total must be at least 1.
  int total = 0;
  for (int weight : weights) total += weight;
  int roll = integer(0, total - 1);
  int index = 0;
  for (int weight : weights) {
    if (roll < weight) break;
    roll -= weight;
    ++index;
  }
  return index;
}

float MonkeyMoves::uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

// Both ends can be drawn, and low must not be above high, which is why callers test for an empty
// list before they draw an index up to size - 1.
int MonkeyMoves::integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

}  // namespace gem::testing
