// What the player hears, measured on the real program's audio device: SDL's
// disk audio driver writes the mixed output to a file while the program
// plays design 37's auto-fill in a window. No sample reaches full scale,
// not even in the busiest second, and the music alone, at the design's
// volume, is loud enough to be heard.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/program_start.hpp"
#include "tests/support/temporary_folder.hpp"

namespace gem::testing {
namespace {

constexpr int kRate = 44100;  // the mixer's device: 16-bit stereo at 44100 Hz
constexpr int kFullScale = 32767;

struct Second {
  double rmsDb = -240;  // relative to full scale
  double peak = 0;      // 0..1
  int clipped = 0;      // samples at full scale, both channels
};

// The recording cut into whole seconds of interleaved stereo samples.
std::vector<Second> seconds(const std::vector<std::uint8_t>& bytes) {
  const std::size_t samples = bytes.size() / 2;
  std::vector<Second> out;
  for (std::size_t start = 0; start + 2 * kRate <= samples; start += 2 * kRate) {
    Second second;
    double sum = 0;
    for (std::size_t i = start; i < start + 2 * kRate; ++i) {
      const auto value = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
      const int magnitude = std::abs(static_cast<int>(value));
      second.clipped += magnitude >= kFullScale;
      second.peak = std::max(second.peak, magnitude / 32768.0);
      sum += (value / 32768.0) * (value / 32768.0);
    }
    second.rmsDb = 10 * std::log10(std::max(sum / (2 * kRate), 1e-24));
    out.push_back(second);
  }
  return out;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -240 : values[values.size() / 2];
}

TEST(DeviceMix, AnAutoFillDoesNotClipAndTheMusicCanBeHeard) {
  TemporaryFolder folder;
  const std::filesystem::path recording = folder / "mix.raw";
  const pid_t child = startChild({.program = GEM_PROGRAM,
                                  .arguments = {"--window", "640x1136", "--data-dir", (folder / "data").string(),
                                                "--open-level", "37", "--script",
                                                GEM_SOUND_DEVICE_DIR "/auto_fill_37.qa"},
                                  .environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording.string(),
                                                  "SDL_VIDEODRIVER=dummy"},
                                  .output = folder / "output.txt",
                                  .errorsToOutput = true});
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readText(folder / "output.txt");

  const std::vector<Second> played = seconds(readBytes(recording));
  ASSERT_GE(played.size(), 30u) << "the device recorded too little; " << readText(folder / "output.txt");
  const auto busiest = std::max_element(played.begin(), played.end(),
                                        [](const Second& a, const Second& b) { return a.rmsDb < b.rmsDb; });
  // The music alone: at 0.02 the mixer plays it at 3 of 128 steps, so no
  // second of it comes near the chimes' level.
  std::vector<double> musicAlone;
  for (const Second& second : played) {
    if (second.peak < 0.03) musicAlone.push_back(second.rmsDb);
  }
  const double music = median(musicAlone);
  std::printf("device: busiest second %.1f dBFS RMS, peak %.3f, %d clipped samples; music alone %.1f dBFS RMS "
              "(median of %zu seconds)\n",
              busiest->rmsDb, busiest->peak, busiest->clipped, music, musicAlone.size());
  RecordProperty("busiest_clipped_samples", std::to_string(busiest->clipped));
  RecordProperty("music_rms_dbfs", std::to_string(music));

  EXPECT_GT(busiest->rmsDb, -30.0) << "the auto-fill was not heard at all";
  int clipped = 0;
  for (const Second& second : played) clipped += second.clipped;
  EXPECT_EQ(clipped, 0) << "samples at full scale";
  ASSERT_GE(musicAlone.size(), 5u) << "no stretch of music alone";
  EXPECT_GE(music, -48.0) << "the music is too quiet to hear in a design";
}

}  // namespace
}  // namespace gem::testing
