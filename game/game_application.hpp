#pragma once
// The one application object of the process. Start-up fits the 640 x 1136
// design area to the screen, has the player told whenever progress cannot
// be saved (store_notice.hpp), writes the first-run defaults, starts the
// background music with the stored switches, preloads the placement chimes
// and runs the first scene. Going to the background stops the frame loop
// (no frames, actions or timers; the music keeps playing); coming back
// restarts it. It keeps no state of its own: what it computes goes into the
// globals of game_state.hpp.

#include <functional>
#include <memory>

#include "engine/app/application.hpp"

namespace gem {

inline constexpr const char* kProductTitle = "Gem Atelier";
inline constexpr double kFrameInterval = 1.0 / 60.0;

class GameApplication : public engine::Application {
 public:
  GameApplication(engine::Platform& platform, const engine::ApplicationSettings& settings);
  ~GameApplication() override;

  // Start-up then opens necklace design `level` as the first scene instead
  // of the usual first scene (the desktop's --open-level). Set before run().
  void Open_Level_At_Start(int level) { startLevel_ = level; }

  // Fits the game to a window whose size changed (window_refit.hpp).
  bool Fit_Window_Again();

 protected:
  // Never fails from the game's side.
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  void runFirstScene();

  int startLevel_ = 0;  // 0: the usual first scene
};

// The application-init hook: writes one debug log line, makes a new
// GameApplication and keeps it as the process's application; the one kept
// before, if any, is destroyed then. The platform must outlive it (see
// Release_Application).
GameApplication& Application_Init(engine::Platform& platform, const engine::ApplicationSettings& settings);
// The application Application_Init made, or null.
GameApplication* Current_Application();
// Destroys the kept application, before its platform goes away.
void Release_Application();

}  // namespace gem
