#pragma once
// Serves:   the test suites and the desktop's --headless runs.
// Limits:   plays nothing; what it keeps grows with every call.
// Switches: made with or without the file system (with it, missing sounds
//           are logged as a device's player logs them).
//
// An audio player for tests and headless runs: plays nothing and keeps
// every call with its arguments and the two volumes in force after it.
// Made with the file system, it also looks up each sound the first time it
// is asked to play it, so a missing one gets the log line a real device's
// player gives.

#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/services/audio_player.hpp"
#include "engine/services/sound_lookup.hpp"

namespace engine {

enum class AudioCallKind { PlayMusic, StopMusic, SetMusicVolume, SetEffectsVolume, PreloadEffect, PlayEffect, StopAllEffects };

struct AudioCall {
  AudioCallKind kind = AudioCallKind::PlayMusic;
  std::string file;      // PlayMusic, PreloadEffect, PlayEffect
  bool loop = false;     // PlayMusic
  float volume = 0.0f;   // SetMusicVolume, SetEffectsVolume: the volume set (after clamping)
  float musicVolume = 0.0f;    // in force after the call
  float effectsVolume = 0.0f;  // in force after the call
  friend bool operator==(const AudioCall&, const AudioCall&) = default;
};

std::ostream& operator<<(std::ostream& out, AudioCallKind kind);
std::ostream& operator<<(std::ostream& out, const AudioCall& call);

class RecordingAudioPlayer final : public AudioPlayer {
 public:
  RecordingAudioPlayer() = default;
  // `files` must outlive the player.
  explicit RecordingAudioPlayer(const FileSystem& files) : lookup_(std::make_unique<SoundLookup>(files)) {}

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void preloadEffect(const std::string& file) override;
  void playEffect(const std::string& file) override;
  void stopAllEffects() override;

  const std::vector<AudioCall>& calls() const { return calls_; }
  std::vector<AudioCall> callsOf(AudioCallKind kind) const;
  void clearCalls() { calls_.clear(); }
  // The background track that would be playing now; empty when none.
  const std::string& music() const { return music_; }

 protected:
  void applyMusicVolume(float volume) override;
  void applyEffectsVolume(float volume) override;

 private:
  void record(AudioCallKind kind, std::string file = {}, bool loop = false, float volume = 0.0f);
  void lookUp(const std::string& file);

  std::unique_ptr<SoundLookup> lookup_;       // null: sounds are not looked up
  std::set<std::string, std::less<>> found_;  // sounds whose files were found
  std::vector<AudioCall> calls_;
  std::string music_;
};

}  // namespace engine
