#pragma once
// The platform a QA script plays on: the real one (a window, or headless)
// for drawing and pacing, with input coming from the script alone. Every
// frame reports exactly the interval asked for, so game time runs in whole
// 1/60 s frames in a window too, and touches or keys of a person at the
// window, minimising it included, never reach the game. Closing the window
// still ends the program.

#include <vector>

#include "engine/platform/platform.hpp"

namespace gem::app {

class ScriptedPlatform final : public engine::Platform {
 public:
  explicit ScriptedPlatform(engine::Platform& real) : real_(real) {}

  engine::Size windowSize() const override { return real_.windowSize(); }
  engine::Renderer& renderer() override { return real_.renderer(); }
  void pollEvents(std::vector<engine::PlatformEvent>& out) override;
  double waitForNextFrame(double interval) override;
  bool wantsFrameDrawn() const override { return real_.wantsFrameDrawn(); }
  bool openUrl(const std::string& address) override { return real_.openUrl(address); }

  // Delivered by the next pollEvents, in order.
  void inject(engine::PlatformEvent event) { injected_.push_back(event); }

 private:
  engine::Platform& real_;
  std::vector<engine::PlatformEvent> injected_;
};

}  // namespace gem::app
