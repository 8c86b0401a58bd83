// Choosing a level on the level screen: which taps count, the press
// animation with its burst (the design's files are fetched meanwhile), and
// the hand-over to the decoration scene.

#include <optional>

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/event_dispatcher.hpp"
#include "engine/platform/platform.hpp"
#include "engine/core/sprite.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/log.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "shell/scene_links.hpp"
#include "necklace/design_replay.hpp"
#include "necklace/level_screen.hpp"
#include "necklace/screen_files.hpp"
#include "shell/action_lock.hpp"
#include "shell/game_state.hpp"
#include "shell/host_bridge.hpp"
#include "shell/resource_names.hpp"

namespace gem {
namespace {

constexpr float kPressedScale = kLevelBoxScale - 0.1f;
constexpr double kPressStepSeconds = 0.1;
constexpr double kWaitBeforeSceneSeconds = 1.0;
// Long enough to cover the hand-over: no second choice meanwhile.
constexpr double kChoiceLockSeconds = 5.0;
constexpr double kFadeAfterAdSeconds = 0.0;
constexpr double kFadeOfflineSeconds = 1.0;

}  // namespace

void LevelScreen::Level_ThumbClick(engine::Button& sender, engine::TouchEventType type) {
  if (ignoresTap(sender, type)) return;
  Common_Method(sender.tag());
}

void LevelScreen::Replay_Click(engine::Button& sender, engine::TouchEventType type) {
  if (ignoresTap(sender, type)) return;
  context_.audio.playEffect(std::string(resources::Button_Press));
  lockFor(*levelBackground_, kChoiceLockSeconds);
  Open_Design_Replay(context_, sender.tag());
}

bool LevelScreen::ignoresTap(const engine::Button& sender, engine::TouchEventType type) const {
  return PopupOpen || sender.hasRunningActions() || isLocked(*levelBackground_) ||
         type != engine::TouchEventType::Ended;
}

void LevelScreen::Common_Method(int level) {
  if (level < 1 || level > kLevelCount) return;
  engine::Button* box = levelBoxes_[level].box;
  Selected_Level = level;
  _Diamond_Level = level;
  Click_LVL = order_.slotOfLevel[level];
  // Where files come over a line, the design's start coming now, while the
  // box plays its press and the pause after it, instead of when the scene
  // is asked for.
  context_.platform.prefetchResources(Design_Files(level));
  context_.audio.playEffect(std::string(resources::Button_Press));
  selectBurst_->setPosition(box->position());
  selectBurst_->resetSystem();
  box->runAction(engine::sequence(engine::scaleTo(kPressStepSeconds, kPressedScale),
                                  engine::scaleTo(kPressStepSeconds, kLevelBoxScale),
                                  engine::delay(kWaitBeforeSceneSeconds), engine::call([this] { Replace_Scene(); })));
  lockFor(*levelBackground_, kChoiceLockSeconds);
}

void LevelScreen::Replace_Scene() {
  context_.director.eventDispatcher().setEnabled(false);
  const bool connected = BridgeClass::Is_Connected_To_Internet().value_or(false);
  engine::logf("is connected: %d", connected ? 1 : 0);
  if (connected) BridgeClass::Show_Admob_FullAd();
  Open_Necklace_Scene(context_, connected ? kFadeAfterAdSeconds : kFadeOfflineSeconds);
}

}  // namespace gem
