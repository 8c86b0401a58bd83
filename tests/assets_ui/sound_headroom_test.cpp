// The sounds leave room for each other and the music can be heard.
//
// Effects: the busiest moment of the game is an auto-fill that finishes a
// design. Mixed as the game's mixer mixes them (16 channels at the effects
// volume 1.0, an effect started while all 16 play is dropped, samples added
// and clamped at full scale), with the music at its loudest on top, they
// must stay below full scale, where the mixer would clip.
//
// Music: in a design the music plays at volume 0.02, which the mixer turns
// into 3 of its 128 steps; at that level the loop must still be heard
// under the chimes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/resource_names.hpp"
#include "tests/assets_ui/decoders.hpp"

namespace gem::testing {
namespace {

namespace names = gem::resources;

constexpr int kMixerChannels = 16;
constexpr double kMixerSteps = 128.0;
// The music volumes the game sets (start-up, main menu, level screen; in a
// design and after music is switched back on), as the mixer rounds them.
constexpr double kMenuMusicGain = 6 / kMixerSteps;    // 0.05
constexpr double kDesignMusicGain = 3 / kMixerSteps;  // 0.02

Sound loadSound(std::string_view name) {
  auto sound = readMp3(resourcePath(std::string(name)));
  if (!sound) ADD_FAILURE() << "cannot decode " << name;
  return sound.value_or(Sound{});
}

float peakOf(const std::vector<float>& samples) {
  float loudest = 0;
  for (const float s : samples) loudest = std::max(loudest, std::abs(s));
  return loudest;
}

double rmsDb(const std::vector<float>& samples) {
  double sum = 0;
  for (const float s : samples) sum += static_cast<double>(s) * s;
  return 10.0 * std::log10(std::max(sum / static_cast<double>(samples.size()), 1e-24));
}

struct Start {
  double at;  // seconds
  const Sound* sound;
};

// Mono effects mixed as the mixer does: each starts on a free channel, or is
// dropped when every channel still plays.
std::vector<float> mixEffects(const std::vector<Start>& starts) {
  std::vector<float> out;
  std::vector<double> channelEnds;
  for (const Start& start : starts) {
    std::erase_if(channelEnds, [&](double end) { return end <= start.at; });
    if (static_cast<int>(channelEnds.size()) >= kMixerChannels) continue;
    const Sound& sound = *start.sound;
    channelEnds.push_back(start.at + sound.seconds());
    const auto first = static_cast<std::size_t>(std::lround(start.at * sound.rate));
    if (out.size() < first + sound.samples.size()) out.resize(first + sound.samples.size(), 0.0f);
    for (std::size_t i = 0; i < sound.samples.size(); ++i) out[first + i] += sound.samples[i];
  }
  return out;
}

// The longest auto-fill of the game (236 stones of one kind in design 37)
// that also finishes the design, as the decoration scene plays it: a chime
// every 0.05 s (SFX_1 to SFX_7 in turn, at most one per 0.05 s), the
// finished kind's box leaving 0.4 s after the last landing, and 1.3 s after
// it the design's end, with the box sound again and, 0.2 s later, the
// celebration's burst.
struct Timed {
  double at;  // seconds of game time
  const Sound* sound;
};

std::vector<Timed> finishingAutoFill(const std::vector<Sound>& chimes, const Sound& toolExit, const Sound& burst) {
  constexpr int stones = 240;
  constexpr double spacing = 0.05;
  std::vector<Timed> starts;
  for (int k = 0; k < stones; ++k) starts.push_back({k * spacing, &chimes[static_cast<std::size_t>(k % 7)]});
  const double last = (stones - 1) * spacing;
  starts.push_back({last + 0.4, &toolExit});
  starts.push_back({last + 1.3, &toolExit});
  starts.push_back({last + 1.5, &burst});
  return starts;
}

// On a phone the frames do not come exactly on time, and the mixer starts
// an effect at the next of its 1024-sample buffers, on a clock of its own.
// With the buffers' grid `phase` seconds off the game's frames, and each
// frame up to 10 ms late or early (a fixed spread, the same every run), the
// effects start at these times.
std::vector<Start> asPlayed(const std::vector<Timed>& starts, double phase) {
  constexpr double buffer = 1024.0 / 44100.0;
  std::vector<Start> out;
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const double late = static_cast<double>(static_cast<int>(k * 7919 % 21) - 10) / 1000.0;
    out.push_back({std::ceil((std::max(0.0, starts[k].at + late) + phase) / buffer) * buffer, starts[k].sound});
  }
  return out;
}

TEST(SoundHeadroom, TheBusiestAutoFillStaysBelowFullScale) {
  std::vector<Sound> chimes;
  for (int n = 1; n <= 7; ++n) chimes.push_back(loadSound(names::formatName(names::SFX_Pattern, n)));
  const Sound toolExit = loadSound(names::Tool_Exit);
  const Sound burst = loadSound(names::View_Done_Particle);
  const Sound music = loadSound(names::MainBgSound);
  for (const Sound& sound : chimes) ASSERT_EQ(sound.channels, 1);
  ASSERT_EQ(toolExit.channels, 1);
  ASSERT_EQ(burst.channels, 1);

  // Each phase of the mixer's buffers against the frames lines the chimes
  // up differently; the worst counts.
  const std::vector<Timed> starts = finishingAutoFill(chimes, toolExit, burst);
  float effects = 0;
  for (int step = 0; step < 8; ++step) {
    effects = std::max(effects, peakOf(mixEffects(asPlayed(starts, step * (1024.0 / 44100.0) / 8))));
  }
  // The music may be at its loudest just then.
  const double total = effects + peakOf(music.samples) * kDesignMusicGain;
  std::printf("busiest auto-fill: effects peak %.3f, with the music %.3f (%.2f dBFS)\n", effects, total,
              20 * std::log10(total));
  RecordProperty("busiest_peak", std::to_string(total));
  // Some way below 1.0, for the mixer's own decoder, its rounding and
  // timings worse than the ones above.
  EXPECT_LT(total, 0.9) << "the mixer clips, or nearly, when an auto-fill is at its busiest";
}

TEST(SoundHeadroom, TheMusicCanBeHeardInADesignAndDoesNotClip) {
  const Sound music = loadSound(names::MainBgSound);
  ASSERT_FALSE(music.samples.empty());
  const double loop = rmsDb(music.samples);
  const double inDesign = loop + 20 * std::log10(kDesignMusicGain);
  const double inMenus = loop + 20 * std::log10(kMenuMusicGain);
  std::printf("music: loop %.1f dBFS RMS, in a design %.1f dBFS, in the menus %.1f dBFS\n", loop, inDesign, inMenus);
  RecordProperty("music_rms_in_design_dbfs", std::to_string(inDesign));
  EXPECT_GE(inDesign, -46.0) << "too quiet to hear under the chimes";
  EXPECT_LT(peakOf(music.samples), 0.95f);
}

}  // namespace
}  // namespace gem::testing
