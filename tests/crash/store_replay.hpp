#pragma once
// Replaying the program's store record (app/store_record.hpp) to know what
// the settings store must hold after the program was killed.
//
// The record lists every write and, after each flush that returned, a
// "flushed" line. Everything up to the last such line was durable before
// the kill. The writes after it were either lost with the process or taken
// into the store by one last flush whose line the kill cut off: that flush
// is one transaction, so it is in the store whole or not at all. The store
// that opens after the kill must therefore hold exactly the durable state,
// or exactly the durable state with every later write.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gem::crash {

using StoreState = std::map<std::string, std::int32_t, std::less<>>;

class StoreReplay {
 public:
  explicit StoreReplay(StoreState start = {}) : durable_(std::move(start)) {}

  // Applies one run's record. A last line without its newline was cut by
  // the kill and counts as never written. False (and nothing applied) for
  // a line that is no record line.
  bool apply(std::string_view record);

  // What is wrong with `actual`, one line each; empty when it is one of the
  // two states the record allows.
  std::vector<std::string> problems(const StoreState& actual) const;

  // Keeps, for the next apply(), the durable state right after the first
  // flush that took a write of `key` (the moment a scene finished a step).
  void watchFlushOf(std::string key);
  // That state; nullopt when the record has no such flush.
  const std::optional<StoreState>& watchedState() const { return watched_; }

  // The next run starts from the store as it was found.
  void startFrom(StoreState actual);

  // Slots recorded as filled ("Diamond_Enable_..." = 1) by a flush that
  // returned, over every run replayed.
  std::size_t flushedPlacements() const { return flushedPlacements_; }

 private:
  StoreState durable_;
  StoreState inFlight_;  // written after the last flush line
  std::string watchedKey_;
  std::optional<StoreState> watched_;
  std::size_t flushedPlacements_ = 0;
};

}  // namespace gem::crash
