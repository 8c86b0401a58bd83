/*
 * Works out what a particle description implies but does not state outright: the emission rate,
 * the longest life and the renderer's blend mode.
 */
#include "engine/widgets/particles/particle_config.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kZero = 0;
constexpr int kOne = 1;
constexpr int kSourceAlpha = 770;
constexpr int kOneMinusSourceAlpha = 771;

}  // namespace

double ParticleConfig::emissionRate() const {
  // Also keeps the division below from a zero lifespan, and wins over a stated rate.
  if (lifespan <= 0.0f || maxParticles <= 0) {
    return 0.0;
  }
  if (statedEmissionRate > 0.0) {
    return std::min(statedEmissionRate, kMaxEmissionRate);
  }
  // 200 particles living 4 seconds give 50 per second.
  return std::min(static_cast<double>(maxParticles) / lifespan, kMaxEmissionRate);
}

double ParticleConfig::longestLife() const {
  // The variance may be negative, so its size counts: 2 with a variance of -0.5 gives 2.5.
  return static_cast<double>(lifespan) + std::fabs(static_cast<double>(lifespanVariance));
}

BlendMode ParticleConfig::blendMode() const {
  return blendModeForFactors(blendSource, blendDestination).value_or(BlendMode::Alpha);
}

std::optional<BlendMode> blendModeForFactors(int source, int destination) {
  if ((source == kSourceAlpha || source == kOne) && destination == kOneMinusSourceAlpha) {
    return BlendMode::Alpha;
  }
  if ((source == kSourceAlpha || source == kOne) && destination == kOne) {
    return BlendMode::Additive;
  }
  if (source == kOne && destination == kZero) {
    return BlendMode::None;
  }
  return std::nullopt;
}

}  // namespace engine
