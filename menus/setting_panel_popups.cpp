// Opening and closing the settings and exit popups, and the banner timer.
//
// A popup scales from 0 to Item_Scale in 0.5 s with a back-out ease over a
// shade faded to 200; it closes by scaling to 0 with a back-in ease. While
// it is open the rectangle banner shows; two seconds after it closes the
// top banner is asked for again. PopupOpen stays set while another popup
// is still open, the host scene's included.

#include "engine/core/actions.hpp"
#include "engine/core/sprite.hpp"
#include "menus/setting_panel.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"

namespace gem {

namespace {

constexpr double kPopupSeconds = 0.5;
constexpr double kAdsDelay = 2.0;
constexpr std::uint8_t kShadeOpacity = 200;

}  // namespace

// No banner over the level-complete popup: a timer started by a popup that
// closed just before or over it finds it open and does nothing.
void Setting_Panel::Ads_Duration() {
  if (completeOpen_ == 1) return;
  BridgeClass::Show_Top_Banner_Ad();
}

void Setting_Panel::scheduleAds() {
  scheduleOnce(kAdsTimer, kAdsDelay, [this](double) { Ads_Duration(); });
}

void Setting_Panel::holdPopupOpen() {
  if (!holdsPopupOpen_) scenePopupOpen_ = PopupOpen;
  holdsPopupOpen_ = true;
  PopupOpen = true;
}

void Setting_Panel::releasePopupOpen() {
  if (settingOpen_ == 1 || exitOpen_ == 1 || completeOpen_ == 1) return;
  holdsPopupOpen_ = false;
  PopupOpen = scenePopupOpen_;
}

void Setting_Panel::Open_Setting_Popup() {
  if (settingPopup_->hasRunningActions()) return;
  openPopup(settingPopup_, settingShade_, settingOpen_);
}

void Setting_Panel::Open_Exit_Popup() {
  if (exitPopup_->hasRunningActions()) return;
  openPopup(exitPopup_, exitShade_, exitOpen_);
}

// The popup grows to Item_Scale with an overshoot; the shade darkens and
// touches come back 0.5 s after the start.
void Setting_Panel::animatePopupIn(engine::Sprite* popup, engine::Sprite* shade) {
  using namespace engine;
  popup->runAction(backOut(scaleTo(kPopupSeconds, Item_Scale)));
  shade->runAction(sequence(backOut(fadeTo(0.2, kShadeOpacity)), delay(0.3), call([this] { Touch_Enable(); })));
}

void Setting_Panel::openPopup(engine::Sprite* popup, engine::Sprite* shade, int& flag) {
  using namespace engine;
  flag = 1;
  holdPopupOpen();
  disableTouches();
  popup->stopAllActions();
  shade->stopAllActions();
  BridgeClass::Hide_Banner_Box_Ad();
  playEffect(resources::PanelIn);
  animatePopupIn(popup, shade);
  BridgeClass::Show_Box_Ad();
  unschedule(kAdsTimer);
}

// What closing either popup begins with: the flag, the banners, the sounds,
// the actions of the popup and its shade stopped. False while the popup is
// still animating, and then nothing happens.
bool Setting_Panel::beginClosing(engine::Sprite* popup, engine::Sprite* shade, int& flag) {
  if (popup->hasRunningActions()) return false;
  flag = 0;
  BridgeClass::Hide_Box_Ad();
  scheduleAds();
  playEffect(resources::Button_Press);
  popup->stopAllActions();
  shade->stopAllActions();
  playEffect(resources::PanelOut);
  return true;
}

void Setting_Panel::Close_Exit_Popup() {
  using namespace engine;
  if (!beginClosing(exitPopup_, exitShade_, exitOpen_)) return;
  exitPopup_->runAction(backIn(scaleTo(kPopupSeconds, 0.0f)));
  exitShade_->runAction(sequence(fadeTo(0.2, 0), delay(0.3), call([this] { releasePopupOpen(); })));
}

void Setting_Panel::Close_Setting_Popup() {
  using namespace engine;
  if (!beginClosing(settingPopup_, settingShade_, settingOpen_)) return;
  disableTouches();
  settingPopup_->runAction(sequence(backIn(scaleTo(kPopupSeconds, 0.0f)),
                                    call([this] { showPicture(resumeButton_, resources::BT_RESUME); })));
  settingShade_->runAction(sequence(fadeTo(0.5, 0), delay(0.15), call([this] {
                                      Touch_Enable();
                                      releasePopupOpen();
                                    })));
}

}  // namespace gem
