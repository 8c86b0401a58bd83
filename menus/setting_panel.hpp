#pragma once
// The settings overlay every full scene carries on top of its content: the
// gear and back buttons at the top, the settings popup (sound, music, home,
// resume, close), the exit popup (Back key or back button) and the
// level-complete popup. It also drives the host scene's banners: the top
// banner two seconds after it is built and after one of its popups closes,
// a rectangle banner while the settings or exit popup is open, no banner
// while the level-complete popup shows.
//
// The host scene sets Direction (1, or 4 in the main menu) and
// Selected_Level (-1 main menu, 0 level screen, n necklace level n) before
// creating it; both are read only while it is built.
//
// Sources, one concern each: setting_panel_layout.cpp (building, layout by
// Direction and Selected_Level), setting_panel_touch.cpp (the touch
// handler), setting_panel_popups.cpp (opening and closing the popups, the
// touch lock, the banner timer), setting_panel_exit.cpp (Back key, Yes, No,
// leaving the scene), setting_panel_complete.cpp (the level-complete popup).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/core/layer.hpp"
#include "shell/host_bridge.hpp"

namespace engine {
class Sprite;
class Touch;
class TouchAllAtOnceListener;
class KeyListener;
class Menu;
class MenuItem;
class MenuItemImage;
struct Context;
enum class KeyCode : int;
}  // namespace engine

namespace gem {

class Setting_Panel : public engine::Layer, public PromovaRewardListener {
 public:
  // Timer keys on the overlay.
  static constexpr const char* kAdsTimer = "Ads_Duration";
  static constexpr const char* kTouchLockTimer = "Touch_Lock";
  // Runs from Yes until the scene is left.
  static constexpr const char* kLeaveTimer = "Replace_Sceen";

  explicit Setting_Panel(const engine::Context& context);
  ~Setting_Panel() override;
  static std::unique_ptr<Setting_Panel> create(const engine::Context& context);
  // Every picture the overlay shows when built, its hidden popups included,
  // for a host scene that preloads its pictures in one batch.
  static std::vector<std::string> Pictures();
  // Those of them shown only inside its popups and behind them, not before
  // a popup opens.
  static std::vector<std::string> PopupPictures();

  void Open_Setting_Popup();
  void Close_Setting_Popup();
  void Open_Exit_Popup();
  void Close_Exit_Popup();
  // The exit popup's menu callbacks; each takes the item that was tapped.
  void YesClick(engine::MenuItem* sender);
  void NoClick(engine::MenuItem* sender);
  void Replace_Sceen();
  void Touch_Enable();
  void Ads_Duration();

  // Level-complete popup, called by the necklace scene.
  void Hide_All_Btn();
  void Level_Complete_Call();
  void Replace_LevelScreen();
  void Open_LevelComplete_Popup();

  // Rewarded-ad results: the overlay only registers to take the place of a
  // listener of an earlier scene; it reacts to none of them.
  void onRewardAdLoaded() override {}
  void onRewardAdFailedToLoad() override {}
  void onUserEarnedReward() override {}

  // The nodes, for the host scenes and tests.
  engine::Layer* panelLayer() const { return panelLayer_; }
  engine::Sprite* keyDelayNode() const { return keyDelayNode_; }
  engine::Sprite* settingButton() const { return settingButton_; }
  engine::Sprite* previousButton() const { return previousButton_; }
  engine::Sprite* settingShade() const { return settingShade_; }
  engine::Sprite* settingPopup() const { return settingPopup_; }
  engine::Sprite* soundButton() const { return soundButton_; }
  engine::Sprite* musicButton() const { return musicButton_; }
  engine::Sprite* homeButton() const { return homeButton_; }
  engine::Sprite* resumeButton() const { return resumeButton_; }
  engine::Sprite* closeButton() const { return closeButton_; }
  engine::Sprite* exitShade() const { return exitShade_; }
  engine::Sprite* exitPopup() const { return exitPopup_; }
  engine::MenuItemImage* yesButton() const { return yesButton_; }
  engine::MenuItemImage* noButton() const { return noButton_; }
  engine::Sprite* completeShade() const { return completeShade_; }
  engine::Sprite* completePopup() const { return completePopup_; }
  engine::Sprite* completeNextButton() const { return completeNextButton_; }
  engine::Sprite* completeLevelsButton() const { return completeLevelsButton_; }
  engine::TouchAllAtOnceListener* touchListener() const { return touchListener_; }
  engine::Vec2 buttonAnchor() const { return buttonAnchor_; }
  engine::Vec2 buttonStep() const { return buttonStep_; }
  int settingOpen() const { return settingOpen_; }
  int exitOpen() const { return exitOpen_; }
  int completeOpen() const { return completeOpen_; }

 private:
  // Building (setting_panel_layout.cpp).
  engine::Sprite* addPicture(engine::Node* parent, std::string_view name, engine::Vec2 position);
  void buildTopButtons();
  void buildCompletePopup();
  void buildSettingPopup();
  void buildExitPopup();
  engine::MenuItemImage* addExitButton(engine::Menu* menu, std::string_view picture, engine::Vec2 position,
                                       void (Setting_Panel::*click)(engine::MenuItem*));
  void applyLevelVisibility();
  void installListeners();

  // Touches (setting_panel_touch.cpp).
  void onTouchesBegan(const std::vector<const engine::Touch*>& touches);
  bool handleTopButtons(engine::Vec2 panelPoint);
  bool handleSettingPopup(engine::Vec2 popupPoint);
  bool handleCompleteButtons(engine::Vec2 completePoint);
  void toggleMusic();
  void toggleSound();
  void touchLock(double seconds);
  void disableTouches();

  // Popups (setting_panel_popups.cpp).
  void openPopup(engine::Sprite* popup, engine::Sprite* shade, int& flag);
  void animatePopupIn(engine::Sprite* popup, engine::Sprite* shade);
  bool beginClosing(engine::Sprite* popup, engine::Sprite* shade, int& flag);
  void scheduleAds();
  void holdPopupOpen();
  void releasePopupOpen();

  // Back key (setting_panel_exit.cpp).
  void onKey(engine::KeyCode key);
  void blockKeys();
  bool exitButtonsHear() const;
  void bounceExitButton(engine::MenuItem* button);

  // Level-complete buttons (setting_panel_complete.cpp).
  void pressCompleteButton(engine::Sprite* button);
  static int Next_Level_Number(int position);

  void playEffect(std::string_view name);
  void showPicture(engine::Sprite* sprite, std::string_view name);

  const engine::Context& context_;
  engine::Layer* panelLayer_ = nullptr;
  engine::Sprite* keyDelayNode_ = nullptr;
  engine::Vec2 buttonAnchor_;
  engine::Vec2 buttonStep_;
  engine::Sprite* settingButton_ = nullptr;
  engine::Sprite* previousButton_ = nullptr;
  engine::Sprite* settingShade_ = nullptr;
  engine::Sprite* settingPopup_ = nullptr;
  engine::Sprite* soundButton_ = nullptr;
  engine::Sprite* musicButton_ = nullptr;
  engine::Sprite* homeButton_ = nullptr;
  engine::Sprite* resumeButton_ = nullptr;
  engine::Sprite* closeButton_ = nullptr;
  engine::Sprite* exitShade_ = nullptr;
  engine::Sprite* exitPopup_ = nullptr;
  engine::MenuItemImage* yesButton_ = nullptr;
  engine::MenuItemImage* noButton_ = nullptr;
  engine::Sprite* completeShade_ = nullptr;
  engine::Sprite* completePopup_ = nullptr;
  engine::Sprite* completeNextButton_ = nullptr;
  engine::Sprite* completeLevelsButton_ = nullptr;
  engine::TouchAllAtOnceListener* touchListener_ = nullptr;
  int settingOpen_ = 0;
  int exitOpen_ = 0;
  int completeOpen_ = 0;
  // PopupOpen is shared: the host scene sets it for a popup of its own (the
  // tutorial), and the level-complete popup may open under the settings or
  // exit popup. A popup that closes gives PopupOpen back only when no other
  // popup of the overlay is open, and then as the host scene had it.
  bool holdsPopupOpen_ = false;
  bool scenePopupOpen_ = false;
};

}  // namespace gem
