/*
 * Gives tests a listener whose three callbacks feed record(), while events() and threads() return
 * copies under the same lock, so a test may look while another thread reports.
 */
#pragma once
// A rewarded-ad listener that remembers what reached it and on which thread.

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/host_bridge.hpp"

namespace gem::testing {

class RecordingListener final : public PromovaRewardListener {
 public:
  void onRewardAdLoaded() override { record("loaded"); }
  void onRewardAdFailedToLoad() override { record("failed"); }
  void onUserEarnedReward() override { record("earned"); }

  std::vector<std::string> events() const {
    const std::lock_guard lock(mutex_);
    return events_;
  }
  std::vector<std::thread::id> threads() const {
    const std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  void record(std::string event) {
    const std::lock_guard lock(mutex_);
    // Both appends happen under one lock, so entry i of threads_ belongs to entry i of events_.
    events_.push_back(std::move(event));
    threads_.push_back(std::this_thread::get_id());
  }

  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<std::thread::id> threads_;
};

}  // namespace gem::testing
