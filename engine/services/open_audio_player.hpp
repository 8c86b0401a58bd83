#pragma once
// Picks the audio backend: SDL_mixer when an audio device opens, otherwise
// the silent player (with a log line), so a machine without sound still
// runs the game.

#include <memory>

#include "engine/services/audio_player.hpp"
#include "engine/services/file_system.hpp"

namespace engine {

// `files` must outlive the player.
std::unique_ptr<AudioPlayer> openAudioPlayer(const FileSystem& files);

}  // namespace engine
