#pragma once
// The audio player the game talks to: one background track, sound effects
// with preload, a music volume and an effects volume (0 to 1), and stopping
// every effect at once. Sounds are named by resource file name.
//
// Backends: SdlMixerAudioPlayer (the real one, plays MP3),
// RecordingAudioPlayer (tests) and SilentAudioPlayer (no audio device).
// openAudioPlayer picks between the real and the silent one.

#include <string>

namespace engine {

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  // Starts the background track. Asking for the track that is already
  // playing keeps it playing (no restart); another track replaces it.
  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  // Loads an effect ahead of its first play.
  virtual void preloadEffect(const std::string& file) = 0;
  virtual void playEffect(const std::string& file) = 0;
  virtual void stopAllEffects() = 0;

  // Volumes are clamped to 0..1 (anything that is not a number counts as 0).
  void setMusicVolume(float volume);
  void setEffectsVolume(float volume);
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }

 protected:
  // Called with the clamped volume after it changed.
  virtual void applyMusicVolume(float volume) = 0;
  virtual void applyEffectsVolume(float volume) = 0;

 private:
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
