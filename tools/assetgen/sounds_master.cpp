// Sections: the compressor, the limiter, mastering (compress once, then
// raise and limit until the loop reaches its target level).
#include "sounds_master.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace assetgen::audio {
namespace {

// Coefficient of a one-pole smoother that settles in about `seconds`.
double smoothing(double seconds) { return 1.0 - std::exp(-1.0 / (seconds * kSampleRate)); }

double fromDb(double db) { return std::pow(10.0, db / 20.0); }

void scale(Signal& left, Signal& right, double gain) {
  for (float& s : left) s = static_cast<float>(s * gain);
  for (float& s : right) s = static_cast<float>(s * gain);
}

// ---- The compressor -----------------------------------------------------------

// Above `thresholdDb` (of the smoothed RMS of both channels) the level rises
// only 1 / `ratio` as fast; the gain follows in 15 ms and lets go in 300 ms.
void compress(Signal& left, Signal& right, double thresholdDb, double ratio) {
  const double detector = smoothing(0.05);
  const double attack = smoothing(0.015);
  const double release = smoothing(0.3);
  double power = 0;
  double gainDb = 0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    const double l = left[i];
    const double r = right[i];
    power += detector * ((l * l + r * r) / 2 - power);
    const double levelDb = 10.0 * std::log10(std::max(power, 1e-24));
    const double wantedDb = levelDb > thresholdDb ? (thresholdDb - levelDb) * (1.0 - 1.0 / ratio) : 0.0;
    gainDb += (wantedDb < gainDb ? attack : release) * (wantedDb - gainDb);
    const double gain = fromDb(gainDb);
    left[i] = static_cast<float>(l * gain);
    right[i] = static_cast<float>(r * gain);
  }
}

// ---- The limiter ----------------------------------------------------------------

// For each sample, the least of `values` over it and the `window` after it
// (a sliding minimum, in one pass).
std::vector<double> minimumAhead(const std::vector<double>& values, std::size_t window) {
  std::vector<double> out(values.size());
  std::deque<std::size_t> candidates;  // indices with rising values
  std::size_t next = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (; next < values.size() && next <= i + window; ++next) {
      while (!candidates.empty() && values[candidates.back()] >= values[next]) candidates.pop_back();
      candidates.push_back(next);
    }
    while (candidates.front() < i) candidates.pop_front();
    out[i] = values[candidates.front()];
  }
  return out;
}

// The gain that keeps every sample under `ceiling`: it starts falling 5 ms
// before a peak, reaches the needed value at it and recovers over 80 ms.
void limit(Signal& left, Signal& right, double ceiling) {
  const std::size_t lookahead = sampleAt(0.005);
  std::vector<double> needed(left.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    const double loudest = std::max(std::abs(left[i]), std::abs(right[i]));
    needed[i] = loudest > ceiling ? ceiling / loudest : 1.0;
  }
  const std::vector<double> ahead = minimumAhead(needed, lookahead);
  const double release = smoothing(0.08);
  double sum = 0;
  double gain = 1.0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    // The mean of the minima over the last `lookahead` samples never exceeds
    // the need of any peak within reach, and ramps instead of stepping.
    sum += ahead[i] - (i >= lookahead ? ahead[i - lookahead] : 1.0);
    const double ramp = 1.0 + sum / static_cast<double>(lookahead);
    gain = std::min(ramp, gain + release * (1.0 - gain));
    left[i] = static_cast<float>(left[i] * gain);
    right[i] = static_cast<float>(right[i] * gain);
  }
}

}  // namespace

// ---- Mastering ----------------------------------------------------------------------

double rmsDb(const Signal& left, const Signal& right) {
  double sum = 0;
  for (const float s : left) sum += static_cast<double>(s) * s;
  for (const float s : right) sum += static_cast<double>(s) * s;
  const double frames = static_cast<double>(left.size() + right.size());
  return frames > 0 ? 10.0 * std::log10(std::max(sum / frames, 1e-24)) : -240.0;
}

void master(Signal& left, Signal& right, Mastering settings) {
  compress(left, right, rmsDb(left, right), 3.0);
  // Limiting lowers the level a little each time; a few rounds settle it.
  for (int round = 0; round < 4; ++round) {
    scale(left, right, fromDb(settings.targetRmsDb - rmsDb(left, right)));
    limit(left, right, settings.ceiling);
  }
}

}  // namespace assetgen::audio
