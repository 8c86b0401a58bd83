#pragma once
// The title menu: background, two decorative objects, a title that drops in
// and keeps hopping and rocking, a pulsing Play button that leads to the
// level screen and a privacy-policy button that opens the policy page in
// the system browser. It carries the settings overlay in its main-menu
// layout (gear at the top right; the exit popup's Yes quits the app).
//
// The layer itself is scaled by the screen fit and the overlay by its
// inverse, so the overlay's own root layer carries the fit once. Taps are
// ignored for the first 3 s and while a popup is open.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/layer.hpp"

namespace engine {
class ParticleSystem;
class Sprite;
class Touch;
class TouchAllAtOnceListener;
struct Context;
}  // namespace engine

namespace gem {

class Setting_Panel;

class MainScreen : public engine::Layer {
 public:
  // Timer keys on the layer.
  static constexpr const char* kTouchLockTimer = "Touch_Lock";
  static constexpr const char* kEntryTimer = "Entry_Effect";

  explicit MainScreen(const engine::Context& context);
  static std::unique_ptr<MainScreen> create(const engine::Context& context);
  // A scene holding one main menu.
  static std::unique_ptr<engine::Scene> createScene(const engine::Context& context);

  // The nodes, for tests.
  engine::Sprite* title() const { return title_; }
  engine::Sprite* playButton() const { return playButton_; }
  engine::ParticleSystem* playSparkle() const { return playSparkle_; }
  engine::Sprite* privacyButton() const { return privacyButton_; }
  Setting_Panel* overlay() const { return overlay_; }
  engine::TouchAllAtOnceListener* touchListener() const { return touchListener_; }

 private:
  engine::Sprite* addPicture(std::string_view name, engine::Vec2 position, float scale);
  void buildNodes();
  void touchLock(double seconds);
  void runEntryEffect();
  void dropTitle();
  void popUpPlay();
  void popUpPrivacy();
  void onTouchesBegan(const std::vector<const engine::Touch*>& touches);
  void pressPlay();
  void pressPrivacy();
  void playEffect(std::string_view name);

  const engine::Context& context_;
  Setting_Panel* overlay_ = nullptr;
  engine::Sprite* title_ = nullptr;
  engine::Sprite* playButton_ = nullptr;
  engine::ParticleSystem* playSparkle_ = nullptr;
  engine::Sprite* privacyButton_ = nullptr;
  engine::TouchAllAtOnceListener* touchListener_ = nullptr;
};

}  // namespace gem
