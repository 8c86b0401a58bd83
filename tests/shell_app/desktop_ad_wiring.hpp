#pragma once
// The desktop host wired into a headless game as the program wires it: the
// reward panel as its presenter, its clock on the director's frame hook,
// and it the active bridge. Declared after the game, so it goes first.

#include "app/reward_panel.hpp"
#include "engine/core/director.hpp"
#include "host/bridge.hpp"
#include "host/desktop_host.hpp"
#include "tests/support/headless_game.hpp"

namespace gem::testing {

class DesktopAdWiring {
 public:
  explicit DesktopAdWiring(HeadlessGame& game) : game_(game), host_({}), panel_(game.context()) {
    host_.setRewardPanelPresenter(&panel_);
    game_.director().setFrameHook([this](double seconds) { host_.advance(seconds); });
    host::setActiveBridge(&host_);
  }
  ~DesktopAdWiring() {
    game_.director().setFrameHook({});
    host::setActiveBridge(&game_.host());
  }
  DesktopAdWiring(const DesktopAdWiring&) = delete;
  DesktopAdWiring& operator=(const DesktopAdWiring&) = delete;

  host::DesktopHost& host() { return host_; }
  const app::RewardPanel& panel() const { return panel_; }

 private:
  HeadlessGame& game_;
  host::DesktopHost host_;
  app::RewardPanel panel_;
};

}  // namespace gem::testing
