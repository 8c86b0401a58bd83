#pragma once
// Serves:   the game on the desktop and the phone, when an audio device
//           opens (openAudioPlayer).
// Limits:   one background track, 16 effect channels; MP3 only where
//           SDL_mixer was built with it.
// Switches: SDL_AUDIODRIVER picks SDL's audio driver (the test suites set
//           "dummy").
//
// The real audio player over SDL_mixer: MP3 (and whatever else SDL_mixer
// decodes) found through the resource search path. A sound that is missing
// or cannot be decoded gives one log line per name and is then skipped.

#include <memory>

#include "engine/services/audio_player.hpp"
#include "engine/services/file_system.hpp"

namespace engine {

class SdlMixerAudioPlayer final : public AudioPlayer {
 public:
  // nullptr (with a log line) when no audio device can be opened. `files`
  // must outlive the player.
  static std::unique_ptr<SdlMixerAudioPlayer> open(const FileSystem& files);
  ~SdlMixerAudioPlayer() override;

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void preloadEffect(const std::string& file) override;
  void playEffect(const std::string& file) override;
  void stopAllEffects() override;

  bool isMusicPlaying() const;
  int effectsPlaying() const;

 protected:
  void applyMusicVolume(float volume) override;
  void applyEffectsVolume(float volume) override;

 private:
  struct Sounds;
  explicit SdlMixerAudioPlayer(std::unique_ptr<Sounds> sounds);

  std::unique_ptr<Sounds> sounds_;
};

}  // namespace engine
