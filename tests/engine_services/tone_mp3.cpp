/*
 * Computes a sine wave in memory, encodes it to MP3 with one call and writes the bytes out in one
 * go. The LAME settings must be in place before lame_init_params runs; after that the encode fills
 * the front of the buffer and the flush adds the last frames behind it.
 */
#include "tests/engine_services/tone_mp3.hpp"

#include <lame/lame.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <vector>

namespace gem::testing {
namespace {

constexpr int kSampleRate = 44100;

std::vector<short> sineSamples(double seconds, double frequency) {
  std::vector<short> samples(static_cast<std::size_t>(seconds * kSampleRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kSampleRate;
    // The peak of 20000 stays below the 32767 limit of a 16-bit sample, so the cast cannot
    // overflow.
    samples[i] = static_cast<short>(20000.0 * std::sin(phase));
  }
  return samples;
}

struct LameClose {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

bool writeToneMp3(const std::filesystem::path& file, double seconds, double frequency) {
  std::unique_ptr<lame_global_flags, LameClose> lame(lame_init());
  if (!lame) return false;
  lame_set_num_channels(lame.get(), 1);
  lame_set_in_samplerate(lame.get(), kSampleRate);
  lame_set_mode(lame.get(), MONO);
  lame_set_brate(lame.get(), 128);
  if (lame_init_params(lame.get()) < 0) return false;

  std::vector<short> samples = sineSamples(seconds, frequency);
  // Room for 1.25 bytes per sample plus 7200 for the encode, and another 7200 for the flush. One
  // second is 44100 samples, so 55125 + 14400 = 69525 bytes.
  std::vector<unsigned char> encoded(samples.size() * 5 / 4 + 7200 + 7200);
  const int body = lame_encode_buffer(lame.get(), samples.data(), samples.data(), static_cast<int>(samples.size()),
                                      encoded.data(), static_cast<int>(encoded.size()));
  if (body < 0) return false;
  const int tail = lame_encode_flush(lame.get(), encoded.data() + body, static_cast<int>(encoded.size()) - body);
  if (tail < 0) return false;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(encoded.data()), body + tail);
  return static_cast<bool>(out);
}

}  // namespace gem::testing
