/*
 * Turns small key/value maps into particle configs and checks both halves of each result, the
 * config and the list of problems. A bad value does not stop the reading: it is clamped or
 * replaced by a default, and the problem list says so. The last test checks the mapping of blend
 * factors directly, without the reader.
 */
#include "engine/widgets/particles/particle_config_reader.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "tests/engine_widgets/print_colour.hpp"

namespace engine {
namespace {

using Description = std::map<std::string, std::string, std::less<>>;

// An absent key gives nullopt, which keeps it apart from a key with empty text. The lambda refers
// to the caller's map, so it must not outlive this call; a temporary such as read({}) lives just
// long enough.
ParticleConfigReading read(const Description& description) {
  return readParticleConfig([&description](std::string_view key) -> std::optional<std::string> {
    const auto found = description.find(key);
    return found == description.end() ? std::nullopt : std::optional<std::string>(found->second);
  });
}

TEST(ParticleConfigReader, MissingKeysTakeTheDocumentedDefaults) {
  const auto [config, problems] = read({});
  EXPECT_EQ(config.maxParticles, 0);
  EXPECT_EQ(config.duration, -1.0);
  EXPECT_EQ(config.mode, EmitterMode::Gravity);
  EXPECT_EQ(config.startColour, (Color4F{1, 1, 1, 1}));
  EXPECT_EQ(config.finishColour, (Color4F{1, 1, 1, 1}));
  EXPECT_EQ(config.startColourVariance, (Color4F{0, 0, 0, 0}));
  // The finish size defaults to a marker value meaning that the size does not change, not to a
  // size in its own right.
  EXPECT_EQ(config.finishSize, ParticleConfig::kSizeSameAsStart);
  EXPECT_EQ(config.blendMode(), BlendMode::Alpha);
  EXPECT_EQ(config.emissionRate(), 0.0);
  EXPECT_TRUE(config.textureFileName.empty());
  // Of all the absent keys just these two are reported, in this order; the others take their
  // defaults silently.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("maxParticles"), std::string::npos);
  EXPECT_NE(problems[1].find("particleLifespan"), std::string::npos);
}

TEST(ParticleConfigReader, ReadsAnEditorDescription) {
  const auto [config, problems] = read({
      {"maxParticles", "500"},
      {"duration", "0.75"},
      {"emitterType", "1"},
      {"angle", "90.000000"},
      {"angleVariance", "360"},
      {"speed", "120"},
      {"speedVariance", "30"},
      {"gravityx", "0"},
      {"gravityy", "-300"},
      {"radialAcceleration", "-20"},
      {"radialAccelVariance", "5"},
      {"tangentialAcceleration", "15"},
      {"tangentialAccelVariance", "2"},
      {"particleLifespan", "2.0"},
      {"particleLifespanVariance", "0.5"},
      {"startColorRed", "1"},
      {"startColorGreen", "0.5"},
      {"startColorBlue", "0.25"},
      {"startColorAlpha", "0.8"},
      {"startColorVarianceRed", "0.1"},
      {"finishColorAlpha", "0"},
      {"finishColorVarianceBlue", "0.2"},
      {"startParticleSize", "32"},
      {"startParticleSizeVariance", "4"},
      {"finishParticleSize", "8"},
      {"finishParticleSizeVariance", "1"},
      {"rotationStart", "10"},
      {"rotationStartVariance", "3"},
      {"rotationEnd", "200"},
      {"rotationEndVariance", "7"},
      {"sourcePositionVariancex", "40"},
      {"sourcePositionVariancey", "6"},
      {"maxRadius", "150"},
      {"maxRadiusVariance", "10"},
      {"minRadius", "20"},
      {"minRadiusVariance", "2"},
      {"rotatePerSecond", "45"},
      {"rotatePerSecondVariance", "9"},
      {"blendFuncSource", "770"},
      {"blendFuncDestination", "1"},
      {"textureFileName", "star.png"},
  });
  // The message after << is evaluated only when the expectation fails. That matters because
  // front() on an empty vector is undefined.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(config.maxParticles, 500);
  EXPECT_EQ(config.duration, 0.75);
  // The mode is radial, yet speed, gravity and the accelerations below are expected as well: the
  // reader fills in the fields of both modes.
  EXPECT_EQ(config.mode, EmitterMode::Radial);
  EXPECT_EQ(config.angleVariance, 360.0f);
  EXPECT_EQ(config.speedVariance, 30.0f);
  EXPECT_EQ(config.gravity, (Vec2{0, -300}));
  EXPECT_EQ(config.radialAccelerationVariance, 5.0f);
  EXPECT_EQ(config.tangentialAcceleration, 15.0f);
  EXPECT_EQ(config.lifespanVariance, 0.5f);
  EXPECT_EQ(config.startColour, (Color4F{1, 0.5f, 0.25f, 0.8f}));
  // Exact comparison works because the expected value is a float literal too; comparing with the
  // double 0.1 would fail.
  EXPECT_EQ(config.startColourVariance.r, 0.1f);
  EXPECT_EQ(config.finishColour.a, 0.0f);
  EXPECT_EQ(config.finishColourVariance.b, 0.2f);
  EXPECT_EQ(config.finishSize, 8.0f);
  EXPECT_EQ(config.rotationEndVariance, 7.0f);
  EXPECT_EQ(config.sourcePositionVariance, (Vec2{40, 6}));
  EXPECT_EQ(config.minRadiusVariance, 2.0f);
  EXPECT_EQ(config.rotatePerSecondVariance, 9.0f);
  EXPECT_EQ(config.blendMode(), BlendMode::Additive);
  EXPECT_EQ(config.textureFileName, "star.png");
  // No emissionRate is given, so it comes from the pool: 500 particles / 2.0 s of life = 250 per
  // second.
  EXPECT_EQ(config.emissionRate(), 250.0);
}

// One key to override and what must come of it. The field function returns a double so that
// integers, floats and yes/no answers (as 1 or 0) fit into one table.
struct ValueCase {
  const char* key;
  const char* text;
  std::function<double(const ParticleConfig&)> field;
  double expected;
  bool reportsProblem;
};

TEST(ParticleConfigReader, AStatedEmissionRateWinsOverThePoolDerivedOne) {
  // A short burst that must fill its pool within its duration says so.
  const auto burst = read({{"maxParticles", "60"}, {"particleLifespan", "1.5"}, {"emissionRate", "600"}});
  // At 600 per second the 60 particles are out after 0.1 s; the derived rate would need the whole
  // 1.5 s.
  EXPECT_EQ(burst.config.emissionRate(), 600.0);
  const auto steady = read({{"maxParticles", "60"}, {"particleLifespan", "1.5"}});
  // Without the key the rate falls back to 60 / 1.5 = 40.
  EXPECT_EQ(steady.config.emissionRate(), 40.0);
}

TEST(ParticleConfigReader, ReadsNumbersThroughTheirTextAndClampsHostileValues) {
  const auto maxParticles = [](const ParticleConfig& c) { return static_cast<double>(c.maxParticles); };
  const auto lifespan = [](const ParticleConfig& c) { return double{c.lifespan}; };
  const auto speed = [](const ParticleConfig& c) { return double{c.speed}; };
  const auto duration = [](const ParticleConfig& c) { return c.duration; };
  const auto radial = [](const ParticleConfig& c) { return c.mode == EmitterMode::Radial ? 1.0 : 0.0; };
  const auto alphaBlend = [](const ParticleConfig& c) { return c.blendMode() == BlendMode::Alpha ? 1.0 : 0.0; };
  // A number may have a space and a plus sign before it and words after it, so " +2.5 per second"
  // reads as 2.5 without complaint. Values out of range are clamped and reported, even when they
  // have too many digits for an int. "nan" and "inf" count as no number and give 0, not the limit
  // of 1e6. A duration of -7 becomes -1, the same as the default, and is not reported.
  const ValueCase cases[] = {
      {"maxParticles", "12.000000", maxParticles, 12, false},
      {"maxParticles", "99999999", maxParticles, 10000, true},
      {"maxParticles", "999999999999999999999999", maxParticles, 10000, true},
      {"maxParticles", "-5", maxParticles, 0, true},
      {"particleLifespan", "-3", lifespan, 0, true},
      {"particleLifespan", "1e9", lifespan, 3600, true},
      {"speed", " +2.5 per second", speed, 2.5, false},
      {"speed", "1e300", speed, 1e6, true},
      {"speed", "fast", speed, 0, true},
      {"speed", "nan", speed, 0, true},
      {"speed", "inf", speed, 0, true},
      {"duration", "-7", duration, -1, false},
      {"emitterType", "1.0", radial, 1, false},
      {"emitterType", "7", radial, 0, true},
      {"blendFuncSource", "5", alphaBlend, 1, true},
  };
  for (const ValueCase& c : cases) {
    // Both keys that are reported when absent get valid values first, so a problem can come only
    // from the key under test.
    Description description{{"maxParticles", "10"}, {"particleLifespan", "1"}};
    // Assignment through [] replaces the valid value when the case is about maxParticles or
    // particleLifespan; insert would keep the old one.
    description[c.key] = c.text;
    const auto [config, problems] = read(description);
    EXPECT_EQ(c.field(config), c.expected) << c.key << " = \"" << c.text << '"';
    EXPECT_EQ(!problems.empty(), c.reportsProblem) << c.key << " = \"" << c.text << '"';
  }
}

TEST(ParticleConfig, MapsGlBlendFactorsToOurBlendModes) {
  struct Case {
    int source, destination;
    std::optional<BlendMode> expected;
  };
  // Different pairs may share a mode, as 770/771 and 1/771 do. An unsupported pair gives nullopt
  // here, and the fallback to Alpha with a report, seen in the reader's cases, comes on top of
  // that.
  const Case cases[] = {
      {770, 771, BlendMode::Alpha}, {1, 771, BlendMode::Alpha}, {770, 1, BlendMode::Additive},
      {1, 1, BlendMode::Additive},  {1, 0, BlendMode::None},    {774, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(blendModeForFactors(c.source, c.destination), c.expected) << c.source << '/' << c.destination;
  }
}

}  // namespace
}  // namespace engine
