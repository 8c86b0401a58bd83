/*
 * Hands out stream seeds by mixing a process-wide seed with a running counter, both kept under one
 * mutex so that concurrent callers get different counter values.
 */
#include "engine/widgets/particles/particle_seed.hpp"

#include <mutex>

namespace engine {
namespace {

struct SeedState {
  std::mutex mutex;
  std::uint32_t seed = 0;
  std::uint32_t counter = 0;
};

SeedState& seedState() {
  static SeedState state;
  return state;
}

// A bijective mixer, so that neighbouring counters give unrelated seeds.
std::uint32_t mixed(std::uint32_t value) {
  value ^= value >> 16;
  value *= 0x85ebca6bu;
  value ^= value >> 13;
  value *= 0xc2b2ae35u;
  value ^= value >> 16;
  return value;
}

}  // namespace

void setParticleSeed(std::uint32_t seed) {
  SeedState& state = seedState();
  const std::lock_guard lock(state.mutex);
  state.seed = seed;
  state.counter = 0;
}

std::uint32_t nextParticleStreamSeed() {
  SeedState& state = seedState();
  const std::lock_guard lock(state.mutex);
  constexpr std::uint32_t kGolden = 0x9e3779b9u;
  // Since mixed(0) is 0, the added 1 keeps counter 0 from contributing nothing. The odd multiplier
  // keeps different counters distinct.
  return mixed(state.seed ^ mixed(state.counter++ * kGolden + 1u));
}

}  // namespace engine
