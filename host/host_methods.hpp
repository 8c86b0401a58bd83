#pragma once
// The host's side of the contract: its three classes and every static
// method the game calls on them. The desktop host and the test host answer
// exactly these; the Java stand-in of the phone host declares them.

#include <array>
#include <string_view>

#include "host/static_method.hpp"

namespace host::methods {

inline constexpr std::string_view kActivityClass = "org/gematelier/app/AppActivity";
inline constexpr std::string_view kConnectivityClass = "org/gematelier/app/Connectivity";
// The ad SDK's bridge; it also declares the three rewarded-ad callbacks.
inline constexpr std::string_view kAdBridgeClass = "org/gematelier/ads/AdBridge";

// The host activity.
inline constexpr StaticMethod kReviewPopup{kActivityClass, "Review_Popup", "()V"};
inline constexpr StaticMethod kScreenViewName{kActivityClass, "Screen_View_Name", "(Ljava/lang/String;)V"};
inline constexpr StaticMethod kShowLevelCall{kActivityClass, "Show_Level_call", "(I)Ljava/lang/String;"};
// Offers the player the PNG the game has just saved at the path, in the
// host's own way. True when the host handed it on (the browser starts a
// download of it, and the file is then the host's to remove); false when it
// stays the file at the path, which the game then shows.
inline constexpr StaticMethod kOfferSavedPicture{kActivityClass, "Offer_Saved_Picture", "(Ljava/lang/String;)Z"};

// The connectivity class.
inline constexpr StaticMethod kIsConnectedToInternet{kConnectivityClass, "isConnectedToInternet", "()Z"};

// The ad SDK bridge.
inline constexpr StaticMethod kInterstitialAd{kAdBridgeClass, "interstitialAd", "()V"};
inline constexpr StaticMethod kRewardVideoAd{kAdBridgeClass, "RewardVideoAD", "()V"};
inline constexpr StaticMethod kBannerAdTop{kAdBridgeClass, "bannerAdTop", "()V"};
inline constexpr StaticMethod kHideBanner{kAdBridgeClass, "hideBanner", "()V"};
inline constexpr StaticMethod kShowRectangleBanner{kAdBridgeClass, "showRectangleBanner", "(I)V"};
inline constexpr StaticMethod kRectangleBannerHide{kAdBridgeClass, "rectangleBannerHide", "()V"};

inline constexpr std::array kAll{
    kReviewPopup,   kScreenViewName, kShowLevelCall, kOfferSavedPicture,   kIsConnectedToInternet,
    kInterstitialAd, kRewardVideoAd, kBannerAdTop,   kHideBanner,          kShowRectangleBanner,
    kRectangleBannerHide,
};

}  // namespace host::methods
