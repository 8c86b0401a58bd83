/*
 * Plays one music track and overlapping effects through SDL_mixer. open brings the audio system up
 * step by step and hands over a player whose destructor takes it down again. Sounds owns what was
 * loaded: effects stay cached by name until the player goes, while a new track replaces the old
 * one. Load failures are reported through the same lookup that finds the files.
 */
#include "engine/services/sdl_mixer_audio_player.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>

#include "engine/services/log.hpp"
#include "engine/services/sound_lookup.hpp"

namespace engine {
namespace {

constexpr int kEffectChannels = 16;

// Scales 0..1 to SDL_mixer's 0..128, rounding to the nearest step: 0.7 gives 89.6 and so 90, where
// a plain cast would give 89. SDL_mixer takes a negative volume as a query and sets nothing.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

struct SdlMixerAudioPlayer::Sounds {
  struct MusicFree {
    void operator()(Mix_Music* loop) const { Mix_FreeMusic(loop); }
  };
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };

  explicit Sounds(const FileSystem& files) : lookup(files) {}

  std::unique_ptr<Mix_Music, MusicFree> music;
  std::string musicFile;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>, std::less<>> effects;
  SoundLookup lookup;

  Mix_Chunk* effect(const std::string& name) {
    if (const auto loaded = effects.find(name); loaded != effects.end()) return loaded->second.get();
    // A name already reported is not tried again, so a bad file costs one attempt.
    if (lookup.wasReported(name)) return nullptr;
    const auto file = lookup.locate(name);
    if (!file) return nullptr;
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk(Mix_LoadWAV(file->c_str()));
    if (!chunk) {
      lookup.report(name, Mix_GetError());
      return nullptr;
    }
    return effects.emplace(name, std::move(chunk)).first->second.get();
  }
};

std::unique_ptr<SdlMixerAudioPlayer> SdlMixerAudioPlayer::open(const FileSystem& files) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logf("audio: no audio system (%s)", SDL_GetError());
    return nullptr;
  }
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) logf("audio: MP3 decoding is unavailable (%s)", Mix_GetError());
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logf("audio: cannot open an audio device (%s)", Mix_GetError());
    // Undone by hand, since no player exists yet whose destructor would do it.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kEffectChannels);
  std::unique_ptr<SdlMixerAudioPlayer> player(new SdlMixerAudioPlayer(std::make_unique<Sounds>(files)));
  // Brings the mixer to the volumes the base class holds. The channels must be allocated before
  // this: Mix_Volume with -1 reaches only those that exist.
  player->applyMusicVolume(player->musicVolume());
  player->applyEffectsVolume(player->effectsVolume());
  return player;
}

SdlMixerAudioPlayer::SdlMixerAudioPlayer(std::unique_ptr<Sounds> sounds) : sounds_(std::move(sounds)) {}

SdlMixerAudioPlayer::~SdlMixerAudioPlayer() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // Music and chunks must be freed while the mixer is still open, hence before Mix_CloseAudio.
  sounds_.reset();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioPlayer::playMusic(const std::string& file, bool loop) {
  if (file == sounds_->musicFile && isMusicPlaying()) return;
  const auto path = sounds_->lookup.locate(file);
  if (!path) return;
  std::unique_ptr<Mix_Music, Sounds::MusicFree> music(Mix_LoadMUS(path->c_str()));
  if (!music) {
    sounds_->lookup.report(file, Mix_GetError());
    return;
  }
  // Reached only once the new track has loaded, so a missing or undecodable one leaves the old
  // track playing. The halt comes before the assignment that frees the old music.
  Mix_HaltMusic();
  sounds_->music = std::move(music);
  sounds_->musicFile = file;
  // Music counts plays (1 is once, -1 endless), whereas Mix_PlayChannel counts repeats, so 0 there
  // is once.
  if (Mix_PlayMusic(sounds_->music.get(), loop ? -1 : 1) != 0) sounds_->lookup.report(file, Mix_GetError());
}

void SdlMixerAudioPlayer::stopMusic() {
  Mix_HaltMusic();
  sounds_->music.reset();
  sounds_->musicFile.clear();
}

void SdlMixerAudioPlayer::preloadEffect(const std::string& file) { sounds_->effect(file); }

void SdlMixerAudioPlayer::playEffect(const std::string& file) {
  Mix_Chunk* chunk = sounds_->effect(file);
  // All channels busy is not worth a log line: the effect is simply dropped.
  if (chunk != nullptr) Mix_PlayChannel(-1, chunk, 0);
}

void SdlMixerAudioPlayer::stopAllEffects() { Mix_HaltChannel(-1); }

bool SdlMixerAudioPlayer::isMusicPlaying() const { return Mix_PlayingMusic() != 0; }

int SdlMixerAudioPlayer::effectsPlaying() const { return Mix_Playing(-1); }

void SdlMixerAudioPlayer::applyMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

void SdlMixerAudioPlayer::applyEffectsVolume(float volume) { Mix_Volume(-1, mixerVolume(volume)); }

}  // namespace engine
