// Building the settings overlay: the top buttons placed by Direction, the
// level-complete popup, the settings popup, the exit popup, what shows by
// Selected_Level, the listeners and the first banner timer.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/event_listener.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/menu.hpp"
#include "menus/setting_panel.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"
#include "shell/stored_keys.hpp"

namespace gem {

namespace {

constexpr engine::Vec2 kPopupPosition{320.0f, 370.0f};
constexpr float kMusicVolumeInScenes = 0.02f;
constexpr float kLevelScreenHomeShift = 138.0f;

}  // namespace

Setting_Panel::Setting_Panel(const engine::Context& context) : context_(context) {
  Apply_Photo = false;
  PopupOpen = false;
  completeOpen_ = 0;
  Promova::setPromovaRewardListener(this);
  context_.audio.stopAllEffects();

  panelLayer_ = addChild(engine::Layer::create());
  keyDelayNode_ = panelLayer_->addChild(engine::Sprite::create());
  buildTopButtons();
  buildCompletePopup();
  settingOpen_ = 0;
  buildSettingPopup();
  buildExitPopup();
  applyLevelVisibility();
  installListeners();
  panelLayer_->setScaleX(Max_ScaleX);
  panelLayer_->setScaleY(Max_ScaleY);
  scheduleAds();
}

Setting_Panel::~Setting_Panel() {
  // Only this overlay's own registration goes: a newer scene may already
  // have registered itself in its place.
  if (promovaRewardListener.load() == this) Promova::removePromovaRewardListener();
}

std::unique_ptr<Setting_Panel> Setting_Panel::create(const engine::Context& context) {
  return std::make_unique<Setting_Panel>(context);
}

// The top buttons and the popups' pictures.
std::vector<std::string> Setting_Panel::Pictures() {
  std::vector<std::string> names = PopupPictures();
  names.insert(names.end(), {std::string(resources::BT_SETTING), std::string(resources::BT_Previous)});
  return names;
}

std::vector<std::string> Setting_Panel::PopupPictures() {
  using namespace resources;
  return {std::string(Black_Screen), std::string(BT_Setting_Popup), std::string(BT_LCPopup),
          std::string(BT_EXIT_POPUP), std::string(LC_NEXT),          std::string(LC_Level),
          std::string(BT_ON),         std::string(BT_OFF),           std::string(BT_HOME),
          std::string(BT_RESUME),     std::string(BT_CLOSE),         std::string(BT_YES),
          std::string(BT_NO)};
}

engine::Sprite* Setting_Panel::addPicture(engine::Node* parent, std::string_view name, engine::Vec2 position) {
  engine::Sprite* sprite = parent->addChild(engine::Sprite::create(context_.textures.get(name)));
  sprite->setPosition(position);
  return sprite;
}

void Setting_Panel::buildTopButtons() {
  // Whole design points, cut towards zero, so the buttons sit on the pixel
  // grid whatever the screen's margins.
  const auto whole = [](float x, float y) {
    return engine::Vec2{static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y))};
  };
  if (Direction == 4) {  // main menu: gear at the top right, back button below it
    buttonAnchor_ = whole(Max_Gap_WIDTH + 590, Max_Gap_HEIGHT + 970);
    buttonStep_ = {0.0f, -100.0f};
  } else {  // gear at the top left, back button to its right
    buttonAnchor_ = whole(50 - Max_Gap_WIDTH, Max_Gap_HEIGHT + 970);
    buttonStep_ = {100.0f, 0.0f};
  }
  settingButton_ = addPicture(panelLayer_, resources::BT_SETTING, buttonAnchor_);
  settingButton_->setScale(Item_Scale);
  previousButton_ = addPicture(panelLayer_, resources::BT_Previous, buttonAnchor_ + buttonStep_);
  previousButton_->setScale(Item_Scale);
}

void Setting_Panel::buildCompletePopup() {
  completeShade_ = addPicture(panelLayer_, resources::Black_Screen, kScreenCentre);
  completeShade_->setScaleY(1.5f);
  Spread_Shade_Over_Window(*completeShade_);
  completeShade_->setOpacity(0);
  completePopup_ = addPicture(panelLayer_, resources::BT_LCPopup, {320.0f, 400.0f});
  completePopup_->setScale(0.0f);
  completeNextButton_ = addPicture(completePopup_, resources::LC_NEXT, {555.33f, 189.33f});
  completeLevelsButton_ = addPicture(completePopup_, resources::LC_Level, {268.67f, 189.33f});
}

void Setting_Panel::buildSettingPopup() {
  settingShade_ = addPicture(panelLayer_, resources::Black_Screen, kScreenCentre);
  settingShade_->setScale(2.0f);
  Spread_Shade_Over_Window(*settingShade_);
  settingShade_->setOpacity(0);
  settingPopup_ = addPicture(panelLayer_, resources::BT_Setting_Popup, kPopupPosition);
  settingPopup_->setScale(0.0f);

  const bool soundOn = context_.store.getBool(keys::SoundOn);
  const bool musicOn = context_.store.getBool(keys::MusicOn);
  soundButton_ = addPicture(settingPopup_, (soundOn ? resources::BT_ON : resources::BT_OFF), {750, 600});
  musicButton_ = addPicture(settingPopup_, (musicOn ? resources::BT_ON : resources::BT_OFF), {750, 400});
  if (musicOn) context_.audio.setMusicVolume(kMusicVolumeInScenes);
  homeButton_ = addPicture(settingPopup_, resources::BT_HOME, {340, 180});
  resumeButton_ = addPicture(settingPopup_, resources::BT_RESUME, {570, 180});
  closeButton_ = addPicture(settingPopup_, resources::BT_CLOSE, {910, 880});
}

void Setting_Panel::applyLevelVisibility() {
  if (Selected_Level == -1) {
    homeButton_->setVisible(false);
    resumeButton_->setVisible(false);
    previousButton_->setVisible(false);
    previousButton_->setOpacity(0);
    homeButton_->setOpacity(0);
  } else if (Selected_Level == 0) {
    resumeButton_->setVisible(false);
    previousButton_->setVisible(false);
    homeButton_->setPosition(homeButton_->position() + engine::Vec2{kLevelScreenHomeShift, 0.0f});
  }
}

void Setting_Panel::installListeners() {
  auto touches = std::make_unique<engine::TouchAllAtOnceListener>();
  touches->onBegan = [this](const std::vector<const engine::Touch*>& began) { onTouchesBegan(began); };
  touchListener_ = addListener(std::move(touches));
  // While one of its own popups is open the overlay is modal and hears each
  // new touch first, ahead of the one-at-a-time listeners of the scene drawn
  // below it (the level screen's list takes every touch on it, even while
  // disabled, and would keep the popup's buttons from ever being tapped).
  // The scene ignores touches then anyway (PopupOpen).
  auto modal = std::make_unique<engine::TouchOneByOneListener>();
  modal->setSwallowTouches(true);
  modal->onBegan = [this](const engine::Touch& touch) {
    if (settingOpen_ != 1 && exitOpen_ != 1 && completeOpen_ != 1) return false;
    if (touchListener_->isEnabled()) onTouchesBegan({&touch});
    return true;
  };
  addListener(std::move(modal));
  auto keys = std::make_unique<engine::KeyListener>();
  keys->onPressed = [this](engine::KeyCode key) { onKey(key); };
  addListener(std::move(keys));
}

}  // namespace gem

namespace gem {

void Setting_Panel::buildExitPopup() {
  exitShade_ = addPicture(panelLayer_, resources::Black_Screen, kScreenCentre);
  exitShade_->setScaleY(1.5f);
  Spread_Shade_Over_Window(*exitShade_);
  exitPopup_ = addPicture(panelLayer_, resources::BT_EXIT_POPUP, kPopupPosition);
  engine::Menu* menu = exitPopup_->addChild(engine::Menu::create());
  menu->setPosition({0.0f, 0.0f});
  yesButton_ = addExitButton(menu, resources::BT_YES, {280, 240}, &Setting_Panel::YesClick);
  noButton_ = addExitButton(menu, resources::BT_NO, {660, 240}, &Setting_Panel::NoClick);
  exitPopup_->stopAllActions();
  exitPopup_->setScale(0.0f);
  exitShade_->setOpacity(0);
}

engine::MenuItemImage* Setting_Panel::addExitButton(engine::Menu* menu, std::string_view picture,
                                                   engine::Vec2 position,
                                                   void (Setting_Panel::*click)(engine::MenuItem*)) {
  auto item = engine::MenuItemImage::create(context_, picture, picture,
                                            [this, click](engine::MenuItem& sender) { (this->*click)(&sender); });
  item->setPosition(position);
  item->setScale(1.0f);
  return menu->addItem(std::move(item));
}

}  // namespace gem
