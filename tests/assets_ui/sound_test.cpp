// The sounds are clean: decoded as the game's player decodes them, nothing
// goes beyond full scale, every effect is normalised and starts and ends at
// silence, the music lasts over a minute and loops without a click, and the
// placement chimes climb in pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "shell/resource_names.hpp"
#include "tests/assets_ui/decoders.hpp"

namespace gem::testing {
namespace {

namespace names = gem::resources;

Sound load(const std::string& name) {
  auto sound = readMp3(resourcePath(name));
  if (!sound) ADD_FAILURE() << "cannot decode " << name;
  return sound.value_or(Sound{});
}

float peak(const Sound& sound) {
  float loudest = 0;
  for (const float sample : sound.samples) loudest = std::max(loudest, std::abs(sample));
  return loudest;
}

TEST(Sounds, EffectsAreShortNormalisedUnclippedAndStartAndEndAtSilence) {
  for (const auto& name : names::allEffectSoundNames()) {
    SCOPED_TRACE(name);
    const Sound sound = load(name);
    ASSERT_FALSE(sound.samples.empty());
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_LT(sound.seconds(), 3.0);
    // Normalised, with the headroom that lets effects play together
    // (sound_headroom_test.cpp).
    EXPECT_GT(peak(sound), 0.1f) << "not normalised";
    EXPECT_LT(peak(sound), 0.4f) << "leaves no headroom for effects that play together";
    EXPECT_LT(std::abs(sound.samples.front()), 0.02f);
    EXPECT_LT(std::abs(sound.samples.back()), 0.02f);
  }
}

TEST(Sounds, MusicLastsOverAMinuteAndLoopsWithoutAClick) {
  const Sound music = load(std::string(names::MainBgSound));
  ASSERT_EQ(music.channels, 2);
  EXPECT_GE(music.seconds(), 60.0);
  EXPECT_LE(peak(music), 1.0f);
  EXPECT_GT(peak(music), 0.4f);
  // Across the loop point the wave continues from the last frame to the
  // first: both near silence and close to each other in each channel.
  const std::size_t frames = music.samples.size() / 2;
  for (int channel = 0; channel < 2; ++channel) {
    const float first = music.samples[static_cast<std::size_t>(channel)];
    const float last = music.samples[(frames - 1) * 2 + static_cast<std::size_t>(channel)];
    EXPECT_LT(std::abs(first), 0.01f) << channel;
    EXPECT_LT(std::abs(last), 0.01f) << channel;
    EXPECT_LT(std::abs(first - last), 0.01f) << channel;
  }
  // The encoder's delay and padding are trimmed (the information tag is
  // there): the decoded length is a whole number of the music's 4 s bars.
  EXPECT_NEAR(std::fmod(music.seconds() + 0.01, 4.0), 0.01, 0.005);
}

// The strongest period (by autocorrelation) of a mono sound after its
// bright attack, as a frequency.
double pitch(const Sound& sound) {
  const std::size_t start = static_cast<std::size_t>(0.15 * sound.rate);
  const std::size_t window = static_cast<std::size_t>(0.05 * sound.rate);
  const auto at = [&](std::size_t i) { return sound.samples.at(i * static_cast<std::size_t>(sound.channels)); };
  std::vector<double> correlation(400, 0.0);
  for (std::size_t lag = 15; lag < correlation.size(); ++lag) {
    for (std::size_t i = start; i < start + window; ++i) correlation[lag] += at(i) * at(i + lag);
  }
  const double best = *std::max_element(correlation.begin(), correlation.end());
  for (std::size_t lag = 16; lag + 1 < correlation.size(); ++lag) {
    const bool localPeak = correlation[lag] >= correlation[lag - 1] && correlation[lag] >= correlation[lag + 1];
    if (localPeak && correlation[lag] > 0.9 * best) return static_cast<double>(sound.rate) / static_cast<double>(lag);
  }
  return 0;
}

TEST(Sounds, PlacementChimesClimbTheScale) {
  double previous = 0;
  for (int n = 1; n < names::kPlacementSoundCount; ++n) {
    const double frequency = pitch(load(names::formatName(names::SFX_Pattern, n)));
    EXPECT_GT(frequency, previous * 1.05) << "SFX_" << n << " does not rise above the one before";
    previous = frequency;
  }
  EXPECT_NEAR(pitch(load(names::formatName(names::SFX_Pattern, 1))), 587.3, 15.0) << "SFX_1 is D5";
}

}  // namespace
}  // namespace gem::testing
