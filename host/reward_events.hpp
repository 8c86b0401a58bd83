#pragma once
// The three rewarded-ad results the host reports, on any thread.
//
// Every host (the JNI callbacks, the desktop host's worker, tests) reports
// through deliverRewardEvent; the game connects one sink that hands the
// event to its registered listener. The host layer knows nothing of the
// listener itself.

namespace host {

enum class RewardEvent { AdLoaded, AdFailedToLoad, UserEarnedReward };

using RewardEventSink = void (*)(RewardEvent event);

// nullptr: events are dropped.
void setRewardEventSink(RewardEventSink sink);
// Safe on any thread; does nothing while no sink is set.
void deliverRewardEvent(RewardEvent event);

}  // namespace host
