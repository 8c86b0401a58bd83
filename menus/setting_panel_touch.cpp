// The overlay's touch handler: the first touch of a set, tried against the
// top buttons, the settings popup's buttons and the level-complete buttons
// in that order; the first case that matches runs. Also the tap bounce, the
// sound and music switches and the touch lock.

#include <string>

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/event_listener.hpp"
#include "engine/core/sprite.hpp"
#include "engine/core/touch.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/settings_store.hpp"
#include "shell/scene_links.hpp"
#include "menus/setting_panel.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"
#include "shell/stored_keys.hpp"

namespace gem {

namespace {

// Turning music off uses a plain 0, while effects off keeps this tiny non-zero level.
constexpr float kMusicVolumeOn = 0.02f;
constexpr float kEffectsVolumeOn = 1.0f;
constexpr float kEffectsVolumeOff = 0.001f;

// `point` is in the button's parent space. A button hears only while it is
// visible and runs no action (its bounce is its debounce).
bool touched(const engine::Node* button, engine::Vec2 point) {
  return button->isVisible() && !button->hasRunningActions() && button->boundingBox().contains(point);
}

// The opacity test adds to the usual one: a button still fading or dimmed, say at 254, does not
// hear.
bool touchedOpaque(const engine::Node* button, engine::Vec2 point) {
  return touched(button, point) && button->opacity() == 255;
}

}  // namespace

void Setting_Panel::playEffect(std::string_view name) { context_.audio.playEffect(std::string(name)); }

void Setting_Panel::showPicture(engine::Sprite* sprite, std::string_view name) {
  sprite->setPicture(context_.textures.get(name));
}

// Only the front touch counts; other fingers landing in the same set are dropped. Each handler
// gets the point in the space of its own buttons' parent, since bounding boxes are measured there.
void Setting_Panel::onTouchesBegan(const std::vector<const engine::Touch*>& touches) {
  if (touches.empty()) return;
  // One gate for all three handlers: while the setting button or either shade animates, the touch
  // is lost, not queued.
  if (settingButton_->hasRunningActions() || exitShade_->hasRunningActions() ||
      settingShade_->hasRunningActions()) {
    return;
  }
  const engine::Touch& touch = *touches.front();
  // Stopping at the first true matters, because a handler may change PopupOpen, which the next
  // ones test.
  if (handleTopButtons(panelLayer_->convertTouchToNodeSpace(touch))) return;
  if (handleSettingPopup(settingPopup_->convertTouchToNodeSpace(touch))) return;
  handleCompleteButtons(completePopup_->convertTouchToNodeSpace(touch));
}

bool Setting_Panel::handleTopButtons(engine::Vec2 panelPoint) {
  if (PopupOpen) return false;
  if (touchedOpaque(previousButton_, panelPoint)) {
    // The exit popup opens from the end of the bounce, not at the tap.
    previousButton_->runAction(engine::sequence(buttonBounce(Item_Scale), engine::call([this] { Open_Exit_Popup(); })));
    playEffect(resources::Button_Press);
    touchLock(0.3);
    return true;
  }
  if (touched(settingButton_, panelPoint)) {
    // The trailing delay shows nothing; it keeps the button's action running 0.33 s longer, so the
    // gate in onTouchesBegan stays shut that much longer.
    settingButton_->runAction(engine::sequence(buttonBounce(Item_Scale), engine::delay(0.33)));
    Open_Setting_Popup();
    return true;
  }
  return false;
}

bool Setting_Panel::handleSettingPopup(engine::Vec2 popupPoint) {
  if (!PopupOpen) return false;
  if (touchedOpaque(homeButton_, popupPoint)) {
    // Diamond_Move polls this flag every frame to take the necklace's photo. It is set at once,
    // while the main menu waits for the bounce and a further second, leaving the scene frames to
    // do it.
    Apply_Photo = true;
    BridgeClass::Hide_Banner_Box_Ad();
    Promova::removePromovaRewardListener();
    playEffect(resources::Button_Press);
    // The callback runs after this function has returned. The reference names the existing
    // context, not a local copy, so capturing it stays valid.
    const engine::Context& context = context_;
    homeButton_->runAction(engine::sequence(buttonBounce(1.0f), engine::delay(1.0),
                                            engine::call([&context] { Open_Main_Menu(context, 1.0); })));
    return true;
  }
  if (touched(musicButton_, popupPoint)) {
    toggleMusic();
    return true;
  }
  if (touched(soundButton_, popupPoint)) {
    toggleSound();
    return true;
  }
  // Both buttons close the popup, unlike the switches above, which leave it open; only the one
  // touched bounces.
  for (engine::Sprite* closing : {closeButton_, resumeButton_}) {
    if (touched(closing, popupPoint)) {
      closing->runAction(buttonBounce(1.0f));
      playEffect(resources::Button_Press);
      Close_Setting_Popup();
      return true;
    }
  }
  return false;
}

// The stored flag is the switch's only state: stored true gives turnOn false, so false is written,
// the volume drops to 0 and the picture becomes BT_OFF. The music is silenced, not stopped.
void Setting_Panel::toggleMusic() {
  const bool turnOn = !context_.store.getBool(keys::MusicOn);
  context_.store.setBool(keys::MusicOn, turnOn);
  context_.store.flush();
  context_.audio.setMusicVolume(turnOn ? kMusicVolumeOn : 0.0f);
  showPicture(musicButton_, turnOn ? resources::BT_ON : resources::BT_OFF);
  playEffect(resources::Button_Press);
}

void Setting_Panel::toggleSound() {
  const bool turnOn = !context_.store.getBool(keys::SoundOn);
  context_.store.setBool(keys::SoundOn, turnOn);
  context_.store.flush();
  context_.audio.setEffectsVolume(turnOn ? kEffectsVolumeOn : kEffectsVolumeOff);
  showPicture(soundButton_, turnOn ? resources::BT_ON : resources::BT_OFF);
  // Played after the volume change, so switching on is heard at 1.0 and switching off at 0.001.
  playEffect(resources::Button_Press);
}

// Not while the settings or exit popup lies over them.
bool Setting_Panel::handleCompleteButtons(engine::Vec2 completePoint) {
  if (!PopupOpen || completeOpen_ != 1 || settingOpen_ == 1 || exitOpen_ == 1) return false;
  // One button's bounce blocks both, so Levels and Next cannot both be pressed in quick
  // succession.
  if (completeNextButton_->hasRunningActions() || completeLevelsButton_->hasRunningActions()) return false;
  for (engine::Sprite* button : {completeLevelsButton_, completeNextButton_}) {
    if (button->tag() == -1 && touched(button, completePoint)) {
      pressCompleteButton(button);
      return true;
    }
  }
  return false;
}

// Silences this overlay's listener only, whereas Diamond_Move::Touch_Enable acts on the whole
// event dispatcher.
void Setting_Panel::disableTouches() { touchListener_->setEnabled(false); }

void Setting_Panel::Touch_Enable() { touchListener_->setEnabled(true); }

void Setting_Panel::touchLock(double seconds) {
  // Dropping the pending timer lets a renewed lock run its full time: 0.3 s asked at 0 and again
  // at 0.2 ends at 0.5, not 0.3.
  unschedule(kTouchLockTimer);
  disableTouches();
  scheduleOnce(kTouchLockTimer, seconds, [this](double) { Touch_Enable(); });
}

}  // namespace gem
