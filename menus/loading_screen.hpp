#pragma once
// The first scene of every run: the title wobbles over a progress bar that
// fills in three seconds, then a Play button rises onto its sparkle;
// tapping it opens the main menu. On the very first run of an installation
// it also writes the install defaults into the settings store (every
// stone-kind counter of the first 34 necklace levels at 0).
//
// Everything is placed inside a root layer scaled by the screen fit
// (Max_ScaleX, Max_ScaleY), and touches are hit-tested in that layer's
// space, so Play answers wherever it is drawn on any screen.

#include <memory>
#include <string_view>

#include "engine/core/layer.hpp"

namespace engine {
class ParticleSystem;
class ProgressBar;
class Sprite;
class Touch;
class TouchOneByOneListener;
struct Context;
}  // namespace engine

namespace gem {

class Loading_Screen : public engine::Layer {
 public:
  // Timer keys on the layer.
  static constexpr const char* kRaisePlayTimer = "Raise_Play";
  static constexpr const char* kOpenMainMenuTimer = "Open_Main_Menu";

  explicit Loading_Screen(const engine::Context& context);
  static std::unique_ptr<Loading_Screen> create(const engine::Context& context);
  // A scene holding one loading screen.
  static std::unique_ptr<engine::Scene> createScene(const engine::Context& context);

  // The nodes, for tests.
  engine::Layer* rootLayer() const { return rootLayer_; }
  engine::Sprite* title() const { return title_; }
  engine::Sprite* progressFrame() const { return progressFrame_; }
  engine::ProgressBar* progressBar() const { return progressBar_; }
  engine::Sprite* playButton() const { return playButton_; }
  engine::ParticleSystem* playSparkle() const { return playSparkle_; }

 private:
  engine::Sprite* addPicture(std::string_view name, engine::Vec2 position, float scale);
  void buildNodes();
  void writeInstallDefaults();
  void fillProgressBar();
  void raisePlayButton();
  bool onTouchBegan(const engine::Touch& touch);
  void pressPlay();

  const engine::Context& context_;
  engine::Layer* rootLayer_ = nullptr;
  engine::Sprite* title_ = nullptr;
  engine::Sprite* progressFrame_ = nullptr;
  engine::ProgressBar* progressBar_ = nullptr;
  engine::Sprite* playButton_ = nullptr;
  engine::ParticleSystem* playSparkle_ = nullptr;
};

}  // namespace gem
