/*
 * Keeps one process-wide sink in an atomic; delivery loads it once, so the null test and the call
 * use the same pointer.
 */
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

}  // namespace host
