#pragma once
// The desktop host's stand-in for a rewarded video: a dark shade over the
// whole screen with a panel in the middle, drawn above whatever scene runs
// (the director's overlay), so a scene change while it shows keeps it.
//
// The panel's node carries the text as its name ("Your reward is on its
// way"), so QA tree dumps show it. The words themselves are drawn once the
// engine has text labels: show() adds the label to the panel.

#include <string_view>

#include "engine/app/context.hpp"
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
