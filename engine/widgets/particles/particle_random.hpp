#pragma once
// The particle simulation's random source: a 32-bit Mersenne Twister with an
// explicit seed, whose output sequence the C++ standard fixes. The mapping to
// floats is ours (the standard distributions differ between libraries), so a
// seeded run draws the same particles everywhere.

#include <cstdint>
#include <random>

namespace engine {

class ParticleRandom {
 public:
  explicit ParticleRandom(std::uint32_t seed) : engine_(seed) {}

  // Uniform in [-1, 1), on a grid of 2^-23.
  float symmetric() {
    constexpr float kStep = 1.0f / 8388608.0f;  // 2^-23
    return static_cast<float>(engine_() >> 8) * kStep - 1.0f;
  }

  // value + variance * u, u uniform in [-1, 1).
  float vary(float value, float variance) { return value + variance * symmetric(); }

 private:
  std::mt19937 engine_;
};

}  // namespace engine
