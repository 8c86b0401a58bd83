#pragma once
// A game stage for benchmarks, built like the program's headless run: the
// headless platform at 640 x 1136, a director with the game's design size,
// the generated resources, a fresh writable folder (removed at the end), a
// recording audio player, the settings store and a test host as the active
// bridge. Header-only so that every benchmark source stays one executable.

#include <filesystem>

#include "bench/support/bench_folder.hpp"
#include "engine/app/context.hpp"
#include "engine/core/director.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/platform/texture_cache.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/recording_audio_player.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/font_cache.hpp"
#include "host/bridge.hpp"
#include "host/test_host.hpp"

namespace gem::bench {

class GameStage {
 public:
  explicit GameStage(const std::filesystem::path& writable)
      : platform_(),
        director_(platform_),
        files_({GEM_BENCH_RESOURCE_DIR}, writable),
        textures_(platform_.renderer(), [this](std::string_view name) { return files_.resolve(name); }),
        store_(files_.writablePath(engine::SettingsStore::defaultFileName)),
        context_{platform_, director_, files_, textures_, fonts_, audio_, store_} {
    director_.setDesignSize({640, 1136});
    host::setActiveBridge(&host_);
  }
  ~GameStage() { host::setActiveBridge(nullptr); }
  GameStage(const GameStage&) = delete;
  GameStage& operator=(const GameStage&) = delete;

  const engine::Context& context() const { return context_; }
  engine::HeadlessPlatform& platform() { return platform_; }
  engine::Director& director() { return director_; }
  engine::TextureCache& textures() { return textures_; }
  engine::SettingsStore& store() { return store_; }

 private:
  engine::HeadlessPlatform platform_;
  engine::Director director_;
  engine::FileSystem files_;
  engine::TextureCache textures_;
  engine::FontCache fonts_;
  engine::RecordingAudioPlayer audio_;
  engine::SettingsStore store_;
  host::TestHost host_;
  engine::Context context_;
};

}  // namespace gem::bench
