// The helpers at the top of the decoration scene: the hint, the auto-fill
// and the reset, and the rewarded ads that refill the hint and auto-fill
// stocks. Sections: the stocks; the hint; the auto-fill; rewarded ads; the
// reset.
//
// The stocks live in the settings store only and are read there every
// time. A stock button is white with its count while the stock holds at
// least one, grey with "AD" when it is empty: a tap then asks for an ad.
#include <string>

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/sprite.hpp"
#include "engine/core/transition.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/log.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/level_photo_thumbnail.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "shell/action_lock.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"
#include "shell/host_bridge.hpp"
#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"
#include "shell/stored_keys.hpp"

namespace gem {

// ---- The stocks ---------------------------------------------------------------

Diamond_Move::Stock_Button Diamond_Move::hintStock() const {
  return {hintButton_, hintCountLabel_, keys::HINT_COUNTER};
}

Diamond_Move::Stock_Button Diamond_Move::autoFillStock() const {
  return {autoFillButton_, autoFillCountLabel_, keys::Autofill_COUNTER};
}

// A stock below 0 (a damaged store) would leave a grey button that never
// asks for an ad; it counts, and is stored, as empty.
int Diamond_Move::stockOf(const char* key) {
  const int stock = ctx_.store.getInt(key);
  if (stock >= 0) return stock;
  engine::logf("Diamond_Move: stored %s was %d; stored as 0", key, stock);
  ctx_.store.setInt(key, 0);
  ctx_.store.flush();
  return 0;
}

void Diamond_Move::changeStock(const Stock_Button& stock, int change) {
  ctx_.store.setInt(stock.key, stockOf(stock.key) + change);
  ctx_.store.flush();
  showStock(stock.button, stock.label, stock.key);
}

// ---- The hint -------------------------------------------------------------------

constexpr float kHintZoom = 5.0f;
constexpr double kHintZoomSeconds = 1.0;

// Hidden with tag -1: a slot whose stone is still flying in counts as filled.
bool Diamond_Move::isEmptySlotOfSelectedKind(int slot) const {
  const engine::Sprite* sprite = slotSprites_[slot];
  return !sprite->isVisible() && sprite->tag() == -1 && sprite->name() == Stone_Name[selectedKind_];
}

// A hint is used only when there is an empty slot to show.
void Diamond_Move::Hint_Tap() {
  Tap_Sound();
  Scale_In_out(hintButton_, 0.0f, 1);
  if (stockOf(keys::HINT_COUNTER) < 1) {
    Hint_Method_Call();
    return;
  }
  for (int slot = 1; slot <= slotCount(); ++slot) {
    if (!isEmptySlotOfSelectedKind(slot)) continue;
    Hint_Scale(slot);
    changeStock(hintStock(), -1);
    return;
  }
}

// The slot ends in the middle of the screen; the particle marks it until a
// stone is placed or a kind is chosen.
void Diamond_Move::Hint_Scale(int slot) {
  const engine::Vec2 place = _Diamond_Position[slot];
  hintParticle_->setPosition(place);
  hintParticle_->resetSystem();
  panZoomLayer_->runAction(engine::spawn(engine::scaleTo(kHintZoomSeconds, kHintZoom),
                                         engine::moveTo(kHintZoomSeconds, kScreenCentre - place * kHintZoom)));
}

void Diamond_Move::Hint_Method_Call() {
  if (isBusy(Input::HintMethod) || stockOf(keys::HINT_COUNTER) >= 1) return;
  requestRewardAd(true);
}

// Once the level is finished the popup drops the reward listener, so an ad
// asked for then would bring nothing.
void Diamond_Move::Hint_AD_Click(engine::Button&, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || isBusy(Input::HintAd) || finishedHere_) return;
  Hint_Method_Call();
}

// ---- The auto-fill ------------------------------------------------------------------

constexpr double kAutoFillStepSeconds = 0.05;
constexpr double kAutoFillRecentreSeconds = 0.2;

// The stock, earned by watching an ad, is used only when there is a stone
// to place, and it is stored as spent only with the kind's last stone, so
// that a game killed on the way keeps it (payForAutoFill). It is shown as
// spent at once.
void Diamond_Move::AutoFill_Tap() {
  Tap_Sound();
  if (stockOf(keys::Autofill_COUNTER) < 1) {
    AutoFill_Method_Call();
    return;
  }
  if (AutoFill_Method() == 0) return;
  autoFillRunning_ = true;
  autoFillUnpaid_ = true;
  autoFillButton_->setTag(1);
  showStock(autoFillButton_, autoFillCountLabel_, keys::Autofill_COUNTER);
}

// Stored in the flush that saves the kind's last stone: whenever the game
// dies, the next start finds the stock unspent or the kind finished.
void Diamond_Move::payForAutoFill() {
  autoFillUnpaid_ = false;
  ctx_.store.setInt(keys::Autofill_COUNTER, stockOf(keys::Autofill_COUNTER) - 1);
}

// The backdrop carries one timed placement per empty slot; while it does and
// the button pulses, the scene ignores touches. The last placement finishes
// the kind, whose View_Done stops the pulse and clears autoFillRunning.
int Diamond_Move::AutoFill_Method() {
  int queued = 0;
  double wait = 0.0;
  for (int slot = 1; slot <= slotCount(); ++slot) {
    if (!isEmptySlotOfSelectedKind(slot)) continue;
    if (!autoFillButton_->hasRunningActions()) {
      Scale_In_out(autoFillButton_, 0.0f, -1);
      const engine::Size window = ctx_.director.windowSize();
      panZoomLayer_->runAction(
          engine::spawn(engine::scaleTo(kAutoFillRecentreSeconds, 1.0f),
                        engine::moveTo(kAutoFillRecentreSeconds, {window.width / 2.0f, window.height / 2.0f})));
    }
    backdropSprite_->runAction(
        engine::sequence(engine::delay(wait), engine::call([this, slot] { Apply_Stone(slot); })));
    wait += kAutoFillStepSeconds;
    ++queued;
  }
  return queued;
}

void Diamond_Move::AutoFill_Method_Call() { requestRewardAd(false); }

void Diamond_Move::AutoFill_AD_Click(engine::Button&, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || isBusy(Input::AutoFillAd) || finishedHere_) return;
  AutoFill_Method_Call();
}

// ---- Rewarded ads ------------------------------------------------------------------

// The badge that asked ignores taps for a moment.
constexpr double kAdBadgeRestSeconds = 0.2;

// The last request decides which stock the next reward refills. Scheduling
// the check again replaces it, so there is only ever one.
void Diamond_Move::requestRewardAd(bool forHint) {
  Promova::setPromovaRewardListener(this);
  adForHint_ = forHint;
  rewardEarned_.store(false);
  scheduleEveryFrame(kAdTimer, [this](double) { AD_Schedule(); });
  lockFor(forHint ? *hintAdButton_ : *autoFillAdButton_, kAdBadgeRestSeconds);
  BridgeClass::Show_Reward_Ad();
}

// The reward may have been flagged on a host thread; it is granted here, on
// the frame thread. Until it comes the check keeps running.
void Diamond_Move::AD_Schedule() {
  if (!rewardEarned_.exchange(false)) return;
  const Stock_Button stock = adForHint_ ? hintStock() : autoFillStock();
  changeStock(stock, 1);
  rewardParticle_->setPosition(stock.button->position());
  rewardParticle_->resetSystem();
  ctx_.audio.playEffect(std::string(resources::Tap_On_Image));
  Promova::removePromovaRewardListener();
  unschedule(kAdTimer);
}

// ---- The reset ----------------------------------------------------------------------

constexpr float kResetPressDepth = 0.1f;
constexpr double kResetPressSeconds = 0.1;
constexpr double kResetWaitSeconds = 1.0;
constexpr double kResetFadeSeconds = 1.0;

// No confirmation: the button dips, the level's progress is wiped, and a
// second later the level opens again, empty.
void Diamond_Move::Reset_Tap() {
  Tap_Sound();
  resetButton_->runAction(engine::sequence(
      engine::scaleTo(kResetPressSeconds, Item_Scale - kResetPressDepth),
      engine::scaleTo(kResetPressSeconds, Item_Scale), engine::call([this] { User_Default_Reset(); }),
      engine::delay(kResetWaitSeconds),
      engine::call([this] { Open_Diamond_Move_With(ctx_, engine::TransitionStyle::tiledFade(kResetFadeSeconds)); })));
}

// Whether the level was opened before stays as it is, and so does the
// photo until the next one is taken; the photo's thumbnail goes with the
// progress, and the level screen reads the photo itself meanwhile.
void Diamond_Move::User_Default_Reset() {
  const auto writeInt = [this](const std::string& key, int value) {
    ctx_.store.setInt(key, value);
    ctx_.store.flush();
  };
  levelWiped_ = true;
  writeInt(keys::View_Done_Counter(level_), 0);
  for (int slot = 1; slot <= slotCount(); ++slot) {
    writeInt(keys::Diamond_Enable(level_, slot), -1);
    writeInt(keys::Diamond_Order(level_, slot), 0);
  }
  for (int kind = 1; kind <= kindCount(); ++kind) writeInt(keys::Shape_Counter(level_, kind), 0);
  Remove_Level_Photo_Thumbnail(ctx_, level_);
}

}  // namespace gem
