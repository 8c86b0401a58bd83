/*
 * Turns each request into an entry of one growing list instead of sound. The play and preload
 * methods first pass the name through lookUp, and each override ends in record, which stamps the
 * entry with both volumes. The outcome of a lookup does not reach the list: a missing sound is
 * recorded like a found one. The stream operators print entries as readable text.
 */
#include "engine/services/recording_audio_player.hpp"

#include <algorithm>
#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, AudioCallKind kind) {
  // Indexed by the enumerator's numeric value, so the names must keep the order of AudioCallKind:
  // PlayEffect is 5 and picks the sixth name.
  static constexpr const char* kNames[] = {"playMusic",     "stopMusic",  "setMusicVolume", "setEffectsVolume",
                                          "preloadEffect", "playEffect", "stopAllEffects"};
  return out << kNames[static_cast<int>(kind)];
}

std::ostream& operator<<(std::ostream& out, const AudioCall& call) {
  out << call.kind << '(';
  // A looped track prints as playMusic("a.mp3", loop); for the other kinds the loop flag is left
  // out.
  if (!call.file.empty()) out << '"' << call.file << '"' << (call.kind == AudioCallKind::PlayMusic ? call.loop ? ", loop" : ", once" : "");
  if (call.kind == AudioCallKind::SetMusicVolume || call.kind == AudioCallKind::SetEffectsVolume) out << call.volume;
  return out << ") music " << call.musicVolume << " effects " << call.effectsVolume;
}

void RecordingAudioPlayer::record(AudioCallKind kind, std::string file, bool loop, float volume) {
  calls_.push_back({kind, std::move(file), loop, volume, musicVolume(), effectsVolume()});
}

// Each sound goes to the file system once: a found one is remembered, a
// missing one has been reported.
void RecordingAudioPlayer::lookUp(const std::string& file) {
  if (!lookup_ || found_.contains(file) || lookup_->wasReported(file)) return;
  if (lookup_->locate(file)) found_.insert(file);
}

void RecordingAudioPlayer::playMusic(const std::string& file, bool loop) {
  lookUp(file);
  music_ = file;
  record(AudioCallKind::PlayMusic, file, loop);
}

void RecordingAudioPlayer::stopMusic() {
  music_.clear();
  record(AudioCallKind::StopMusic);
}

void RecordingAudioPlayer::preloadEffect(const std::string& file) {
  lookUp(file);
  record(AudioCallKind::PreloadEffect, file);
}

void RecordingAudioPlayer::playEffect(const std::string& file) {
  lookUp(file);
  record(AudioCallKind::PlayEffect, file);
}

void RecordingAudioPlayer::stopAllEffects() { record(AudioCallKind::StopAllEffects); }

void RecordingAudioPlayer::applyMusicVolume(float volume) { record(AudioCallKind::SetMusicVolume, {}, false, volume); }

void RecordingAudioPlayer::applyEffectsVolume(float volume) {
  record(AudioCallKind::SetEffectsVolume, {}, false, volume);
}

// Copies the entries in call order, so the result outlives a clearCalls.
std::vector<AudioCall> RecordingAudioPlayer::callsOf(AudioCallKind kind) const {
  std::vector<AudioCall> matching;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(matching),
               [kind](const AudioCall& call) { return call.kind == kind; });
  return matching;
}

}  // namespace engine
