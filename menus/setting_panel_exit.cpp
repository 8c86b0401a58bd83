// Leaving the scene: the Back key, the exit popup's Yes and No, and where
// Yes leads (a level -> the level screen, the level screen -> the main
// menu, the main menu -> out of the application).
//
// A 2 s delay on keyDelayNode blocks the Back key after a key, a Yes or a
// No; the level-complete popup blocks it for good.

#include "engine/app/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/sprite.hpp"
#include "engine/services/log.hpp"
#include "menus/scene_links.hpp"
#include "menus/setting_panel.hpp"
#include "shell/game_state.hpp"

namespace gem {

namespace {

constexpr double kKeyBlockSeconds = 2.0;

}  // namespace

void Setting_Panel::blockKeys() { keyDelayNode_->runAction(engine::delay(kKeyBlockSeconds)); }

void Setting_Panel::onKey(engine::KeyCode key) {
  engine::logf("Key with keycode %d released", static_cast<int>(key));
  if (keyDelayNode_->hasRunningActions() || completeOpen_ == 1) return;
  blockKeys();
  if (key != engine::KeyCode::Back || settingOpen_ == 1) return;
  if (exitOpen_ == 1) {
    Close_Exit_Popup();
  } else {
    Open_Exit_Popup();
  }
}

void Setting_Panel::Replace_Sceen() {
  Promova::removePromovaRewardListener();
  if (Selected_Level == 0) {
    Open_Main_Menu(context_, 1.0);
  } else if (Selected_Level == -1) {
    context_.director.end();
  } else {
    Selected_Level = 0;
    Open_Level_Screen(context_, 0.5);
  }
}

}  // namespace gem
