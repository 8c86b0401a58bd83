/*
 * Fills a ParticleConfig from key lookups, starting from the defaults and replacing only what can
 * be read. The read functions name the keys and their ranges. Reader fetches each text, parses its
 * numeric prefix, clamps the result and collects a line for whatever went wrong. No problem stops
 * the reading, so a usable config comes back in every case, together with the collected lines.
 */
#include "engine/widgets/particles/particle_config_reader.hpp"

// Sections: number text, the reader with its clamping, the key table.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/services/number_text.hpp"

namespace engine {
namespace {

constexpr int kMaxParticles = 10000;
constexpr double kMaxLifespan = 3600.0;
constexpr double kMaxMagnitude = 1e6;

// ---- Number text ------------------------------------------------------------

std::string_view numberStart(std::string_view text) {
  // std::from_chars skips no white space and rejects a leading plus sign, so both are removed
  // first. Blank text becomes empty and then fails to parse.
  const auto first = text.find_first_not_of(" \t\r\n");
  text = first == std::string_view::npos ? std::string_view{} : text.substr(first);
  if (text.starts_with('+')) {
    text.remove_prefix(1);
  }
  return text;
}

std::optional<double> realPrefix(std::string_view text) {
  text = numberStart(text);
  double value = 0.0;
  const auto [end, error] = engine::parseDouble(text.data(), text.data() + text.size(), value);
  // NaN has to be stopped here: its comparisons are all false, so std::clamp would let it through
  // into the config.
  if (error != std::errc{} || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<long long> integerPrefix(std::string_view text) {
  text = numberStart(text);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // On overflow std::from_chars leaves the value untouched, which would read as 0. The nearest
  // limit is returned instead, and the caller's range then applies: a maxParticles of twenty nines
  // becomes 10000, not 0.
  if (error == std::errc::result_out_of_range) {
    return text.starts_with('-') ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
  }
  if (error != std::errc{}) {
    return std::nullopt;
  }
  return value;
}

// ---- The reader ---------------------------------------------------------------

class Reader {
 public:
  // Only a reference to the lookup is kept, so the lookup must outlive the reader.
  explicit Reader(const ParticleKeyLookup& lookup) : lookup_(lookup) {}

  // Moves the list out, so this is called once, after all reading is done.
  std::vector<std::string> takeProblems() { return std::move(problems_); }

  std::optional<std::string> text(std::string_view key) const { return lookup_(key); }

  template <typename Number>
  void real(std::string_view key, Number& field, double low = -kMaxMagnitude, double high = kMaxMagnitude) {
    // With no value the field is left alone, which is how defaults survive. Clamping happens in
    // double before the cast, so a huge number is already within range when it is narrowed to
    // float.
    if (const auto value = number(key, realPrefix)) {
      field = static_cast<Number>(clamped(key, *value, low, high));
    }
  }

  void integer(std::string_view key, int& field, long long low, long long high) {
    // The callers' limits lie within int, so the cast after clamping loses nothing.
    if (const auto value = number(key, integerPrefix)) {
      field = static_cast<int>(clamped(key, *value, low, high));
    }
  }

  void required(std::string_view key) {
    // Checks presence only; text that is there but unreadable is reported when the value is read.
    // The effect emits nothing because the field keeps its default of 0, for which emissionRate()
    // returns 0.
    if (!lookup_(key)) {
      problems_.push_back("missing " + std::string(key) + ": the effect emits nothing");
    }
  }

  void problem(std::string line) { problems_.push_back(std::move(line)); }

 private:
  template <typename Parse>
  auto number(std::string_view key, Parse parse) -> decltype(parse(std::string_view{})) {
    // The return type follows the parser, an optional double or long long. A missing key is no
    // problem in itself and yields nullopt silently, while text that does not parse adds a line.
    const auto raw = lookup_(key);
    if (!raw) {
      return std::nullopt;
    }
    auto value = parse(*raw);
    if (!value) {
      problems_.push_back(std::string(key) + " \"" + *raw + "\" is not a number; keeping the default");
    }
    return value;
  }

  template <typename Number>
  Number clamped(std::string_view key, Number value, Number low, Number high) {
    // Any change made by the clamp is reported: a particleLifespan of 5000 becomes 3600 and adds a
    // line.
    const Number result = std::clamp(value, low, high);
    if (result != value) {
      problems_.push_back(std::string(key) + " " + std::to_string(value) + " is out of range; using " +
                          std::to_string(result));
    }
    return result;
  }

  const ParticleKeyLookup& lookup_;
  std::vector<std::string> problems_;
};

// ---- The key table --------------------------------------------------------------

void readColour(Reader& reader, const std::string& prefix, Color4F& colour) {
  // The suffix is added to the prefix, so "startColor" reads "startColorRed" and its siblings.
  reader.real(prefix + "Red", colour.r);
  reader.real(prefix + "Green", colour.g);
  reader.real(prefix + "Blue", colour.b);
  reader.real(prefix + "Alpha", colour.a);
}

void readVec2(Reader& reader, const std::string& prefix, Vec2& vector) {
  // The suffix is lower case here: "gravity" reads "gravityx" and "gravityy".
  reader.real(prefix + "x", vector.x);
  reader.real(prefix + "y", vector.y);
}

void readEmission(Reader& reader, ParticleConfig& config) {
  reader.required("maxParticles");
  reader.required("particleLifespan");
  reader.integer("maxParticles", config.maxParticles, 0, kMaxParticles);
  reader.real("particleLifespan", config.lifespan, 0.0, kMaxLifespan);
  reader.real("particleLifespanVariance", config.lifespanVariance, -kMaxLifespan, kMaxLifespan);
  reader.real("emissionRate", config.statedEmissionRate, 0.0, ParticleConfig::kMaxEmissionRate);
  reader.real("duration", config.duration);
  // Any negative duration means forever, so -0.5 and -20 both end as -1. Zero is kept and is a
  // real, empty duration.
  if (config.duration < 0.0) {
    config.duration = -1.0;
  }
  int emitterType = 0;
  // The whole int range is let through, so that a type such as 7 is reported as unknown rather
  // than clamped to a valid one. A missing key leaves 0, gravity mode.
  reader.integer("emitterType", emitterType, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (emitterType != 0 && emitterType != 1) {
    reader.problem("emitterType " + std::to_string(emitterType) + " is unknown; using gravity mode");
  }
  config.mode = emitterType == 1 ? EmitterMode::Radial : EmitterMode::Gravity;
}

// Plain numbers: the description's key and the field it fills.
struct RealKey {
  const char* key;
  // A pointer to member, so that one loop can fill any float field of the config.
  float ParticleConfig::*field;
};

// Keys must be spelled as the description has them, which is not always the field's name:
// "radialAccelVariance" fills radialAccelerationVariance. Only floats with the default range
// belong here; values with their own limits or type are read in readEmission and readDrawing.
constexpr RealKey kRealKeys[] = {
    {"angle", &ParticleConfig::angle},
    {"angleVariance", &ParticleConfig::angleVariance},
    {"speed", &ParticleConfig::speed},
    {"speedVariance", &ParticleConfig::speedVariance},
    {"radialAcceleration", &ParticleConfig::radialAcceleration},
    {"radialAccelVariance", &ParticleConfig::radialAccelerationVariance},
    {"tangentialAcceleration", &ParticleConfig::tangentialAcceleration},
    {"tangentialAccelVariance", &ParticleConfig::tangentialAccelerationVariance},
    {"maxRadius", &ParticleConfig::maxRadius},
    {"maxRadiusVariance", &ParticleConfig::maxRadiusVariance},
    {"minRadius", &ParticleConfig::minRadius},
    {"minRadiusVariance", &ParticleConfig::minRadiusVariance},
    {"rotatePerSecond", &ParticleConfig::rotatePerSecond},
    {"rotatePerSecondVariance", &ParticleConfig::rotatePerSecondVariance},
    {"startParticleSize", &ParticleConfig::startSize},
    {"startParticleSizeVariance", &ParticleConfig::startSizeVariance},
    {"finishParticleSize", &ParticleConfig::finishSize},
    {"finishParticleSizeVariance", &ParticleConfig::finishSizeVariance},
    {"rotationStart", &ParticleConfig::rotationStart},
    {"rotationStartVariance", &ParticleConfig::rotationStartVariance},
    {"rotationEnd", &ParticleConfig::rotationEnd},
    {"rotationEndVariance", &ParticleConfig::rotationEndVariance},
};

void readMotionAndLooks(Reader& reader, ParticleConfig& config) {
  for (const RealKey& entry : kRealKeys) {
    reader.real(entry.key, config.*entry.field);
  }
  readVec2(reader, "gravity", config.gravity);
  readVec2(reader, "sourcePositionVariance", config.sourcePositionVariance);
  readColour(reader, "startColor", config.startColour);
  readColour(reader, "startColorVariance", config.startColourVariance);
  readColour(reader, "finishColor", config.finishColour);
  readColour(reader, "finishColorVariance", config.finishColourVariance);
}

void readDrawing(Reader& reader, ParticleConfig& config) {
  // Every value in this range fits an int, so unusual factors reach the check below unclamped.
  constexpr long long kAnyInt = std::numeric_limits<int>::max();
  reader.integer("blendFuncSource", config.blendSource, -kAnyInt, kAnyInt);
  reader.integer("blendFuncDestination", config.blendDestination, -kAnyInt, kAnyInt);
  // The factors stay in the config as read; blendMode() makes the same check and falls back to
  // alpha.
  if (!blendModeForFactors(config.blendSource, config.blendDestination)) {
    reader.problem("blend factors " + std::to_string(config.blendSource) + "/" +
                   std::to_string(config.blendDestination) + " are not supported; drawing with alpha");
  }
  config.textureFileName = reader.text("textureFileName").value_or("");
}

}  // namespace

ParticleConfigReading readParticleConfig(const ParticleKeyLookup& lookup) {
  Reader reader(lookup);
  ParticleConfig config;
  readEmission(reader, config);
  readMotionAndLooks(reader, config);
  readDrawing(reader, config);
  // The problems are taken last, since this empties the reader.
  return {std::move(config), reader.takeProblems()};
}

}  // namespace engine
