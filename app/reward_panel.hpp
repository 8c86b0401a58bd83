#pragma once
// The desktop host's stand-in for a rewarded video: a dark shade over the
// whole screen with a panel in the middle that says the host's text ("Your
// reward is on its way") in the game's font, drawn above whatever scene
// runs (a notice of notice_layer.hpp), so a scene change while it shows
// keeps it.

#include <string_view>

#include "engine/core/context.hpp"
#include "host/desktop_host.hpp"

namespace gem::app {

class RewardPanel final : public host::RewardPanelPresenter {
 public:
  static constexpr const char* overlayName = "reward_overlay";

  explicit RewardPanel(const engine::Context& ctx) : ctx_(ctx) {}

  void show(std::string_view text) override;
  void hide() override;

 private:
  const engine::Context& ctx_;
};

}  // namespace gem::app
