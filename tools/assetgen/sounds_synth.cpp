/*
 * Renders synthetic voices by adding them to a signal the caller owns, so overlapping notes mix by
 * plain summation and nothing is overwritten. Each voice clips its time range to the signal,
 * counts time from its own first sample and multiplies an oscillator or noise source by an
 * envelope. No state outlives a call, so equal arguments give equal samples. The fading and
 * scaling functions work in place on whole signals and belong after the last voice has been added.
 */
#include "sounds_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::audio {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A sine oscillator by rotation (cheaper than calling sin per sample),
// renormalised now and then so that its amplitude cannot drift.
class Oscillator {
 public:
  explicit Oscillator(double frequency, double phase = 0)
      : c_(std::cos(phase)),
        s_(std::sin(phase)),
        dc_(std::cos(kTwoPi * frequency / kSampleRate)),
        ds_(std::sin(kTwoPi * frequency / kSampleRate)) {}
  double next() {
    const double value = s_;
    // The new cosine waits in a local because the sine update on the next line still needs the old
    // one.
    const double c = c_ * dc_ - s_ * ds_;
    s_ = s_ * dc_ + c_ * ds_;
    c_ = c;
    // Every 4096 samples, about 93 ms, the pair is pulled back to length 1, which rounding errors
    // slowly change.
    if (++count_ % 4096 == 0) {
      const double norm = 1.0 / std::hypot(c_, s_);
      c_ *= norm;
      s_ *= norm;
    }
    return value;
  }

 private:
  double c_, s_, dc_, ds_;
  unsigned count_ = 0;
};

// Samples [first, last) of a note starting at `start`, clipped to the signal.
struct Span {
  std::size_t first;
  std::size_t last;
};

// A start beyond the end gives an empty span, and the callers' loops then do nothing. In a 2 s
// signal, a 2 s note at 1 s covers samples 44100 to 88200, not 132300.
Span span(const Signal& out, double start, double length) {
  const std::size_t first = std::min(sampleAt(start), out.size());
  return {first, std::min(first + sampleAt(length), out.size())};
}

// Rises over `attack`, and falls over the last `release` seconds of `length`.
double edgeEnvelope(double t, double length, double attack, double release) {
  // An attack or release of zero skips its ramp, which also avoids dividing by zero. Halfway
  // through a 6 ms attack the factor is 0.5.
  const double in = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  const double out = release > 0 ? std::clamp((length - t) / release, 0.0, 1.0) : 1.0;
  return in * out;
}

class Noise {
 public:
  // Spreads the seed by a multiply and add modulo 2^32, so that even seed 0 starts the xorshift
  // from a non-zero state.
  explicit Noise(std::uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state to -1 up to just below 1; a state of 2^31 gives 0.
    return state_ / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

}  // namespace

double noteFrequency(int semitonesAboveD4) { return 293.66 * std::pow(2.0, semitonesAboveD4 / 12.0); }

int pentatonic(int degree) {
  constexpr int steps[] = {0, 2, 4, 7, 9};
  // Rounds the octave down for negative degrees too, so the index into `steps` stays within 0 to
  // 4. Degree 7 gives octave 1 and 12 + 4 = 16; degree -1 gives octave -1 and -12 + 9 = -3.
  const int octave = degree >= 0 ? degree / 5 : -((-degree + 4) / 5);
  return 12 * octave + steps[degree - 5 * octave];
}

std::size_t sampleAt(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate + 0.5); }

Signal silence(double seconds) { return Signal(sampleAt(seconds), 0.0f); }

void addChime(Signal& out, double start, double frequency, double length, double gain) {
  const auto [first, last] = span(out, start, length);
  double carrier = 0;
  double modulator = 0;
  Oscillator shimmer(frequency * 3.01);
  for (std::size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    // The modulation fades faster than the loudness (rate 9 against 3.2), so the chime starts
    // bright and ends close to a pure sine.
    const double index = 2.2 * std::exp(-t * 9.0);
    const double body = std::sin(carrier + index * std::sin(modulator));
    const double value = body * std::exp(-t * 3.2) + 0.18 * shimmer.next() * std::exp(-t * 7.0);
    out[i] += static_cast<float>(gain * value * edgeEnvelope(t, length, 0.003, 0.04));
    carrier += kTwoPi * frequency / kSampleRate;
    modulator += kTwoPi * 2 * frequency / kSampleRate;
  }
}

void addPianoNote(Signal& out, double start, double frequency, double length, double gain) {
  const auto [first, last] = span(out, start, length);
  constexpr int partials = 7;
  for (int n = 1; n <= partials; ++n) {
    const double stretched = frequency * n * (1.0 + 0.0004 * n * n);
    // Partials near half the sample rate would alias. The limit is 19845 Hz, and as the pitch
    // rises with `n`, the first one above it ends the loop.
    if (stretched > kSampleRate * 0.45) break;
    Oscillator partial(stretched);
    const double amplitude = gain / std::pow(n, 1.4) * (n == 2 ? 1.3 : 1.0);
    const double decay = 0.9 + 0.55 * n + frequency / 900.0;
    for (std::size_t i = first; i < last; ++i) {
      const double t = static_cast<double>(i - first) / kSampleRate;
      out[i] +=
          static_cast<float>(amplitude * partial.next() * std::exp(-t * decay) * edgeEnvelope(t, length, 0.006, 0.25));
    }
  }
}

void addPadNote(Signal& out, double start, double frequency, double length, double gain, double fade) {
  const auto [first, last] = span(out, start, length);
  const double detune[] = {-0.004, 0.0, 0.0045};
  for (const double d : detune) {
    Oscillator voice(frequency * (1 + d), d * 300);
    Oscillator octave(frequency * 2 * (1 - d), d * 500);
    for (std::size_t i = first; i < last; ++i) {
      const double t = static_cast<double>(i - first) / kSampleRate;
      // Raised-cosine fades, so that neighbouring chords cross-fade smoothly.
      const double in = t < fade ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / fade) : 1.0;
      const double out_ = length - t < fade ? 0.5 - 0.5 * std::cos(std::numbers::pi * (length - t) / fade) : 1.0;
      // Dividing by 3 keeps the three detuned voices together near `gain`, however their phases
      // meet.
      out[i] += static_cast<float>(gain / 3 * (voice.next() + 0.18 * octave.next()) * in * out_);
    }
  }
}

void addGlide(Signal& out, double start, double length, double from, double to, double gain) {
  const auto [first, last] = span(out, start, length);
  double phase = 0;
  for (std::size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    // Moves by equal ratios in equal times: a glide from 400 to 1600 Hz passes 800 Hz halfway.
    // `from` must not be zero.
    const double frequency = from * std::pow(to / from, t / length);
    out[i] +=
        static_cast<float>(gain * std::sin(phase) * std::exp(-t * 4.0 / length) * edgeEnvelope(t, length, 0.004, 0.03));
    // The phase is summed step by step because the frequency changes; multiplying the current
    // frequency by `t` would give the wrong pitch.
    phase += kTwoPi * frequency / kSampleRate;
  }
}

void addWhoosh(Signal& out, double start, double length, double from, double to, double gain, std::uint32_t seed) {
  const auto [first, last] = span(out, start, length);
  Noise noise(seed);
  double low = 0;
  double band = 0;
  constexpr double damping = 0.35;
  for (std::size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    const double centre = from * std::pow(to / from, t / length);
    const double f = 2 * std::sin(std::numbers::pi * centre / kSampleRate);
    // State-variable band-pass filter.
    low += f * band;
    const double high = noise.next() - low - damping * band;
    band += f * high;
    const double shape = std::sin(std::numbers::pi * t / length);
    out[i] += static_cast<float>(gain * band * shape * shape);
  }
}

void fadeEdges(Signal& signal, double fadeSeconds) {
  // Capped at half the signal so that the two fades cannot overlap. A fade of zero samples skips
  // the loop and its division.
  const std::size_t fade = std::min(sampleAt(fadeSeconds), signal.size() / 2);
  for (std::size_t i = 0; i < fade; ++i) {
    const double angle = std::numbers::pi * static_cast<double>(i) / static_cast<double>(fade);
    const float weight = static_cast<float>(0.5 - 0.5 * std::cos(angle));
    signal[i] *= weight;
    signal[signal.size() - 1 - i] *= weight;
  }
}

void normalise(std::initializer_list<Signal*> channels, double peak) {
  float loudest = 0;
  for (const Signal* channel : channels) {
    for (const float sample : *channel) loudest = std::max(loudest, std::abs(sample));
  }
  // Silence stays as it is, since there is no peak to divide by.
  if (loudest <= 0) return;
  // One factor for all channels keeps their balance: peaks of 0.5 and 0.25 with a target of 0.9
  // become 0.9 and 0.45.
  const float scale = static_cast<float>(peak / loudest);
  for (Signal* channel : channels) {
    for (float& sample : *channel) sample *= scale;
  }
}

void finish(Signal& signal, double fadeSeconds, double peak) {
  // Fading comes first because it can lower the loudest sample, which would leave the result below
  // `peak`.
  fadeEdges(signal, fadeSeconds);
  normalise({&signal}, peak);
}

}  // namespace assetgen::audio
