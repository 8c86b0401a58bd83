// The level-complete popup: hiding the top buttons, showing the popup two
// seconds after the last stone, the rating prompt from the third completion
// of a run, and its two one-shot buttons (next level, level screen).

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/event_listener.hpp"
#include "engine/core/sprite.hpp"
#include "engine/services/log.hpp"
#include "shell/scene_links.hpp"
#include "menus/setting_panel.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"

namespace gem {

namespace {

constexpr int kRatingFromCompletion = 3;
constexpr char kCompleteTimer[] = "Replace_LevelScreen";

// The level number in `text` as a base-10 conversion reads it (leading
// blanks, optional sign, digits up to the first other character); nothing
// when there is no number or it leaves the int range.
std::optional<int> decimalNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(begin, &end, 10);
  if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

void Setting_Panel::Hide_All_Btn() {
  for (engine::Sprite* button : {settingButton_, previousButton_, soundButton_, musicButton_, homeButton_}) {
    button->setVisible(false);
  }
}

void Setting_Panel::Level_Complete_Call() {
  Apply_Photo = true;
  scheduleOnce(kCompleteTimer, 2.0, [this](double) { Replace_LevelScreen(); });
}

void Setting_Panel::Replace_LevelScreen() {
  Promova::removePromovaRewardListener();
  runAction(engine::sequence(engine::delay(0.0), engine::call([this] {
                               Touch_Enable();
                               Open_LevelComplete_Popup();
                             })));
}

// Not once Yes has been tapped: the scene is leaving for the level screen,
// and a button of the popup would start a second scene change.
void Setting_Panel::Open_LevelComplete_Popup() {
  if (completePopup_->hasRunningActions() || isScheduled(kLeaveTimer)) return;
  BridgeClass::Hide_Banner_Box_Ad();
  ++PLAY_CNT;
  holdPopupOpen();
  completeOpen_ = 1;
  completePopup_->stopAllActions();
  completeShade_->stopAllActions();
  playEffect(resources::PanelIn);
  animatePopupIn(completePopup_, completeShade_);
  if (PLAY_CNT >= kRatingFromCompletion) BridgeClass::RateGame();
}

void Setting_Panel::pressCompleteButton(engine::Sprite* button) {
  using namespace engine;
  disableTouches();
  button->setTag(1);
  // The 5 s wait keeps both buttons blocked until the scene has changed.
  button->runAction(sequence(scaleTo(0.15, 0.9f), scaleTo(0.15, 1.0f), delay(5.0)));
  playEffect(resources::Button_Press);
  if (button == completeLevelsButton_) {
    Replace_Sceen();
    return;
  }
  // The level after the last started one in the level screen's order,
  // wrapping from the last place to the first. A place outside the list
  // (never set, or damaged) also starts again from the first.
  if (Click_LVL < 0 || Click_LVL >= resources::kLevelCount) Click_LVL = 0;
  Click_LVL += 1;
  Selected_Level = Next_Level_Number(Click_LVL);
  _Diamond_Level = Selected_Level;
  Open_Necklace_Scene(context_, 0.5);
}

int Setting_Panel::Next_Level_Number(int position) {
  const std::string& text = LVL_Value[position];
  const std::optional<int> number = decimalNumber(text);
  if (!number) return 1;
  if (*number < 1 || *number > resources::kLevelCount) {
    engine::logf("level order entry %d holds level %d, which does not exist; starting level 1", position, *number);
    return 1;
  }
  return *number;
}

}  // namespace gem
