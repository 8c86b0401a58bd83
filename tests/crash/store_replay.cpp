/*
 * Replays a store record into two maps: the writes known to be durable, and those still waiting
 * for a flush line. A "set" line goes into the waiting map, and a "flushed" line merges that map
 * into the durable one and empties it. Both maps outlive apply(), so writes left waiting by one
 * record carry into the next unless startFrom() settles them. problems() then accepts a store
 * equal to the durable state, or to that state with the waiting writes on top.
 */
#include "tests/crash/store_replay.hpp"

#include <charconv>
#include <optional>

namespace gem::crash {
namespace {

constexpr std::string_view kSlotKeyPrefix = "Diamond_Enable_";

struct Write {
  std::string key;
  std::int32_t value = 0;
};

// "set VALUE KEY".
std::optional<Write> parseWrite(std::string_view line) {
  constexpr std::string_view prefix = "set ";
  if (!line.starts_with(prefix)) return std::nullopt;
  line.remove_prefix(prefix.size());
  const auto space = line.find(' ');
  // Only the first space separates value from key, so a key may hold spaces but may not be empty.
  if (space == std::string_view::npos || space + 1 == line.size()) return std::nullopt;
  Write write;
  const auto [end, error] = std::from_chars(line.data(), line.data() + space, write.value);
  // The number must fill the whole field: "set 1x KEY" is refused, not read as 1.
  if (error != std::errc{} || end != line.data() + space) return std::nullopt;
  write.key = std::string(line.substr(space + 1));
  return write;
}

StoreState withWrites(StoreState state, const StoreState& writes) {
  for (const auto& [key, value] : writes) state.insert_or_assign(key, value);
  return state;
}

std::string valueText(const StoreState& state, const std::string& key) {
  const auto found = state.find(key);
  return found == state.end() ? "absent" : std::to_string(found->second);
}

}  // namespace

bool StoreReplay::apply(std::string_view record) {
  // The work is done on copies, and the members are assigned only after the last line, so a
  // strange line anywhere leaves the replay unchanged.
  StoreState durable = durable_;
  StoreState inFlight = inFlight_;
  std::size_t placements = 0;
  std::optional<StoreState> watched;
  while (true) {
    const auto newline = record.find('\n');
    if (newline == std::string_view::npos) break;  // nothing left, or a line the kill cut
    const std::string_view line = record.substr(0, newline);
    record.remove_prefix(newline + 1);
    if (line == "flushed") {
      // The waiting writes are keyed, so a slot written twice before one flush counts once, with
      // its last value; -1 is not counted.
      for (const auto& [key, value] : inFlight) {
        if (key.starts_with(kSlotKeyPrefix) && value == 1) ++placements;
      }
      durable = withWrites(std::move(durable), inFlight);
      // Taken after the merge, so it includes the whole flush that carried the key; later flushes
      // of the same key do not replace it.
      if (!watched && inFlight.contains(watchedKey_)) watched = durable;
      inFlight.clear();
    } else if (const auto write = parseWrite(line)) {
      inFlight.insert_or_assign(write->key, write->value);
    } else {
      return false;
    }
  }
  durable_ = std::move(durable);
  inFlight_ = std::move(inFlight);
  flushedPlacements_ += placements;
  // Replaced even by nullopt, so a state watched in an earlier record never passes for one of this
  // record.
  watched_ = std::move(watched);
  return true;
}

std::vector<std::string> StoreReplay::problems(const StoreState& actual) const {
  if (actual == durable_) return {};
  const StoreState withLastFlush = withWrites(durable_, inFlight_);
  if (actual == withLastFlush) return {};
  std::vector<std::string> found;
  // The union of the keys of all three states, so a key found only in the store is checked too;
  // being a map, it also puts the problems in key order.
  std::map<std::string, bool> keys;
  for (const auto& [key, value] : durable_) keys[key] = true;
  for (const auto& [key, value] : withLastFlush) keys[key] = true;
  for (const auto& [key, value] : actual) keys[key] = true;
  for (const auto& [key, seen] : keys) {
    const std::string now = valueText(actual, key);
    const std::string durable = valueText(durable_, key);
    const std::string later = valueText(withLastFlush, key);
    // With 0 flushed and 1 written later, both 0 and 1 pass here and 2 is reported.
    if (now == durable || now == later) continue;
    std::string line = key + ": the store holds " + now + ", flushed " + durable;
    if (later != durable) line += " (then written " + later + ")";
    found.push_back(std::move(line));
  }
  // Each key as one of the two states has it, but not all from the same.
  if (found.empty()) found.push_back("the store holds only part of the last flush");
  return found;
}

void StoreReplay::watchFlushOf(std::string key) { watchedKey_ = std::move(key); }

void StoreReplay::startFrom(StoreState actual) {
  durable_ = std::move(actual);
  // The found store already shows whether the waiting writes arrived, so they must not be offered
  // again as a possible later state. The placement total is kept.
  inFlight_.clear();
}

}  // namespace gem::crash
