#pragma once
// The desktop host's stand-in for a rewarded video, dressed as one of the
// game's popups: the popup shade darkens the screen, the reward popup grows
// in the middle with the host's words ("Your reward is on its way") under a
// ring of twelve settings, and the settings light one after another while
// the player waits, so the ring is full just before the reward comes. Then
// the popup shrinks away as the game's popups do. It is drawn above whatever
// scene runs (a notice of notice_layer.hpp), so a scene change while it
// shows keeps it; like every notice it hears no touch. It plays no sound
// and leaves PopupOpen alone: what the game does meanwhile is the game's.

#include <string_view>

#include "engine/core/context.hpp"
#include "host/desktop_host.hpp"

namespace gem::app {

class RewardPanel final : public host::RewardPanelPresenter {
 public:
  static constexpr const char* kOverlayName = "reward_overlay";
  static constexpr const char* kPopupName = "reward_popup";
  static constexpr const char* kRingName = "reward_ring";
  static constexpr int kRingStones = 12;
  // The popup grows, and later shrinks, in the time the game's popups take.
  static constexpr double kOpenSeconds = 0.5;
  static constexpr double kCloseSeconds = 0.5;

  // `waitSeconds`: how long the host shows the panel before the reward.
  explicit RewardPanel(const engine::Context& ctx, double waitSeconds = host::DesktopHost::kRewardPanelSeconds)
      : ctx_(ctx), waitSeconds_(waitSeconds) {}

  void show(std::string_view text) override;
  void hide() override;

  // When the ring's stone `index` (0 = the top one, then clockwise) lights,
  // in seconds after show().
  double stoneLightsAt(int index) const;

 private:
  const engine::Context& ctx_;
  double waitSeconds_;
};

}  // namespace gem::app
