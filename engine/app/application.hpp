#pragma once
// The application object: builds every engine service over a platform,
// hands the game its context and runs the frame loop.
//
// A game derives from Application and fills in the three lifecycle hooks:
// start-up once the services exist, and entering the background and the
// foreground (minimise and restore on the desktop).

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/font_cache.hpp"

namespace engine {

enum class AudioOutput {
  Device,     // SDL_mixer, or silence when no audio device opens
  Recording,  // every call kept (headless runs and tests)
};

struct ApplicationSettings {
  std::vector<std::filesystem::path> resourceFolders;
  // Empty: SDL's per-user preference folder.
  std::filesystem::path writableDirectory;
  AudioOutput audio = AudioOutput::Device;
  // When set, receives the player of `audio` and returns the one the game
  // gets: a wrapper that records every call on its way through.
  std::function<std::unique_ptr<AudioPlayer>(std::unique_ptr<AudioPlayer>)> wrapAudio{};
};

class Application {
 public:
  Application(Platform& platform, const ApplicationSettings& settings);
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const Context& context() const { return context_; }

  // Start-up, then frames until the director ends. Returns the exit code:
  // 0, or 1 when start-up failed.
  int run();
  // Start-up alone, for a caller that steps the frames itself (QA scripts
  // run one director frame at a time). False when start-up failed.
  bool launch() { return applicationDidFinishLaunching(); }

 protected:
  // Called once before the first frame; false stops the run.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

 private:
  Director director_;
  FileSystem files_;
  TextureCache textures_;
  FontCache fonts_;
  std::unique_ptr<AudioPlayer> audio_;
  SettingsStore store_;
  Context context_;
};

}  // namespace engine
