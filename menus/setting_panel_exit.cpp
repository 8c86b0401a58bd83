// Leaving the scene: the Back key, the exit popup's Yes and No, and where
// Yes leads (a level -> the level screen, the level screen -> the main
// menu, the main menu -> out of the application).
//
// A 2 s lock on keyDelayNode (shell/action_lock.hpp) blocks the Back key
// after a key, a Yes or a No; the level-complete popup blocks it for good.

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/sprite.hpp"
#include "engine/services/log.hpp"
#include "engine/widgets/menu.hpp"
#include "shell/scene_links.hpp"
#include "menus/setting_panel.hpp"
#include "shell/action_lock.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"

namespace gem {

namespace {

constexpr double kKeyBlockSeconds = 2.0;

}  // namespace

void Setting_Panel::blockKeys() { lockFor(*keyDelayNode_, kKeyBlockSeconds); }

void Setting_Panel::onKey(engine::KeyCode key) {
  engine::logf("Key with keycode %d released", static_cast<int>(key));
  if (isLocked(*keyDelayNode_) || completeOpen_ == 1) return;
  blockKeys();
  if (key != engine::KeyCode::Back || settingOpen_ == 1) return;
  if (exitOpen_ == 1) {
    Close_Exit_Popup();
  } else {
    Open_Exit_Popup();
  }
}

// Yes and No answer only while the exit popup is open and not fading in
// or out.
bool Setting_Panel::exitButtonsHear() const { return PopupOpen && !exitShade_->hasRunningActions(); }

void Setting_Panel::bounceExitButton(engine::MenuItem* button) {
  button->runAction(engine::sequence(engine::scaleTo(0.1, 0.9f), engine::scaleTo(0.1, 1.0f)));
}

void Setting_Panel::YesClick(engine::MenuItem* sender) {
  if (!exitButtonsHear()) return;
  Apply_Photo = true;
  blockKeys();
  bounceExitButton(sender);
  PopupOpen = false;
  BridgeClass::Hide_Banner_Box_Ad();
  playEffect(resources::Button_Press);
  scheduleOnce(kLeaveTimer, 1.0, [this](double) { Replace_Sceen(); });
}

void Setting_Panel::NoClick(engine::MenuItem* sender) {
  if (!exitButtonsHear()) return;
  blockKeys();
  bounceExitButton(sender);
  Close_Exit_Popup();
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
