#pragma once
// Serves:   a machine where SDL_mixer opens no audio device.
// Limits:   plays nothing and keeps no calls.
// Switches: none; openAudioPlayer chooses it.
//
// The audio player used when the machine has no audio device: it keeps the
// volumes and plays nothing, so the game runs on unchanged.

#include "engine/services/audio_player.hpp"

namespace engine {

class SilentAudioPlayer final : public AudioPlayer {
 public:
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void preloadEffect(const std::string&) override {}
  void playEffect(const std::string&) override {}
  void stopAllEffects() override {}

 protected:
  void applyMusicVolume(float) override {}
  void applyEffectsVolume(float) override {}
};

}  // namespace engine
