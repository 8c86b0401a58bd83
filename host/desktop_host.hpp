#pragma once
// What a desktop player's host does with the game's calls.
//
// Screen names and the rating prompt go to the debug log; the level order
// and connectivity come from the command line; interstitials and banners
// show nothing; a saved picture stays the file the game wrote, in the
// pictures folder. A rewarded ad shows a small panel for two seconds of frame
// time; when it closes, the reward arrives from a worker thread, as it would
// from a phone's ad SDK. The panel itself is drawn by the program through a
// RewardPanelPresenter.
//
// Threading: every method runs on the frame thread. advance() waits for the
// worker to finish, so the reward has arrived before the next frame.

#include <optional>
#include <string>
#include <string_view>

#include "host/bridge.hpp"

namespace host {

class RewardPanelPresenter {
 public:
  virtual ~RewardPanelPresenter() = default;
  virtual void show(std::string_view text) = 0;
  virtual void hide() = 0;
};

class DesktopHost final : public Bridge {
 public:
  struct Options {
    std::string levelOrder;  // --level-order; empty: the game's natural order
    bool online = false;     // --online
  };

  static constexpr double kRewardPanelSeconds = 2.0;
  static constexpr std::string_view kRewardPanelText = "Your reward is on its way";

  explicit DesktopHost(Options options) : options_(std::move(options)) {}

  // Not owned; nullptr (the default) shows no panel, the reward still comes.
  void setRewardPanelPresenter(RewardPanelPresenter* presenter) { presenter_ = presenter; }

  // Frame time passing: closes the reward panel when its time is up and
  // then delivers the reward.
  void advance(double seconds);
  bool rewardPanelShowing() const { return panelSecondsLeft_.has_value(); }

 protected:
  std::optional<Answer> invoke(const StaticMethod& method, std::span<const Argument> args,
                               ReturnKind returns) override;

 private:
  void startRewardedAd();
  void finishRewardedAd();

  Options options_;
  RewardPanelPresenter* presenter_ = nullptr;
  std::optional<double> panelSecondsLeft_;
};

}  // namespace host
