#include "host/desktop_host.hpp"

#include <thread>

#include "host/debug_log.hpp"
#include "host/host_methods.hpp"
#include "host/reward_events.hpp"

namespace host {
namespace {

// Sums of 1/60 s frames land a hair off 2.0; this keeps the panel from
// lasting one frame longer than two seconds.
constexpr double kFrameTimeTolerance = 1e-9;

bool isSilentAd(const StaticMethod& method) {
  return method == methods::kInterstitialAd || method == methods::kBannerAdTop || method == methods::kHideBanner ||
         method == methods::kShowRectangleBanner || method == methods::kRectangleBannerHide;
}

}  // namespace

std::optional<Answer> DesktopHost::invoke(const StaticMethod& method, std::span<const Argument> args, ReturnKind) {
  if (method == methods::kScreenViewName) {
    debugLog("host: screen " + std::string(std::get<std::string_view>(args[0])));
    return std::monostate{};
  }
  if (method == methods::kReviewPopup) {
    debugLog("host: rate-the-game prompt");
    return std::monostate{};
  }
  if (method == methods::kShowLevelCall) return options_.levelOrder;
  // The game saves the picture where the desktop keeps pictures already.
  if (method == methods::kOfferSavedPicture) return false;
  if (method == methods::kIsConnectedToInternet) return options_.online;
  if (method == methods::kRewardVideoAd) {
    startRewardedAd();
    return std::monostate{};
  }
  if (isSilentAd(method)) return std::monostate{};
  return std::nullopt;
}

void DesktopHost::startRewardedAd() {
  if (rewardPanelShowing()) {
    debugLog("host: a rewarded ad is already showing; request ignored");
    return;
  }
  panelSecondsLeft_ = kRewardPanelSeconds;
  if (presenter_ != nullptr) presenter_->show(kRewardPanelText);
}

void DesktopHost::advance(double seconds) {
  if (!panelSecondsLeft_) return;
  *panelSecondsLeft_ -= seconds;
  if (*panelSecondsLeft_ <= kFrameTimeTolerance) finishRewardedAd();
}

// A thread of its own, not the engine's worker pool: it stands in for the
// phone's ad SDK, whose reward comes on a thread that is not the frame
// thread and that the game does not own, which is what the game's listener
// must cope with (the pool's hand-backs would run it on the frame thread).
// The host is no part of the engine either, and sees no pool.
void DesktopHost::finishRewardedAd() {
  panelSecondsLeft_.reset();
  if (presenter_ != nullptr) presenter_->hide();
  std::thread([] { deliverRewardEvent(RewardEvent::UserEarnedReward); }).join();
}

}  // namespace host
