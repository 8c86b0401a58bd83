/*
 * Checks that a store whose first-run flag is set also holds the four general keys and one counter
 * for each level.
 */
#include "tests/crash/first_run_check.hpp"

#include "shell/resource_names.hpp"
#include "shell/stored_keys.hpp"

namespace gem::crash {

std::vector<std::string> firstRunProblems(const StoreState& store) {
  const auto gate = store.find(keys::First_Time);
  // An absent flag counts as unset, so an empty store passes.
  if (gate == store.end() || gate->second == 0) return {};
  std::vector<std::string> keysOfTheDefaults = {keys::SoundOn, keys::MusicOn, keys::HINT_COUNTER,
                                                keys::Autofill_COUNTER};
  for (int level = 1; level <= resources::kLevelCount; ++level) keysOfTheDefaults.push_back(keys::View_Done_Counter(level));
  std::vector<std::string> problems;
  for (const std::string& key : keysOfTheDefaults) {
    // Only presence counts: a key stored as 0 passes.
    if (!store.contains(key)) problems.push_back(std::string(keys::First_Time) + " is set but " + key + " was never written");
  }
  return problems;
}

}  // namespace gem::crash
