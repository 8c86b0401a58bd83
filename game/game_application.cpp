// Sections: start-up steps; the application object; the application-init hook.
#include "game/game_application.hpp"

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/log.hpp"
#include "engine/services/settings_store.hpp"
#include "shell/scene_links.hpp"
#include "shell/first_run_defaults.hpp"
#include "game/first_scene.hpp"
#include "shell/game_state.hpp"
#include "game/game_scenes.hpp"
#include "game/window_refit.hpp"
#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"
#include "shell/store_notice.hpp"
#include "shell/stored_keys.hpp"

namespace gem {
namespace {

// ---- Start-up steps ---------------------------------------------------------

constexpr float kStartMusicVolume = 0.05f;
constexpr float kEffectsVolumeOn = 1.0f;
// Effects stay audible in principle when sound is off: it is a volume, not a stop.
constexpr float kEffectsVolumeOff = 0.001f;

// The music starts even when it is switched off, at volume 0, so switching
// it on later only changes the volume.
void Start_Audio(const engine::Context& ctx) {
  const std::string music(resources::MainBgSound);
  ctx.audio.playMusic(music, true);
  ctx.audio.setMusicVolume(ctx.store.getBool(keys::MusicOn) ? kStartMusicVolume : 0.0f);
  ctx.audio.setEffectsVolume(ctx.store.getBool(keys::SoundOn) ? kEffectsVolumeOn : kEffectsVolumeOff);
  ctx.audio.playMusic(music, true);
}

void Preload_Placement_Sounds(const engine::Context& ctx) {
  for (int n = 1; n <= resources::kPlacementSoundCount; ++n) {
    ctx.audio.preloadEffect(resources::formatName(resources::SFX_Pattern, n));
  }
}

// The window size before the design size applies is the screen in pixels.
void Fit_Design_Area(engine::Director& director) {
  director.setFrameInterval(kFrameInterval);
  const engine::Size device = director.windowSize();
  director.setDesignSize(kDesignSize);
  Apply_Screen_Fit(device);
}

std::unique_ptr<GameApplication>& Kept_Application() {
  static std::unique_ptr<GameApplication> application;
  return application;
}

}  // namespace

// ---- The application object ---------------------------------------------------

GameApplication::GameApplication(engine::Platform& platform, const engine::ApplicationSettings& settings)
    : engine::Application(platform, settings) {}

GameApplication::~GameApplication() { Stop_Watching_Store_Saving(context()); }

bool GameApplication::applicationDidFinishLaunching() {
  const engine::Context& ctx = context();
  Fit_Design_Area(ctx.director);
  Watch_Store_Saving(ctx);
  Write_First_Run_Defaults(ctx.store);
  Start_Audio(ctx);
  Preload_Placement_Sounds(ctx);
  Link_Game_Scenes();
  runFirstScene();
  return true;
}

// A design asked for at start opens at once; should it not open, the usual
// first scene runs.
void GameApplication::runFirstScene() {
  const engine::Context& ctx = context();
  if (startLevel_ > 0) {
    Selected_Level = startLevel_;
    _Diamond_Level = startLevel_;
    Open_Necklace_Scene(ctx, 0.0);
  }
  if (ctx.director.runningScene() == nullptr) {
    ctx.director.runWithScene(Create_First_Scene(ctx));
  }
}

bool GameApplication::Fit_Window_Again() { return Refit_Window(context()); }

void GameApplication::applicationDidEnterBackground() { context().director.pause(); }

void GameApplication::applicationWillEnterForeground() { context().director.resume(); }

// ---- The application-init hook --------------------------------------------------

GameApplication& Application_Init(engine::Platform& platform, const engine::ApplicationSettings& settings) {
  engine::log("Gem Atelier: application init");
  auto application = std::make_unique<GameApplication>(platform, settings);
  Kept_Application().swap(application);  // the previous one goes when `application` does
  return *Kept_Application();
}

GameApplication* Current_Application() { return Kept_Application().get(); }

void Release_Application() { Kept_Application().reset(); }

}  // namespace gem
