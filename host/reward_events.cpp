#include "host/reward_events.hpp"

#include <atomic>

namespace host {
namespace {

std::atomic<RewardEventSink> sink{nullptr};

}  // namespace

void setRewardEventSink(RewardEventSink newSink) { sink.store(newSink, std::memory_order_release); }

void deliverRewardEvent(RewardEvent event) {
  if (RewardEventSink current = sink.load(std::memory_order_acquire)) current(event);
}

const char* rewardEventName(RewardEvent event) {
  switch (event) {
    case RewardEvent::AdLoaded: return "onRewardAdLoaded";
    case RewardEvent::AdFailedToLoad: return "onRewardAdFailedToLoad";
    case RewardEvent::UserEarnedReward: return "onUserEarnedReward";
  }
  return "unknown reward event";
}

}  // namespace host
