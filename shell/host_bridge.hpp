#pragma once
// The game's calls to its host application and the rewarded-ad listener.
//
// Promova wraps the ad SDK's bridge; BridgeClass holds the game-level calls
// (host activity, connectivity, and fixed sequences of ad calls). All go
// through host::activeBridge(): a method the host lacks makes its call do
// nothing, and a text call then returns empty text.
//
// Rewarded-ad results arrive on any thread and reach the listener held in
// promovaRewardListener (game_state.hpp). Registering, replacing and
// removing the listener wait for a result being delivered at that moment,
// so once they return the previous listener receives nothing more. A
// listener that is destroyed while registered unregisters itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gem {

// Receives the rewarded-ad results, possibly on a host thread: keep the
// work to setting a flag that the frame thread polls.
class PromovaRewardListener {
 public:
  virtual ~PromovaRewardListener();
  virtual void onRewardAdLoaded() = 0;
  virtual void onRewardAdFailedToLoad() = 0;
  virtual void onUserEarnedReward() = 0;
};

// Where the host places the rectangle banner (spelled so).
enum class rectangleBannerPostion : std::int32_t {
  Bottom_Centre = 5,  // below the popups, which open in the middle of the screen
};

class Promova {
 public:
  static void showInterstitialAds();
  static void showRewardAds();
  static void showBannerAdsTop();
  static void hideBannerAds();
  static void showRectangleBanner(rectangleBannerPostion position);
  static void hideRectangleBanner();
  // Replaces the registered listener (not owned).
  static void setPromovaRewardListener(PromovaRewardListener* listener);
  static void removePromovaRewardListener();
};

class BridgeClass {
 public:
  static void RateGame();
  static void Screen_Name(std::string_view name);
  // The host's text for `level` (the level order when 0), as UTF-8.
  static std::string Show_Level_No(int level);
  // Offers the player the picture just saved at `path`: true when the host
  // handed it on (a download), false when it stays that file; no value when
  // the host lacks the call.
  static std::optional<bool> Offer_Saved_Picture(std::string_view path);
  // The connectivity class's answer; no value when the host lacks it.
  static std::optional<bool> Is_Connected_To_Internet();

  static void Show_Admob_FullAd();
  static void Show_Reward_Ad();
  static void Hide_Banner_Ad();
  static void Show_Box_Ad();
  static void Hide_Box_Ad();
  static void Hide_Banner_Box_Ad();
  // The top banner shows only in a necklace level that allows it
  // (AD_SHOW); the main menu and the level screen hide it.
  static void Show_Top_Banner_Ad();
};

}  // namespace gem
