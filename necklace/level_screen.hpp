#pragma once
// The level screen: the 48 necklace designs as boxes in two columns of a
// vertically scrolling list, each with the design's number, its outline or
// the player's photo of it, the share of its slots already filled and, once
// it is finished, a tick. The host may give
// the order of the list (necklace/level_order.hpp); anything but a clean
// permutation of 1..48 gives the natural order. Tapping a box chooses that
// level: a press animation and a burst, and one second later the decoration
// scene, after a full-screen ad when the device is online. The settings
// overlay sits on top (LS_STN) and leads back to the main menu.
//
// Sources: level_screen.cpp (building the screen, the order, the scroll to
// the last level, the per-frame switch), level_screen_choice.cpp (choosing a
// level and handing over to the decoration scene), level_box.cpp (one box),
// level_photo.cpp (reading the saved photos on the worker pool),
// level_outline.cpp (a box's outline from the border's thumbnail),
// level_slot_counts.cpp (the slot counts from the generated table).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/core/layer.hpp"
#include "necklace/level_box.hpp"
#include "necklace/level_order.hpp"
#include "shell/level_array.hpp"

namespace engine {
class Button;
class ParticleSystem;
class ScrollView;
class Sprite;
struct Context;
enum class TouchEventType;
}  // namespace engine

namespace gem {

class Level_Photo_Reader;
class Setting_Panel;

class LevelScreen : public engine::Layer {
 public:
  static constexpr int kLevelCount = Level_Order::kLevelCount;
  // Timer key of the scroll to the last chosen level, 0.5 s after building.
  static constexpr const char* kStartEffectTimer = "Level_Start_Effect";

  explicit LevelScreen(const engine::Context& context);
  ~LevelScreen() override;
  static std::unique_ptr<LevelScreen> create(const engine::Context& context);
  // A scene holding a new level screen.
  static std::unique_ptr<engine::Scene> createScene(const engine::Context& context);
  // Every picture the screen and its overlay show when built: the shared
  // box pictures, the 48 outlines' thumbnails and the overlay's pictures.
  static std::vector<std::string> Pictures();
  // Replaces the running scene with a new level screen through a fade.
  static void Open(const engine::Context& context, double fadeSeconds);

  // Parses the host's order text and places the boxes by it (the natural
  // order when it is not a clean permutation of 1..48).
  void Split_Value_Call();

  // Touch handler of every box: a touch that ends on a box chooses its
  // level, unless a popup is open or a choice is already under way.
  void Level_ThumbClick(engine::Button& sender, engine::TouchEventType type);
  // Touch handler of a finished box's replay button: plays the design back,
  // under the same rule as choosing a level.
  void Replay_Click(engine::Button& sender, engine::TouchEventType type);
  // Records the choice of `level` and starts the press animation, which
  // ends in Replace_Scene.
  void Common_Method(int level);
  // Switches input off and opens the decoration scene: no fade after a
  // full-screen ad when online, a 1 s fade otherwise.
  void Replace_Scene();
  // Scrolls the list so that the box of _Diamond_Level is at y = 568, as
  // far as the list's ends allow.
  void Level_Start_Effect();

  // The nodes and the order, for tests.
  engine::Sprite* levelBackground() const { return levelBackground_; }
  engine::ScrollView* levelScroll() const { return levelScroll_; }
  engine::ParticleSystem* selectBurst() const { return selectBurst_; }
  Setting_Panel* settingPanel() const { return settingPanel_; }
  // Place k = 0..47 in the inner container.
  engine::Vec2 slotPosition(int place) const { return slotPositions_[static_cast<std::size_t>(place)]; }
  // Level 1..48.
  const Level_Box& levelBox(int level) const { return levelBoxes_[level]; }
  const Level_Order& order() const { return order_; }

 protected:
  void update(double seconds) override;

 private:
  void applySceneContext();
  void addOverlay();
  void buildList(Level_Photo_Reader& photos);
  void placeBoxesByOrder();
  void installKeyLogger();
  void fitToScreen();
  bool ignoresTap(const engine::Button& sender, engine::TouchEventType type) const;

  const engine::Context& context_;
  Setting_Panel* settingPanel_ = nullptr;
  engine::Sprite* levelBackground_ = nullptr;
  engine::ScrollView* levelScroll_ = nullptr;
  std::array<engine::Vec2, kLevelCount> slotPositions_{};
  Level_Array<Level_Box, kLevelCount + 1> levelBoxes_;  // by level number
  engine::ParticleSystem* selectBurst_ = nullptr;
  Level_Order order_;
};

}  // namespace gem
