// The particle-description reader over a property list read from arbitrary
// text, as the game reads its effect files. Whatever the file says, the
// configuration stays inside the documented clamps, so that no effect file
// can exhaust memory or time.

#include <cmath>
#include <string>

#include "engine/services/plist_reader.hpp"
#include "engine/widgets/particles/particle_config_reader.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using engine::ParticleConfig;

// An effect text has to parse within these limits to reach the reader at all; a refused one ends
// the run early.
constexpr engine::PlistLimits kLimits{.maxBytes = 3000, .maxDepth = 8, .maxValues = 500};
constexpr double kMaxMagnitude = 1e6;

void requireWithin(double value, double low, double high, const char* field) {
  // The negated form also catches NaN: each comparison with NaN is false, so the check fails.
  // Written as value < low || value > high, it would let NaN through.
  if (!(value >= low && value <= high)) {
    fuzz::fail(std::string(field) + " " + std::to_string(value) + " lies outside its clamp");
  }
}

void requireModest(float value, const char* field) { requireWithin(value, -kMaxMagnitude, kMaxMagnitude, field); }

void requireColour(const engine::Color4F& colour, const char* field) {
  for (const float component : {colour.r, colour.g, colour.b, colour.a}) requireModest(component, field);
}

// Apart from kMaxEmissionRate the bounds are written out here, so a clamp changed in the reader
// has to be changed here as well. Variances may be negative, while a lifespan may not.
void requireClamped(const ParticleConfig& config) {
  requireWithin(config.maxParticles, 0, 10000, "maxParticles");
  requireWithin(config.lifespan, 0, 3600, "particleLifespan");
  requireWithin(config.lifespanVariance, -3600, 3600, "particleLifespanVariance");
  requireWithin(config.statedEmissionRate, 0.0, ParticleConfig::kMaxEmissionRate, "emissionRate");
  // Below zero only exactly -1 passes: -0.5 fails both halves, and so does NaN.
  fuzz::require(config.duration == -1.0 || (config.duration >= 0.0 && config.duration <= kMaxMagnitude),
                "duration is -1 or 0..1e6");
  // The list deduces one element type, so each entry must be a float. A failure prints the value
  // under a shared label and does not tell which field it came from.
  for (const float value :
       {config.angle, config.angleVariance, config.speed, config.speedVariance, config.gravity.x, config.gravity.y,
        config.radialAcceleration, config.radialAccelerationVariance, config.tangentialAcceleration,
        config.tangentialAccelerationVariance, config.sourcePositionVariance.x, config.sourcePositionVariance.y,
        config.maxRadius, config.maxRadiusVariance, config.minRadius, config.minRadiusVariance,
        config.rotatePerSecond, config.rotatePerSecondVariance, config.startSize, config.startSizeVariance,
        config.finishSize, config.finishSizeVariance, config.rotationStart, config.rotationStartVariance,
        config.rotationEnd, config.rotationEndVariance}) {
    requireModest(value, "a motion or look value");
  }
  requireColour(config.startColour, "startColor");
  requireColour(config.startColourVariance, "startColorVariance");
  requireColour(config.finishColour, "finishColor");
  requireColour(config.finishColourVariance, "finishColorVariance");
}

// The longest life is bounded by the lifespan clamp plus the variance clamp, 3600 + 3600 = 7200.
// The blend mode has no property to check and is called only to see that it returns.
void requireDerivedValuesSound(const ParticleConfig& config) {
  const double rate = config.emissionRate();
  requireWithin(rate, 0.0, ParticleConfig::kMaxEmissionRate, "emissionRate");
  const double longest = config.longestLife();
  fuzz::require(std::isfinite(longest) && longest >= 0.0 && longest <= 2 * 3600.0, "longestLife is 0..7200 s");
  (void)config.blendMode();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceEngineLog();
  const auto file = engine::parsePlist(fuzz::textOf(data, size), "fuzz input", kLimits);
  if (!file) return 0;
  const engine::PlistValue& description = file.value;
  // The lookup hands over an owned string for each key, and nullopt for a key without text, which
  // is how the reader learns that a field is missing.
  const auto reading = engine::readParticleConfig([&](std::string_view key) -> std::optional<std::string> {
    const auto text = description.textAt(key);
    return text ? std::optional<std::string>(*text) : std::nullopt;
  });
  // The stored fields go first, so that a failure in the derived values points at their
  // computation and not at an input outside its clamp.
  requireClamped(reading.config);
  requireDerivedValuesSound(reading.config);
  return 0;
}
