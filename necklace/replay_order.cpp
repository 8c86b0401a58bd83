/*
 * Sorts a design's slots by their stored turns and spaces the launches of their stones evenly over
 * the playback.
 */
#include "necklace/replay_order.hpp"

#include <algorithm>
#include <numeric>

#include "engine/services/settings_store.hpp"
#include "shell/stored_keys.hpp"

namespace gem {

std::vector<int> Replay_Order(const engine::SettingsStore& store, int level, int slotCount) {
  std::vector<int> slots(static_cast<std::size_t>(std::max(slotCount, 0)));
  std::iota(slots.begin(), slots.end(), 1);
  // One entry more than there are slots lets a slot number, counted from 1, be the index.
  std::vector<int> turns(slots.size() + 1, 0);
  for (int slot : slots) turns[static_cast<std::size_t>(slot)] = store.getInt(keys::Diamond_Order(level, slot));
  // Turns 2, 0, 1 for slots 1 to 3 give 2, 3, 1; equal turns keep slot order.
  std::stable_sort(slots.begin(), slots.end(), [&turns](int a, int b) {
    return turns[static_cast<std::size_t>(a)] < turns[static_cast<std::size_t>(b)];
  });
  return slots;
}

double Replay_Launch_Seconds(int place, int count) {
  // A lone stone sets off at 5.7 s; the formula below would divide by zero.
  if (count <= 1) return Replay_Seconds - Stone_Flight_Seconds;
  const double spread = Replay_Seconds - Stone_Flight_Seconds;
  // Four stones set off at 0, 1.9, 3.8 and 5.7 s.
  return spread * static_cast<double>(place) / static_cast<double>(count - 1);
}

}  // namespace gem
