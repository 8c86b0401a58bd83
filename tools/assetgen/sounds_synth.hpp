#pragma once
// Sound synthesis for the game's effects and music: one key (D major, the
// melodies in its pentatonic scale), additive and FM voices with envelopes,
// filtered noise, and the finishing touches every sound gets (edges faded to
// silence, peak normalised below full scale).

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace assetgen::audio {

inline constexpr int kSampleRate = 44100;

using Signal = std::vector<float>;

// Frequency of a note given as semitones above D4 (D4 = 293.66 Hz).
double noteFrequency(int semitonesAboveD4);

// Semitones above D4 of step `degree` of the D major pentatonic scale
// (0 = D4, 1 = E4, 2 = F#4, 3 = A4, 4 = B4, 5 = D5, ...; negative goes down).
int pentatonic(int degree);

Signal silence(double seconds);
std::size_t sampleAt(double seconds);

// A glassy FM chime: carrier `frequency`, modulator at twice it, brightness
// decaying with the note.
void addChime(Signal& out, double start, double frequency, double length, double gain);

// A piano-like note: a few slightly stretched partials, the higher ones
// decaying faster, a quick soft attack.
void addPianoNote(Signal& out, double start, double frequency, double length, double gain);

// A soft pad note: detuned sines with a faint octave, slow rise and fall.
void addPadNote(Signal& out, double start, double frequency, double length, double gain, double fade);

// A pitch glide (sine) from `from` to `to` Hz with a plucked envelope.
void addGlide(Signal& out, double start, double length, double from, double to, double gain);

// Noise through a band-pass filter whose centre moves from `from` to `to` Hz,
// shaped by a rise-and-fall envelope: a whoosh.
void addWhoosh(Signal& out, double start, double length, double from, double to, double gain, std::uint32_t seed);

// Fades both ends to zero over `fadeSeconds` (a raised cosine).
void fadeEdges(Signal& signal, double fadeSeconds);

// Scales all channels together so that the loudest sample is `peak`.
void normalise(std::initializer_list<Signal*> channels, double peak);

// fadeEdges and normalise for a mono sound.
void finish(Signal& signal, double fadeSeconds, double peak);

}  // namespace assetgen::audio
