// The background music: a calm 64-second loop in D major at 60 beats a
// minute (bars of four seconds): a soft pad through D, Bm, G and Asus, a
// piano arpeggio under a pentatonic piano melody, and a gentle ping-pong echo.
// The pad breathes out at the end and in at the start, and the last piano
// note has died away by then, so the loop point is silent on both sides and
// the track loops without a click. Encoded on its own step, as it is the
// slowest resource to make.
#include <array>
#include <vector>

#include "generator.hpp"
#include "shell/resource_names.hpp"
#include "sounds_master.hpp"
#include "sounds_mp3.hpp"
#include "sounds_synth.hpp"

namespace assetgen::audio {
namespace {

constexpr double kBeat = 1.0;  // seconds
constexpr int kBeatsPerChord = 8;
constexpr int kChords = 8;
constexpr double kLength = kChords * kBeatsPerChord * kBeat;  // 64 s
// Dense and loud: the game plays the loop at volume 0.02 in a design (the
// mixer's 3 of 128 steps, -33 dB), under the chimes. The ceiling leaves
// room for the MP3 coder's overshoot.
constexpr Mastering kMastering{-12.0, 0.84};
constexpr int kMusicKbps = 112;

// Chord tones in semitones above D4: D, Bm, Gmaj7, Asus4.
constexpr std::array<std::array<int, 4>, 4> kChordTones{
    {{-12, -5, 0, 4}, {-15, -8, -3, 0}, {-19, -12, -3, 4}, {-17, -10, -5, 0}}};

struct MelodyNote {
  double beat;  // from the start of its chord
  int degree;   // of the pentatonic scale (5 = D5)
  double beats;
};

// Eight phrases, one per chord; the second half varies the first and comes
// to rest before the loop point.
const std::vector<std::vector<MelodyNote>>& melody() {
  static const std::vector<std::vector<MelodyNote>> kPhrases{
      {{0, 7, 2}, {2, 8, 1}, {3, 7, 1}, {4, 5, 3}, {7, 6, 1}},
      {{0, 9, 2}, {2, 7, 1}, {3, 5, 1}, {4, 4, 3}, {7, 5, 1}},
      {{0, 6, 1.5}, {1.5, 7, 0.5}, {2, 9, 2}, {4, 7, 2}, {6, 6, 2}},
      {{0, 5, 1}, {1, 6, 1}, {2, 8, 3}, {5, 6, 1.5}, {6.5, 5, 1.5}},
      {{0, 10, 2}, {2, 9, 1}, {3, 8, 1}, {4, 7, 2}, {6, 8, 2}},
      {{0, 9, 1}, {1, 8, 1}, {2, 7, 2}, {4, 5, 2}, {6, 4, 2}},
      {{0, 6, 2}, {2, 7, 1}, {3, 9, 1}, {4, 8, 4}},
      {{0, 6, 2}, {2, 5, 3}},
  };
  return kPhrases;
}

void addMelody(Signal& out) {
  const auto& phrases = melody();
  for (int chord = 0; chord < kChords; ++chord) {
    const double chordStart = chord * kBeatsPerChord * kBeat;
    for (const auto& note : phrases[static_cast<std::size_t>(chord)]) {
      const double length = std::min(note.beats * kBeat + 1.2, 3.5);
      addPianoNote(out, chordStart + note.beat * kBeat, noteFrequency(pentatonic(note.degree)), length, 0.5);
    }
  }
}

// Quarter notes through the chord, an octave above the pad; the last chord
// stops after six beats so that nothing rings into the loop point.
void addArpeggio(Signal& out) {
  constexpr int pattern[kBeatsPerChord] = {0, 1, 2, 3, 2, 1, 2, 3};
  for (int chord = 0; chord < kChords; ++chord) {
    const auto& tones = kChordTones[static_cast<std::size_t>(chord % 4)];
    const int beats = chord == kChords - 1 ? 6 : kBeatsPerChord;
    for (int beat = 0; beat < beats; ++beat) {
      const double start = (chord * kBeatsPerChord + beat) * kBeat;
      addPianoNote(out, start, noteFrequency(tones[static_cast<std::size_t>(pattern[beat])] + 12), 2.2, 0.16);
    }
  }
}

// Each chord's pad overlaps its neighbours by two seconds (a cross-fade);
// the first rises from silence at 0 and the last falls to silence at the end.
void addPad(Signal& low, Signal& high) {
  constexpr double overlap = 2.0;
  for (int chord = 0; chord < kChords; ++chord) {
    const double start = chord == 0 ? 0 : chord * kBeatsPerChord * kBeat - overlap / 2;
    const double end = chord == kChords - 1 ? kLength : (chord + 1) * kBeatsPerChord * kBeat + overlap / 2;
    const auto& tones = kChordTones[static_cast<std::size_t>(chord % 4)];
    for (std::size_t i = 0; i < tones.size(); ++i) {
      addPadNote(i % 2 == 0 ? low : high, start, noteFrequency(tones[i]), end - start, 0.2, overlap);
    }
  }
}

// Mixes the voices into two channels, with a soft echo bouncing across.
void mixStereo(const Signal& melodyVoice, const Signal& arpeggio, const Signal& padLow, const Signal& padHigh,
               Signal& left, Signal& right) {
  const std::size_t n = left.size();
  for (std::size_t i = 0; i < n; ++i) {
    left[i] = 0.45f * melodyVoice[i] + 0.6f * arpeggio[i] + 0.65f * padLow[i] + 0.35f * padHigh[i];
    right[i] = 0.55f * melodyVoice[i] + 0.4f * arpeggio[i] + 0.35f * padLow[i] + 0.65f * padHigh[i];
  }
  const std::size_t delay = sampleAt(0.5 * kBeat);
  for (std::size_t i = delay; i < n; ++i) {
    left[i] += 0.28f * right[i - delay];
    right[i] += 0.28f * left[i - delay];
  }
}

void music(const Output& output) {
  Signal melodyVoice = silence(kLength);
  Signal arpeggio = silence(kLength);
  Signal padLow = silence(kLength);
  Signal padHigh = silence(kLength);
  addMelody(melodyVoice);
  addArpeggio(arpeggio);
  addPad(padLow, padHigh);
  Signal left = silence(kLength);
  Signal right = silence(kLength);
  mixStereo(melodyVoice, arpeggio, padLow, padHigh, left, right);
  master(left, right, kMastering);
  fadeEdges(left, 0.05);
  fadeEdges(right, 0.05);
  output.write(gem::resources::MainBgSound, encodeMp3(left, &right, kMusicKbps));
}

ASSETGEN_STEP("music", 0, music);

}  // namespace
}  // namespace assetgen::audio
