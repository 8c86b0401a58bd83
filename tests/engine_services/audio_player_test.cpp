// The audio backends: volumes and the recording player; the SDL_mixer
// player on SDL's dummy driver (state) and disk driver (the samples that
// reach the device); the silent fallback when no driver works.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <limits>

#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "engine/services/open_audio_player.hpp"
#include "engine/services/recording_audio_player.hpp"
#include "engine/services/sdl_mixer_audio_player.hpp"
#include "engine/services/silent_audio_player.hpp"
#include "tests/support/temporary_folder.hpp"
#include "tests/engine_services/tone_mp3.hpp"

namespace engine {
namespace {

using namespace gem::testing;

// ---- Volumes and the recording player ----------------------------------------------

TEST(AudioVolumes, AreClampedToZeroToOne) {
  // NaN compares unequal to everything, itself included, so a clamp built on plain comparisons
  // could let it through. The last pair shows that a small value inside the range is kept as
  // given, not rounded to a step.
  const float notANumber = std::numeric_limits<float>::quiet_NaN();
  const std::pair<float, float> cases[] = {{0.05f, 0.05f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {notANumber, 0.0f}, {0.001f, 0.001f}};
  for (const auto& [given, kept] : cases) {
    // A fresh player for each pair, so no volume carries over from the pair before.
    SilentAudioPlayer player;
    player.setMusicVolume(given);
    player.setEffectsVolume(given);
    EXPECT_EQ(player.musicVolume(), kept) << given;
    EXPECT_EQ(player.effectsVolume(), kept) << given;
  }
}

TEST(RecordingAudioPlayer, KeepsEveryCallWithTheVolumesInForce) {
  RecordingAudioPlayer audio;
  audio.playMusic("MainBgSound.mp3", true);
  audio.setMusicVolume(0.05f);
  audio.setEffectsVolume(0.001f);
  audio.preloadEffect("SFX_1.mp3");
  audio.playEffect("SFX_1.mp3");
  audio.stopAllEffects();
  audio.setMusicVolume(3.0f);
  audio.stopMusic();

  using K = AudioCallKind;
  // Each row holds the kind, the name, the loop flag, the volume given, then the music and effects
  // volumes after the call. So setting 0.05 already shows 0.05 as the music volume in its own row,
  // and the later 3.0 is recorded as 1.0 in both places. Calls that take no volume record 0.0 as
  // the given one.
  const std::vector<AudioCall> expected{
      {K::PlayMusic, "MainBgSound.mp3", true, 0.0f, 1.0f, 1.0f},  {K::SetMusicVolume, "", false, 0.05f, 0.05f, 1.0f},
      {K::SetEffectsVolume, "", false, 0.001f, 0.05f, 0.001f},     {K::PreloadEffect, "SFX_1.mp3", false, 0.0f, 0.05f, 0.001f},
      {K::PlayEffect, "SFX_1.mp3", false, 0.0f, 0.05f, 0.001f},    {K::StopAllEffects, "", false, 0.0f, 0.05f, 0.001f},
      {K::SetMusicVolume, "", false, 1.0f, 1.0f, 0.001f},         {K::StopMusic, "", false, 0.0f, 1.0f, 0.001f}};
  EXPECT_EQ(audio.calls(), expected);
  EXPECT_EQ(audio.callsOf(K::PlayEffect).size(), 1u);
  // Stopping the music clears the name of the current track, while the recorded calls keep it.
  EXPECT_EQ(audio.music(), "");
  EXPECT_EQ(::testing::PrintToString(audio.calls().front()), "playMusic(\"MainBgSound.mp3\", loop) music 1 effects 1");
}

// The player built with a file system looks names up but does not decode them, so plain text can
// stand in for a sound. Four requests for the missing name, over two rounds and through two
// methods, give one line between them, and all six calls are still recorded.
TEST(RecordingAudioPlayer, WithTheFileSystemAMissingSoundGetsOneLogLineAndIsStillRecorded) {
  TemporaryFolder folder;
  writeText(folder / "Present.mp3", "recorded, never decoded");
  const FileSystem files({folder.path()}, folder / "data");
  RecordingAudioPlayer audio(files);
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    audio.playMusic("Missing.mp3", true);
    audio.preloadEffect("Missing.mp3");
    audio.playEffect("Present.mp3");
  }
  EXPECT_EQ(log.lines(), std::vector<std::string>{"audio: cannot play 'Missing.mp3': not found in the resource folders"});
  EXPECT_EQ(audio.calls().size(), 6u);
}

// ---- The SDL_mixer player ---------------------------------------------------------

class SdlMixerAudioTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs against a tone that
  // was not written.
  void SetUp() override {
    ASSERT_TRUE(writeToneMp3(folder / "Tone.mp3", 0.3, 440.0));
    ASSERT_TRUE(writeToneMp3(folder / "Music.mp3", 2.0, 220.0));
  }
  // Later tests in this process get the quiet driver of the test main again.
  void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  // SDL reads the driver's name from the environment when its audio is opened, so the variable has
  // to be set before the player is. The result is null when the player did not open, and callers
  // check for that.
  std::unique_ptr<SdlMixerAudioPlayer> openWithDriver(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    return SdlMixerAudioPlayer::open(files);
  }

  // The disk driver writes what the device would play into a file; a tone at
  // full volume leaves samples there, the same tone at volume 0 leaves silence.
  bool deviceOutputHasSound(float effectsVolume) {
    // The disk driver takes its file name and its delay from the environment when the device
    // opens, so both are set before the player exists. A delay of 0 keeps it from pausing between
    // the buffers it writes.
    const auto output = folder / "device.raw";
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    {
      // The inner scope destroys the player before the file is read, so the samples are not
      // examined while a device may still be writing them.
      auto audio = openWithDriver("disk");
      // ASSERT_NE cannot be used here: it returns without a value, and this function returns bool.
      if (audio == nullptr) ADD_FAILURE() << "the disk driver did not open";
      if (audio == nullptr) return false;
      audio->setEffectsVolume(effectsVolume);
      audio->playEffect("Tone.mp3");
      // Waits for the tone to end by itself in steps of 10 ms, and gives up after about 3000 ms so
      // that an effect that never ends cannot hang the test.
      for (int waited = 0; audio->effectsPlaying() > 0 && waited < 3000; waited += 10) SDL_Delay(10);
    }
    const std::string bytes = readText(output);
    // An empty file holds no nonzero byte either and would pass for silence, so the output must
    // first be shown to have a real length.
    EXPECT_GT(bytes.size(), 10'000u);
    return bytes.find_first_not_of('\0') != std::string::npos;
  }

  // Declared before the file system, whose initializer uses its path; members are built in the
  // order of declaration.
  TemporaryFolder folder;
  FileSystem files{{folder.path()}, folder / "writable"};
};

TEST_F(SdlMixerAudioTest, PlaysAnMp3TrackAndEffects) {
  auto audio = openWithDriver("dummy");
  ASSERT_NE(audio, nullptr);
  audio->playMusic("Music.mp3", true);
  EXPECT_TRUE(audio->isMusicPlaying());
  audio->preloadEffect("Tone.mp3");
  audio->playEffect("Tone.mp3");
  audio->playEffect("Tone.mp3");
  // The same sound played twice counts as two: the second play overlaps the first instead of
  // restarting it.
  EXPECT_EQ(audio->effectsPlaying(), 2);
  audio->stopAllEffects();
  EXPECT_EQ(audio->effectsPlaying(), 0);
  // Music and effects stop independently of each other.
  EXPECT_TRUE(audio->isMusicPlaying());
  audio->stopMusic();
  EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(SdlMixerAudioTest, VolumesReachTheMixer) {
  auto audio = openWithDriver("dummy");
  ASSERT_NE(audio, nullptr);
  audio->setMusicVolume(0.5f);
  audio->setEffectsVolume(0.02f);
  // A volume of -1 asks SDL_mixer for the current value without changing it. Its scale ends at
  // 128, so 0.5 gives 64, and 0.02 gives 2.56, which must be rounded to 3 and not cut to 2.
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  EXPECT_EQ(Mix_Volume(0, -1), 3);
  audio->setEffectsVolume(1.0f);
  // Channel 15 lies beyond the eight channels SDL_mixer starts with, so this also shows that the
  // player asked for more and that the volume reaches the high ones.
  EXPECT_EQ(Mix_Volume(15, -1), MIX_MAX_VOLUME);
}

TEST_F(SdlMixerAudioTest, MissingOrUndecodableSoundsGiveOneLogLineEachAndNoCrash) {
  writeText(folder / "Broken.mp3", "not an mp3 at all");
  auto audio = openWithDriver("dummy");
  ASSERT_NE(audio, nullptr);
  // Started before the capture, so there is a track that the failed request below could wrongly
  // stop.
  audio->playMusic("Music.mp3", true);
  LogCapture log;
  audio->playMusic("MissingTrack.mp3", true);
  EXPECT_TRUE(audio->isMusicPlaying());  // the old track plays on
  for (int i = 0; i < 3; ++i) {
    audio->playEffect("SFX_404.mp3");
    audio->playEffect("Broken.mp3");
  }
  audio->preloadEffect("SFX_404.mp3");
  EXPECT_EQ(audio->effectsPlaying(), 0);
  // Eight requests fail here: one for music, six for effects and one preload. They name three
  // different files, and each file is reported once.
  EXPECT_EQ(log.lines().size(), 3u) << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(log.contains("'MissingTrack.mp3'"));
  EXPECT_TRUE(log.contains("'SFX_404.mp3': not found"));
  EXPECT_TRUE(log.contains("'Broken.mp3'"));
}

TEST_F(SdlMixerAudioTest, TheDecodedToneReachesTheDeviceAtItsVolume) {
  EXPECT_TRUE(deviceOutputHasSound(1.0f));
  // At volume 0 the tone is still played and the device still writes, but every byte is zero.
  EXPECT_FALSE(deviceOutputHasSound(0.0f));
}

TEST_F(SdlMixerAudioTest, WithoutAnAudioDeviceTheGameRunsSilent) {
  // SDL knows no driver of this name, so opening the device fails and the fallback has to step in.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  auto audio = openAudioPlayer(files);
  ASSERT_NE(audio, nullptr);
  EXPECT_NE(dynamic_cast<SilentAudioPlayer*>(audio.get()), nullptr);
  EXPECT_TRUE(log.contains("running without sound"));
  // The silent player accepts the same calls as the real one and still remembers its volume, so
  // callers need no special case.
  audio->playMusic("Music.mp3", true);
  audio->setMusicVolume(0.02f);
  audio->playEffect("Tone.mp3");
  EXPECT_EQ(audio->musicVolume(), 0.02f);
}

TEST_F(SdlMixerAudioTest, WithADeviceTheRealPlayerIsChosen) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = openAudioPlayer(files);
  // The cast gives null for a null pointer as well as for another kind of player, so one check
  // covers both.
  EXPECT_NE(dynamic_cast<SdlMixerAudioPlayer*>(audio.get()), nullptr);
}

}  // namespace
}  // namespace engine
