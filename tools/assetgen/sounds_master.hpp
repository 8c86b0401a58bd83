#pragma once
// Mastering of the background music. The game plays the loop far below full
// scale (at volume 0.02 in a design), so the mix is made dense and loud: an
// RMS compressor evens out its loud and soft passages, then the level is
// raised to a target RMS while a look-ahead limiter keeps the piano's
// attacks under a ceiling. Plain arithmetic, so the same mix always gives
// the same samples.

#include "sounds_synth.hpp"

namespace assetgen::audio {

struct Mastering {
  double targetRmsDb;  // of the whole loop, both channels, relative to full scale
  double ceiling;      // no sample goes above this
};

void master(Signal& left, Signal& right, Mastering settings);

// RMS of both channels together, in dB relative to full scale.
double rmsDb(const Signal& left, const Signal& right);

}  // namespace assetgen::audio
