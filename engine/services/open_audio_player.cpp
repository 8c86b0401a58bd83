/*
 * Tries SdlMixerAudioPlayer first and builds the silent player only when that yields nothing, so
 * callers need no null check on the result.
 */
#include "engine/services/open_audio_player.hpp"

#include "engine/services/log.hpp"
#include "engine/services/sdl_mixer_audio_player.hpp"
#include "engine/services/silent_audio_player.hpp"

namespace engine {

std::unique_ptr<AudioPlayer> openAudioPlayer(const FileSystem& files) {
  if (auto player = SdlMixerAudioPlayer::open(files)) return player;
  log("audio: running without sound");
  return std::make_unique<SilentAudioPlayer>();
}

}  // namespace engine
