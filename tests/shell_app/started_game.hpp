#pragma once
// A GameApplication over a headless screen of a chosen size, in a given
// writable folder (a second game on the same folder is the next start of
// the program), with a recording audio player.

#include <filesystem>

#include "engine/platform/headless_platform.hpp"
#include "engine/services/recording_audio_player.hpp"
#include "game/game_application.hpp"
#include "tests/support/temporary_folder.hpp"
#include "tests/support/test_environment.hpp"

namespace gem::testing {

class StartedGame {
 public:
  StartedGame(int width, int height, const std::filesystem::path& data)
      : platform_(width, height),
        application_(platform_, {{resourceDir()}, data, engine::AudioOutput::Recording}) {}

  bool launch() { return application_.launch(); }
  const engine::Context& context() const { return application_.context(); }
  engine::HeadlessPlatform& platform() { return platform_; }
  engine::RecordingAudioPlayer& audio() { return dynamic_cast<engine::RecordingAudioPlayer&>(context().audio); }

 private:
  engine::HeadlessPlatform platform_;
  GameApplication application_;
};

}  // namespace gem::testing
