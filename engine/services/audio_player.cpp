/*
 * Clamps and stores each volume before handing it to the backend's apply method, so the getters
 * already return the new value during that call.
 */
#include "engine/services/audio_player.hpp"

#include <algorithm>

namespace engine {
namespace {

// NaN fails the comparison and becomes 0; 1.5 becomes 1.
float clampVolume(float volume) { return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f; }

}  // namespace

void AudioPlayer::setMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  applyMusicVolume(musicVolume_);
}

void AudioPlayer::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  applyEffectsVolume(effectsVolume_);
}

}  // namespace engine
