// Building the level screen: scene context and overlay, the list of boxes
// placed by the order, the scroll to the last chosen level, and the
// per-frame switch of the list. Choosing a level: level_screen_choice.cpp.

#include "necklace/level_screen.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/event_listener.hpp"
#include "engine/core/sprite.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/log.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "menus/setting_panel.hpp"
#include "necklace/level_outline.hpp"
#include "necklace/level_photo.hpp"
#include "necklace/level_slot_counts.hpp"
#include "shell/game_state.hpp"
#include "shell/host_bridge.hpp"
#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"
#include "shell/stored_keys.hpp"

namespace gem {
namespace {

constexpr int kOverlayZOrder = 5;
constexpr float kMusicVolume = 0.05f;

// The list's window and the places of the boxes inside its container: two
// columns, a row every 380 points downwards from y = 9000.
constexpr engine::Size kListViewSize{640.0f, 965.6f};
constexpr float kLeftColumnX = 175.0f;
constexpr float kRightColumnX = 470.0f;
constexpr float kTopRowY = 9000.0f;
constexpr float kRowStep = 380.0f;
constexpr float kContainerBoxesWide = 2.0f;
constexpr float kContainerBoxesTall = 11.7f;
constexpr double kListShowDelay = 0.05;
constexpr double kStartEffectDelay = 0.5;
constexpr int kBurstZOrder = 1;

engine::Vec2 placeInList(int place) {
  const float x = place % 2 == 0 ? kLeftColumnX : kRightColumnX;
  return {x, kTopRowY - kRowStep * static_cast<float>(place / 2)};
}

}  // namespace

// The cache is cold here (the decoration scene empties it): every other
// picture is decoded in one parallel batch before the first node is made,
// then the saved photos go to the worker pool, which decodes them while
// the boxes are built (queued first, they would hold the batch up).
LevelScreen::LevelScreen(const engine::Context& context) : context_(context) {
  applySceneContext();
  context_.textures.preload(Pictures());
  Level_Photo_Reader photos(context_, kLevelCount);
  addOverlay();
  order_.levelOrderText = BridgeClass::Show_Level_No(0);
  buildList(photos);
  Split_Value_Call();
  const engine::Size box = levelBoxes_[1].box->contentSize();
  levelScroll_->setInnerContainerSize({kContainerBoxesWide * box.width, kContainerBoxesTall * box.height});
  selectBurst_ = levelScroll_->addChild(engine::ParticleSystem::create(context_, resources::Tool_Complete_3),
                                        kBurstZOrder);
  selectBurst_->stopSystem();
  scheduleOnce(kStartEffectTimer, kStartEffectDelay, [this](double) { Level_Start_Effect(); });
  installKeyLogger();
  fitToScreen();
  scheduleUpdate();
}

LevelScreen::~LevelScreen() {
  if (LS_STN == settingPanel_) LS_STN = nullptr;
}

std::unique_ptr<LevelScreen> LevelScreen::create(const engine::Context& context) {
  return std::make_unique<LevelScreen>(context);
}

std::unique_ptr<engine::Scene> LevelScreen::createScene(const engine::Context& context) {
  auto scene = engine::Scene::create();
  scene->addChild(create(context));
  return scene;
}

// The full-screen background first, as it takes longest to decode.
std::vector<std::string> LevelScreen::Pictures() {
  std::vector<std::string> names{std::string(resources::LS_BG)};
  for (std::string& name : Setting_Panel::Pictures()) names.push_back(std::move(name));
  for (std::string_view name : {resources::LS_Box, resources::LS_Nacklash_Box, resources::LS_Box_Light,
                                resources::LS_Progress_Back, resources::LS_Progress_Up, resources::LS_Number_Plaque,
                                resources::LS_Done_Mark, resources::LS_Replay}) {
    names.emplace_back(name);
  }
  for (int level = 1; level <= kLevelCount; ++level) names.push_back(Level_Outline_Thumbnail_Name(level));
  return names;
}

void LevelScreen::Open(const engine::Context& context, double fadeSeconds) {
  context.director.replaceScene(createScene(context), engine::TransitionStyle::fade(fadeSeconds));
}

void LevelScreen::Split_Value_Call() {
  order_.Settle(order_.levelOrderText);
  placeBoxesByOrder();
}

// A box of the first or last rows cannot come to the middle: the list
// stops at its end rather than leave an empty band above or below it.
void LevelScreen::Level_Start_Effect() {
  if (_Diamond_Level < 1 || _Diamond_Level > kLevelCount) return;
  const float boxY = levelBoxes_[_Diamond_Level].box->position().y;
  const float middled = kScreenCentre.y - boxY;
  levelScroll_->setInnerContainerPosition(
      {0.0f, std::clamp(middled, levelScroll_->topEnd(), levelScroll_->bottomEnd())});
}

void LevelScreen::update(double) { levelScroll_->setEnabled(!PopupOpen); }

void LevelScreen::applySceneContext() {
  Apply_Photo = false;
  BridgeClass::Screen_Name("LevelScreen");
  context_.audio.stopAllEffects();
  context_.audio.setMusicVolume(context_.store.getBool(keys::MusicOn) ? kMusicVolume : 0.0f);
  Selected_Level = 0;
  Direction = 1;
  AD_SHOW = false;
}

void LevelScreen::addOverlay() {
  settingPanel_ = addChild(Setting_Panel::create(context_), kOverlayZOrder);
  LS_STN = settingPanel_;
  BridgeClass::Hide_Banner_Ad();
  BridgeClass::Hide_Box_Ad();
}

void LevelScreen::buildList(Level_Photo_Reader& photos) {
  levelBackground_ = addChild(engine::Sprite::create(context_.textures.get(resources::LS_BG)));
  levelBackground_->setPosition(kScreenCentre);
  // The list is drawn without clipping, so it must never scroll over a
  // bare band of the window.
  Cover_Window(*levelBackground_);

  levelScroll_ = addChild(engine::ScrollView::create(engine::ScrollView::Direction::Vertical, kListViewSize));
  levelScroll_->setBounceEnabled(true);
  levelScroll_->setScrollBarEnabled(true);
  levelScroll_->setClippingEnabled(false);
  levelScroll_->setVisible(false);
  levelScroll_->runAction(engine::sequence(engine::delay(kListShowDelay), engine::show()));

  for (int place = 0; place < kLevelCount; ++place) slotPositions_[static_cast<std::size_t>(place)] = placeInList(place);
  const Level_Slot_Counts slotCounts(context_.files);
  for (int level = 1; level <= kLevelCount; ++level) {
    Level_Box& parts = levelBoxes_[level];
    parts = Build_Level_Box(context_, level, slotCounts.of(level), photos, levelScroll_->innerContainer());
    parts.box->setPosition(slotPosition(level - 1));
    parts.box->setTouchCallback(
        [this](engine::Button& sender, engine::TouchEventType type) { Level_ThumbClick(sender, type); });
    if (parts.replayButton != nullptr) {
      parts.replayButton->setTouchCallback(
          [this](engine::Button& sender, engine::TouchEventType type) { Replay_Click(sender, type); });
    }
  }
}

void LevelScreen::placeBoxesByOrder() {
  for (int place = 1; place <= kLevelCount; ++place) {
    const int level = order_.levelAtPlace[place];
    levelBoxes_[level].box->setPosition(slotPosition(place - 1));
  }
}

void LevelScreen::installKeyLogger() {
  auto keys = std::make_unique<engine::KeyListener>();
  keys->onPressed = [](engine::KeyCode key) { engine::logf("Key with keycode %d released", static_cast<int>(key)); };
  addListener(std::move(keys));
}

void LevelScreen::fitToScreen() {
  setScaleX(Max_ScaleX);
  setScaleY(Max_ScaleY);
  settingPanel_->setScaleX(1.0f / Max_ScaleX);
  settingPanel_->setScaleY(1.0f / Max_ScaleY);
}

}  // namespace gem
