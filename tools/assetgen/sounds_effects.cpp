// The sound effects: placement chimes climbing the D major pentatonic scale
// (SFX_1..7, SFX_8 an octave), and short soft sounds for buttons, panels,
// sparkles and rewards. Mono MP3, edges faded to silence.
//
// Their peaks leave headroom for playing together: during an auto-fill a
// chime starts every 0.05 s and up to 16 ring at once, which adds up to
// four or five times one chime's peak; the box that leaves and the
// finished design's burst come on top of the last ones. Chimes peak at
// -15.4 dBFS and the other effects at -10.5 dBFS, so the busiest moment
// stays below full scale and the game's mixer never clips.
#include <initializer_list>
#include <string>
#include <string_view>

#include "generator.hpp"
#include "shell/resource_names.hpp"
#include "sounds_mp3.hpp"
#include "sounds_synth.hpp"

namespace assetgen::audio {
namespace {

namespace names = gem::resources;
constexpr double kChimePeak = 0.17;  // -15.4 dBFS
constexpr double kEffectPeak = 0.3;   // -10.5 dBFS
constexpr int kEffectKbps = 96;

void save(const Output& output, std::string_view name, Signal signal, double peak = kEffectPeak) {
  finish(signal, 0.004, peak);
  output.write(name, encodeMp3(signal, nullptr, kEffectKbps));
}

double pentatonicNote(int degree) { return noteFrequency(pentatonic(degree)); }

// Chimes on the given scale steps, `spacing` apart, each `fade` times as loud
// as the one before.
void addChimeRun(Signal& out, std::initializer_list<int> degrees, double spacing, double length, double gain,
                 double fade) {
  double at = 0;
  for (const int degree : degrees) {
    addChime(out, at, pentatonicNote(degree), length, gain);
    at += spacing;
    gain *= fade;
  }
}

// Placement n = 1..7 rings scale step n from D5 upwards; 8 rings D5 and D6.
Signal placementChime(int n) {
  Signal out = silence(0.9);
  if (n < names::kPlacementSoundCount) {
    addChime(out, 0, pentatonicNote(4 + n), 0.9, 1.0);
  } else {
    addChime(out, 0, pentatonicNote(5), 0.9, 0.7);
    addChime(out, 0, pentatonicNote(10), 0.9, 0.6);
  }
  return out;
}

// A soft wooden tock.
Signal buttonPress() {
  Signal out = silence(0.16);
  addGlide(out, 0, 0.16, 620, 380, 1.0);
  addWhoosh(out, 0, 0.03, 3000, 2000, 0.5, 1);
  return out;
}

// Two quick bright notes.
Signal tapButton() {
  Signal out = silence(0.3);
  addChime(out, 0, pentatonicNote(8), 0.22, 0.8);
  addChime(out, 0.06, pentatonicNote(10), 0.24, 0.7);
  return out;
}

// A cascade of tiny high chimes.
Signal sparkle() {
  Signal out = silence(1.3);
  addChimeRun(out, {14, 12, 15, 13, 11, 14, 12, 10, 13, 11, 9, 12}, 0.055, 0.5, 0.9, 0.88);
  addWhoosh(out, 0, 0.8, 6000, 9000, 0.25, 2);
  return out;
}

// A panel sliding in (rising) or out (falling).
Signal panelMove(bool in) {
  Signal out = silence(0.45);
  addWhoosh(out, 0, 0.45, in ? 300 : 2400, in ? 2400 : 300, 1.0, in ? 3 : 4);
  addGlide(out, 0.02, 0.4, in ? 294 : 587, in ? 587 : 294, 0.25);
  return out;
}

// A button popping up: a rising bloop and a light chime.
Signal buttonScale() {
  Signal out = silence(0.35);
  addGlide(out, 0, 0.14, 330, 880, 0.8);
  addChime(out, 0.1, pentatonicNote(8), 0.25, 0.35);
  return out;
}

// A finished kind leaving the panel: a falling whoosh and two chimes down.
Signal toolExit() {
  Signal out = silence(0.7);
  addWhoosh(out, 0, 0.5, 2200, 350, 0.8, 5);
  addChime(out, 0.02, pentatonicNote(8), 0.5, 0.6);
  addChime(out, 0.14, pentatonicNote(5), 0.55, 0.6);
  return out;
}

// The finished design: a rising D major arpeggio with a shimmer.
Signal viewDone() {
  Signal out = silence(2.0);
  addChimeRun(out, {5, 7, 8, 10, 12, 13, 15}, 0.08, 1.2, 0.7, 1.0);
  addPianoNote(out, 0.56, pentatonicNote(5), 1.4, 0.5);
  addPianoNote(out, 0.56, pentatonicNote(0), 1.4, 0.4);
  addWhoosh(out, 0.1, 1.5, 5000, 9000, 0.2, 6);
  return out;
}

// A reward: two bell tones, a fourth apart.
Signal tapOnImage() {
  Signal out = silence(0.9);
  addChime(out, 0, pentatonicNote(9), 0.7, 0.8);
  addChime(out, 0.12, pentatonicNote(11), 0.75, 0.8);
  return out;
}

void effects(const Output& output) {
  for (int n = 1; n <= names::kPlacementSoundCount; ++n) {
    save(output, names::formatName(names::SFX_Pattern, n), placementChime(n), kChimePeak);
  }
  save(output, names::Button_Press, buttonPress());
  save(output, names::Tap_Button, tapButton());
  save(output, names::Sparkle, sparkle());
  save(output, names::PanelIn, panelMove(true));
  save(output, names::PanelOut, panelMove(false));
  save(output, names::Button_Scale, buttonScale());
  save(output, names::Tool_Exit, toolExit());
  save(output, names::View_Done_Particle, viewDone());
  save(output, names::Tap_On_Image, tapOnImage());
}

ASSETGEN_STEP("sound_effects", 0, effects);

}  // namespace
}  // namespace assetgen::audio
