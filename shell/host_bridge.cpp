// Sections: reward listener registration and delivery; Promova; BridgeClass.
#include "shell/host_bridge.hpp"

#include <mutex>

#include "host/bridge.hpp"
#include "host/host_methods.hpp"
#include "host/reward_events.hpp"
#include "shell/game_state.hpp"

namespace gem {
namespace {

// ---- Reward listener registration and delivery ---------------------------

// Held while a result is delivered and while the listener changes, so a
// change never overlaps a delivery. Recursive: a listener may change the
// registration from inside its own callback. Never destroyed, so listeners
// that are themselves process-wide objects can still unregister at exit.
std::recursive_mutex& listenerMutex() {
  static auto* mutex = new std::recursive_mutex;
  return *mutex;
}

// Runs on whichever thread reports the result and holds the lock through the whole callback, so a
// slow listener also holds up registration from other threads.
void deliverToListener(host::RewardEvent event) {
  const std::lock_guard lock(listenerMutex());
  // Loaded once, so the null test and the call use the same pointer.
  PromovaRewardListener* listener = promovaRewardListener.load();
  if (listener == nullptr) return;
  switch (event) {
    case host::RewardEvent::AdLoaded: listener->onRewardAdLoaded(); break;
    case host::RewardEvent::AdFailedToLoad: listener->onRewardAdFailedToLoad(); break;
    case host::RewardEvent::UserEarnedReward: listener->onUserEarnedReward(); break;
  }
}

// Also serves removal, with null. The sink is installed first, but a result arriving between the
// two steps waits for the lock and then meets the new listener.
void registerListener(PromovaRewardListener* listener) {
  const std::lock_guard lock(listenerMutex());
  host::setRewardEventSink(&deliverToListener);
  promovaRewardListener.store(listener);
}

void callAdBridge(const host::StaticMethod& method) { host::activeBridge().callVoid(method); }

// A host-activity method under the class path the game is configured with.
host::StaticMethod activityMethod(const host::StaticMethod& method) {
  // Only the class path is replaced; name and signature stay. The global is read at each call, so
  // a new path applies from the next call on.
  return {AppActivityClassName, method.name, method.signature};
}

}  // namespace

// Waits for a delivery on another thread to finish, then clears the registration only if it still
// points to this object. If another listener has taken over, the exchange fails and leaves it
// registered. A failed exchange overwrites its first argument, hence the local copy of `this`.
PromovaRewardListener::~PromovaRewardListener() {
  const std::lock_guard lock(listenerMutex());
  PromovaRewardListener* self = this;
  promovaRewardListener.compare_exchange_strong(self, nullptr);
}

// ---- Promova ------------------------------------------------------------

void Promova::showInterstitialAds() { callAdBridge(host::methods::kInterstitialAd); }
void Promova::showRewardAds() { callAdBridge(host::methods::kRewardVideoAd); }
void Promova::showBannerAdsTop() { callAdBridge(host::methods::kBannerAdTop); }
void Promova::hideBannerAds() { callAdBridge(host::methods::kHideBanner); }
void Promova::hideRectangleBanner() { callAdBridge(host::methods::kRectangleBannerHide); }

// The host receives the position as its plain number, so Bottom_Centre goes out as 5 and the enum
// values must match what the host expects.
void Promova::showRectangleBanner(rectangleBannerPostion position) {
  host::activeBridge().callVoid(host::methods::kShowRectangleBanner, {static_cast<std::int32_t>(position)});
}

void Promova::setPromovaRewardListener(PromovaRewardListener* listener) { registerListener(listener); }
void Promova::removePromovaRewardListener() { registerListener(nullptr); }

// ---- BridgeClass --------------------------------------------------------

void BridgeClass::RateGame() { host::activeBridge().callVoid(activityMethod(host::methods::kReviewPopup)); }

void BridgeClass::Screen_Name(std::string_view name) {
  host::activeBridge().callVoid(activityMethod(host::methods::kScreenViewName), {name});
}

// No answer from the host becomes empty text, so callers cannot tell it from an answer that is
// itself empty.
std::string BridgeClass::Show_Level_No(int level) {
  return host::activeBridge().callText(activityMethod(host::methods::kShowLevelCall), {level}).value_or("");
}

std::optional<bool> BridgeClass::Offer_Saved_Picture(std::string_view path) {
  return host::activeBridge().callBoolean(activityMethod(host::methods::kOfferSavedPicture), {path});
}

// Goes out under the method's own class path, not the activity's. Test for a value before reading
// the answer: a missing call is not the same as being offline.
std::optional<bool> BridgeClass::Is_Connected_To_Internet() {
  return host::activeBridge().callBoolean(host::methods::kIsConnectedToInternet);
}

void BridgeClass::Show_Admob_FullAd() { Promova::showInterstitialAds(); }
void BridgeClass::Show_Reward_Ad() { Promova::showRewardAds(); }
void BridgeClass::Hide_Banner_Ad() { Promova::hideBannerAds(); }
void BridgeClass::Hide_Box_Ad() { Promova::hideRectangleBanner(); }

// The rectangle and the top banner replace each other: showing the one hides the other.
void BridgeClass::Show_Box_Ad() {
  Promova::showRectangleBanner(rectangleBannerPostion::Bottom_Centre);
  Promova::hideBannerAds();
}

void BridgeClass::Hide_Banner_Box_Ad() {
  Promova::hideRectangleBanner();
  Promova::hideBannerAds();
}

void BridgeClass::Show_Top_Banner_Ad() {
  Promova::hideRectangleBanner();
  // Menu and level screen (-1 and 0) hide the banner whatever AD_SHOW says. In level 3 with
  // AD_SHOW false neither branch runs, so only the rectangle is hidden and no call is made for the
  // top banner.
  if (Selected_Level == -1 || Selected_Level == 0) {
    Promova::hideBannerAds();
  } else if (AD_SHOW) {
    Promova::showBannerAdsTop();
  }
}

}  // namespace gem
