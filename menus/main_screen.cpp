// The main menu. Sections: building (scene context, overlay, music,
// banners, nodes, the touch lock), the entry effect, the touch handler.

#include "menus/main_screen.hpp"

#include <string>

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/event_listener.hpp"
#include "engine/core/sprite.hpp"
#include "engine/core/touch.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/log.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "shell/scene_links.hpp"
#include "menus/setting_panel.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"
#include "shell/host_bridge.hpp"
#include "shell/privacy_policy.hpp"
#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"
#include "shell/stored_keys.hpp"

namespace gem {

namespace {

// Applied only while the music setting is on; otherwise the constructor sets the volume to 0.
constexpr float kMainMenuMusicVolume = 0.05f;
constexpr double kStartTouchLock = 3.0;
constexpr double kEntryDelay = 1.0;
constexpr double kPrivacyTouchLock = 1.0;
constexpr engine::Vec2 kPlayPlace{452.0f, 196.0f};
// The title starts this far above its resting height: buildNodes puts it at Max_Gap_HEIGHT + 1810
// and dropTitle brings it down to Max_Gap_HEIGHT + 810.
constexpr float kTitleDrop = 1000.0f;

// Waits 1 s, hops twice on the spot, waits 1 s, then rocks three times.
engine::ActionPtr titleLoop() {
  using namespace engine;
  // One rock takes 1 + 1 + 0.5 = 2.5 s and ends upright, so repeats join without a jump.
  auto rock = sequence(rotateTo(1.0, -6.0f), rotateTo(1.0, 6.0f), rotateTo(0.5, 0.0f));
  // A round lasts 1 + 1 + 1 + 3 x 2.5 = 10.5 s. The hop has no net offset and the rocking ends at
  // 0 degrees, so the title does not drift however long the menu stays open.
  return repeatForever(
      sequence(delay(1.0), jumpBy(1.0, {0.0f, 0.0f}, 30.0f, 2), delay(1.0), repeat(std::move(rock), 3)));
}

// Through the platform's browser; an unset address opens nothing.
void openPrivacyPage(engine::Platform& platform) {
  const std::string& address = Privacy_Policy_Url();
  if (address.empty()) {
    engine::log("no privacy-policy address is set; the privacy button opens nothing");
    return;
  }
  if (!platform.openUrl(address)) engine::logf("the browser could not open %s", address.c_str());
}

}  // namespace

// ---- Building -----------------------------------------------------------------

MainScreen::MainScreen(const engine::Context& context) : context_(context) {
  context_.audio.stopAllEffects();
  Direction = 4;
  Selected_Level = -1;
  _Diamond_Level = 0;
  AD_SHOW = false;
  // Order 3 places the overlay above the title, the buttons and the sparkle, which use 1.
  overlay_ = addChild(Setting_Panel::create(context_), 3);
  // The overlay has just set the in-scene volume; the menu plays louder.
  context_.audio.setMusicVolume(context_.store.getBool(keys::MusicOn) ? kMainMenuMusicVolume : 0.0f);
  BridgeClass::Hide_Banner_Ad();
  BridgeClass::Hide_Box_Ad();

  buildNodes();
  auto listener = std::make_unique<engine::TouchAllAtOnceListener>();
  listener->onBegan = [this](const std::vector<const engine::Touch*>& touches) { onTouchesBegan(touches); };
  // The pointer is kept because touchLock and pressPlay switch this listener on and off.
  touchListener_ = addListener(std::move(listener));
  setScaleX(Max_ScaleX);
  setScaleY(Max_ScaleY);
  // The overlay is a child of this scaled layer, so the inverse scale cancels the parent's: with
  // Max_ScaleX at 1.25 it gets 0.8, and the product is 1.
  overlay_->setScaleX(1.0f / Max_ScaleX);
  overlay_->setScaleY(1.0f / Max_ScaleY);

  // Covers the entry effect, which starts after 1 s: Play reaches full size at 1 + 1.5 + 0.5 = 3
  // s, just as touches are enabled.
  touchLock(kStartTouchLock);
  scheduleOnce(kEntryTimer, kEntryDelay, [this](double) { runEntryEffect(); });
}

std::unique_ptr<MainScreen> MainScreen::create(const engine::Context& context) {
  return std::make_unique<MainScreen>(context);
}

std::unique_ptr<engine::Scene> MainScreen::createScene(const engine::Context& context) {
  auto scene = engine::Scene::create();
  scene->addChild(create(context));
  return scene;
}

engine::Sprite* MainScreen::addPicture(std::string_view name, engine::Vec2 position, float scale) {
  engine::Sprite* sprite = addChild(engine::Sprite::create(context_.textures.get(name)));
  sprite->setPosition(position);
  sprite->setScale(scale);
  return sprite;
}

void MainScreen::buildNodes() {
  Cover_Window(*addPicture(resources::MS_BG, {320.0f, 568.0f}, 1.0f));
  addPicture(resources::MS_Object_1, {198.0f, 449.0f}, Item_Scale);
  addPicture(resources::MS_Object_2, {517.0f, 481.0f}, Item_Scale);

  title_ = addPicture(resources::MS_Title, {327.0f, Max_Gap_HEIGHT + 1810.0f}, Item_Scale - 0.16f);
  title_->setZOrder(1);
  title_->setVisible(false);

  // Scale 0 keeps the button out of sight until popUpPlay grows it; the privacy button starts the
  // same way.
  playButton_ = addPicture(resources::MS_Play, kPlayPlace, 0.0f);
  playButton_->setZOrder(1);
  // Tag -1 marks Play as not pressed; pressPlay changes it to 1.
  playButton_->setTag(-1);

  auto sparkle = engine::ParticleSystem::create(context_, resources::PlayParticle);
  sparkle->setPosition(kPlayPlace);
  sparkle->setScale(Item_Scale);
  sparkle->stopSystem();
  playSparkle_ = addChild(std::move(sparkle), 1);

  // The gaps move the button left and up from its design place of (50, 970).
  privacyButton_ = addPicture(resources::MS_privacy_policy, {50.0f - Max_Gap_WIDTH, Max_Gap_HEIGHT + 970.0f}, 0.0f);
  privacyButton_->setZOrder(1);
}

// Disables the touch listener and enables it again after `seconds`; a lock
// already pending is replaced.
void MainScreen::touchLock(double seconds) {
  touchListener_->setEnabled(false);
  scheduleOnce(kTouchLockTimer, seconds, [this](double) { touchListener_->setEnabled(true); });
}

void MainScreen::playEffect(std::string_view name) { context_.audio.playEffect(std::string(name)); }

// ---- Entry effect ---------------------------------------------------------------

void MainScreen::runEntryEffect() {
  playEffect(resources::PanelIn);
  dropTitle();
  popUpPlay();
  popUpPrivacy();
}

void MainScreen::dropTitle() {
  using namespace engine;
  // The title loop never ends, so it has to be the last step; anything after it would not run.
  title_->runAction(sequence(show(), backOut(moveBy(1.0, {0.0f, -kTitleDrop})), titleLoop()));
}

void MainScreen::popUpPlay() {
  using namespace engine;
  // Starts and ends at Item_Scale, the size the pop-up stops at, so the pulse follows on without a
  // visible jump. Being endless, it comes last in the sequence.
  auto pulse = repeatForever(sequence(scaleTo(1.0, Item_Scale - 0.1f), scaleTo(1.0, Item_Scale)));
  playButton_->runAction(sequence(delay(1.5), call([this] { playEffect(resources::Button_Scale); }),
                                  backOut(scaleTo(0.5, Item_Scale)), std::move(pulse)));
}

void MainScreen::popUpPrivacy() {
  using namespace engine;
  // Starts 0.24 s after Play's pop-up. Unlike Play, this button has no endless action, so it is
  // idle once grown, which onTouchesBegan relies on. It finishes at 1 + 1.74 + 0.5 = 3.24 s,
  // slightly after the first touch lock ends.
  privacyButton_->runAction(sequence(delay(1.74), call([this] { playEffect(resources::Button_Scale); }),
                                     backOut(scaleTo(0.5, Item_Scale))));
}

// ---- Touch handler ------------------------------------------------------------------

void MainScreen::onTouchesBegan(const std::vector<const engine::Touch*>& touches) {
  // Only the first touch of a group is looked at, and none while a popup is open.
  if (touches.empty() || PopupOpen) return;
  const engine::Vec2 point = convertTouchToNodeSpace(*touches.front());
  // Play pulses all the time, so running actions cannot tell whether it was pressed; its tag does.
  // The privacy button is tested for running actions instead, which refuses taps during its pop-up
  // and its bounce.
  if (playButton_->boundingBox().contains(point) && playButton_->tag() == -1) {
    pressPlay();
  } else if (privacyButton_->boundingBox().contains(point) && !privacyButton_->hasRunningActions()) {
    pressPrivacy();
  }
}

// One way only: the tag and the listener, off for good, keep a second tap
// from starting a second scene change.
void MainScreen::pressPlay() {
  // Comes before the sparkle sound is played, which it would otherwise cut off.
  context_.audio.stopAllEffects();
  playButton_->setTag(1);
  playEffect(resources::Sparkle);
  playSparkle_->resetSystem();
  // A pending unlock would enable the listener again during the scene change, so its timer is
  // removed before the listener is switched off.
  unschedule(kTouchLockTimer);
  touchListener_->setEnabled(false);
  // The endless pulse also drives the scale and would work against the bounce; the reset gives the
  // bounce a known starting size.
  playButton_->stopAllActions();
  playButton_->setScale(Item_Scale);
  const engine::Context& context = context_;
  // The level screen opens from the end of the sequence, so the bounce is seen in full first. The
  // callback holds the context, not this screen.
  playButton_->runAction(
      engine::sequence(buttonBounce(Item_Scale), engine::call([&context] { Open_Level_Screen(context, 0.0); })));
}

// The page opens when the bounce ends; the bounce and the touch lock keep
// the button from opening it twice.
void MainScreen::pressPrivacy() {
  playEffect(resources::Button_Press);
  // Replaces any pending lock and enables touches again after 1 s by itself, because the player
  // stays on this menu.
  touchLock(kPrivacyTouchLock);
  // Taken out here so that the callback needs only the platform and not this screen.
  engine::Platform& platform = context_.platform;
  privacyButton_->runAction(
      engine::sequence(buttonBounce(Item_Scale), engine::call([&platform] { openPrivacyPage(platform); })));
}

}  // namespace gem
