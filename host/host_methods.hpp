#pragma once
// The host's side of the contract: its three classes and every static
// method the game calls on them. The desktop host and the test host answer
// exactly these; the Java stand-in of the phone host declares them.

#include <array>
#include <string_view>

#include "host/static_method.hpp"

namespace host::methods {

inline constexpr std::string_view activityClass = "org/gematelier/app/AppActivity";
inline constexpr std::string_view connectivityClass = "org/gematelier/app/Connectivity";
// The ad SDK's bridge; it also declares the three rewarded-ad callbacks.
inline constexpr std::string_view adBridgeClass = "org/gematelier/ads/AdBridge";

// The host activity.
inline constexpr StaticMethod reviewPopup{activityClass, "Review_Popup", "()V"};
inline constexpr StaticMethod screenViewName{activityClass, "Screen_View_Name", "(Ljava/lang/String;)V"};
inline constexpr StaticMethod showLevelCall{activityClass, "Show_Level_call", "(I)Ljava/lang/String;"};

// The connectivity class.
inline constexpr StaticMethod isConnectedToInternet{connectivityClass, "isConnectedToInternet", "()Z"};

// The ad SDK bridge.
inline constexpr StaticMethod interstitialAd{adBridgeClass, "interstitialAd", "()V"};
inline constexpr StaticMethod rewardVideoAd{adBridgeClass, "RewardVideoAD", "()V"};
inline constexpr StaticMethod bannerAdTop{adBridgeClass, "bannerAdTop", "()V"};
inline constexpr StaticMethod hideBanner{adBridgeClass, "hideBanner", "()V"};
inline constexpr StaticMethod showRectangleBanner{adBridgeClass, "showRectangleBanner", "(I)V"};
inline constexpr StaticMethod rectangleBannerHide{adBridgeClass, "rectangleBannerHide", "()V"};

inline constexpr std::array all{
    reviewPopup, screenViewName,      showLevelCall, isConnectedToInternet, interstitialAd,
    rewardVideoAd, bannerAdTop,       hideBanner,    showRectangleBanner,   rectangleBannerHide,
};

}  // namespace host::methods
