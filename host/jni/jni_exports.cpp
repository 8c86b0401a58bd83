// What the JVM calls in the game library by name: the library's load hook
// and the three native methods of the ad SDK bridge's rewarded-ad results.
//
// The names follow the JNI rule for org.gematelier.ads.AdBridge. The load
// hook carries the library name ("gem_atelier") so that the library also
// works linked statically into a program, where the JVM finds it by that
// name. The callbacks may run on any Java thread; they only pass the event
// on (host/reward_events.hpp).
#include <jni.h>

#include "host/jni/jni_bridge.hpp"
#include "host/reward_events.hpp"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad_gem_atelier(JavaVM* vm, void* /*reserved*/) {
  static host::jni::JniBridge bridge(vm);
  host::setActiveBridge(&bridge);
  return JNI_VERSION_1_8;
}

JNIEXPORT void JNICALL Java_org_gematelier_ads_AdBridge_onRewardAdLoaded(JNIEnv*, jclass) {
  host::deliverRewardEvent(host::RewardEvent::AdLoaded);
}

JNIEXPORT void JNICALL Java_org_gematelier_ads_AdBridge_onRewardAdFailedToLoad(JNIEnv*, jclass) {
  host::deliverRewardEvent(host::RewardEvent::AdFailedToLoad);
}

JNIEXPORT void JNICALL Java_org_gematelier_ads_AdBridge_onUserEarnedReward(JNIEnv*, jclass) {
  host::deliverRewardEvent(host::RewardEvent::UserEarnedReward);
}

}  // extern "C"
