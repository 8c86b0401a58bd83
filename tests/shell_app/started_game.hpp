#pragma once
// A GameApplication over a headless screen of a chosen size, with a
// writable folder of its own (kept when given, so a second start can follow
// the first) and a recording audio player.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/platform/headless_platform.hpp"
#include "engine/services/recording_audio_player.hpp"
#include "shell/game_application.hpp"
#include "tests/support/test_environment.hpp"

namespace gem::testing {

class TemporaryFolder {
 public:
  TemporaryFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("gem-shell-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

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
