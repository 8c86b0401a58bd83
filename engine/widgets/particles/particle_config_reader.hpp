#pragma once
// Reads a particle description (the XML property list particle editors
// write) into a ParticleConfig.
//
// The reader sees the description only through a key -> text lookup, so any
// dictionary can feed it. Numbers are read through their text: a real is the
// decimal prefix of the text ("2.5s" reads 2.5), an integer the base-10
// prefix ("12.000000" reads 12). Text with no number in front, infinities and
// NaNs are problems and leave the default in place.
//
// Defaults for missing keys: every number 0, except duration -1 (forever),
// colour components 1 (opaque white), finishParticleSize -1 (as large as at
// birth) and blend factors 770/771 (alpha). A description without
// maxParticles or particleLifespan emits nothing and says so.
//
// Hostile values are clamped so that no file can exhaust memory or time:
// maxParticles to 0..10000, lifespan and its variance to 0..3600 s, any
// negative duration to -1, every other number to +-1e6.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/particles/particle_config.hpp"

namespace engine {

// The text of a key, or nullopt when the description lacks it.
using ParticleKeyLookup = std::function<std::optional<std::string>(std::string_view key)>;

struct ParticleConfigReading {
  ParticleConfig config;
  std::vector<std::string> problems;  // one readable line per missing, unreadable or clamped value
};

ParticleConfigReading readParticleConfig(const ParticleKeyLookup& lookup);

}  // namespace engine
