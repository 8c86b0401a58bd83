// The tutorial popup of the first opening in a run, and the entry
// animation: the design zooms briefly, the panel of a partly finished level
// is restored and rises from below, the first remaining kind is selected,
// and the sparkles and placement bursts are made. Choosing a kind in the
// panel shares the selected kind's look with the entry. A scene built again
// for a new window skips the entry and starts where the player was.
#include <optional>
#include <string>

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/sprite.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"
#include "shell/hand_indication.hpp"
#include "shell/resource_names.hpp"

namespace gem {

namespace {

constexpr int kSparkleEvery = 15;
constexpr int kLevelWithSizedIcons = 41;
constexpr engine::Color3B kOverlayDark{100, 100, 100};
constexpr engine::Color3B kOverlayLight{255, 255, 255};
// From below the screen to the panel's place.
constexpr engine::Vec2 kPanelRise{0.0f, 500.0f};

}  // namespace

// ---- Tutorial popup ------------------------------------------------------------

void Diamond_Move::First_Enter_Hint() {
  PopupOpen = true;
  tutorialText_->setVisible(true);
  okButton_->setVisible(true);
  tutorialDim_->setOpacity(255);
  tutorialPopup_->setVisible(true);
  auto loop = engine::sequence(engine::call([this] { tutorialLoopStep(); }), engine::delay(3.2), engine::call([this] {
                                 hideDemoStones();
                                 sfxIndex_ = 1;
                               }));
  tutorialPopup_->runAction(engine::sequence(engine::backOut(engine::scaleTo(0.1, Item_Scale - 0.2f)),
                                             engine::repeatForever(std::move(loop))));
}

// The hand drags along the curve while the demo stones appear one by one.
void Diamond_Move::tutorialLoopStep() {
  DM_Hand->FourMove({73, 757}, {143, 620}, {358, 540}, {526, 654}, 0, 0.0f, 0.7f, 1);
  for (std::size_t j = 0; j < demoStones_.size(); ++j) {
    demoStones_[j]->runAction(engine::sequence(engine::delay(0.2 * static_cast<double>(j)), engine::show()));
  }
}

void Diamond_Move::hideDemoStones() {
  for (engine::Sprite* stone : demoStones_) stone->setVisible(false);
}

void Diamond_Move::ok_Click(engine::Button& sender, engine::TouchEventType) {
  if (sender.tag() == 1 || !sender.isVisible()) return;
  Tap_Sound();
  tutorialPopup_->stopAllActions();
  tutorialText_->stopAllActions();
  tutorialText_->setVisible(false);
  tutorialDim_->setOpacity(0);
  tutorialPopup_->setOpacity(0);
  for (engine::Sprite* stone : demoStones_) stone->stopAllActions();
  hideDemoStones();
  okButton_->stopAllActions();
  okButton_->setEnabled(false);
  okButton_->setTag(1);
  okButton_->setVisible(false);
  sfxIndex_ = 1;
  PopupOpen = false;
  Enter_Effect();
}

// ---- Entry animation ---------------------------------------------------------------

// A finished level keeps its still, completed design: no zoom, no panel.
void Diamond_Move::Enter_Effect() {
  if (filledCount_ == slotCount()) return;
  panZoomLayer_->runAction(engine::sequence(engine::scaleTo(0.5, 1.5f), engine::delay(0.5), engine::scaleTo(0.5, 1.0f),
                                            engine::call([this] { bringPanelIn(); })));
}

void Diamond_Move::bringPanelIn() {
  Enter_Button_Reset();
  ctx_.audio.playEffect(std::string(resources::PanelIn));
  panelSprite_->setVisible(true);
  panelSprite_->runAction(engine::sequence(engine::backOut(engine::moveBy(0.5, kPanelRise)),
                                           engine::call([this] { panelArrived(); }), engine::delay(1.0)));
}

void Diamond_Move::panelArrived() {
  panelScroll_->setVisible(true);
  panelScroll_->scrollToLeft(0.5);
  restoreIconScales();
  startSelectedKindLook(0.15);
  scheduleOnce(kCreateTimer, 0.6, [this](double) { Diamond_Create_Method(); });
  Photo_Save_Schedule();
}

// Finished kinds leave the panel and the boxes behind them close up; the
// kind now first in the panel is selected.
void Diamond_Move::Enter_Button_Reset() {
  const int count = kindCount();
  for (int finished = count; finished >= 1; --finished) {
    if (!isFinished(finished)) continue;
    for (int behind = count; behind > finished; --behind) {
      engine::Button* box = kindBoxes_[behind];
      const int place = std::stoi(box->name()) - 1;
      box->setName(std::to_string(place));
      box->setPosition(boxPosition(place));
    }
  }
  for (int kind = 1; kind <= count; ++kind) {
    engine::Button* box = kindBoxes_[kind];
    if (isFinished(kind)) box->setVisible(false);
    if (box->name() == "1" && box->isVisible()) {
      selectedKind_ = kind;
      selectionMarks_[kind]->setVisible(true);
    }
  }
  _isHolding = false;
}

// Icons rest at half size; level 41 draws its second and third stones
// larger because their pictures are smaller.
void Diamond_Move::restoreIconScales() {
  if (level_ != kLevelWithSizedIcons) return;
  kindIcons_[2]->setScale(1.0f);
  kindIcons_[3]->setScale(1.5f);
}

// The selected kind's box is lit, its icon pulses and its part of the
// design blinks.
void Diamond_Move::startSelectedKindLook(double blinkDelay) {
  selectedFrames_[selectedKind_]->setVisible(true);
  Scale_In_out(kindIcons_[selectedKind_], 0.0f, -1);
  engine::Sprite* overlay = kindOverlays_[selectedKind_];
  overlay->setVisible(true);
  auto blink = engine::repeatForever(
      engine::sequence(engine::tintTo(0.5, kOverlayDark), engine::tintTo(0.5, kOverlayLight)));
  overlay->runAction(engine::sequence(engine::delay(blinkDelay), std::move(blink)));
}

// Sparkles on every fifteenth slot (seen once it is filled) and the pool of
// placement bursts, stopped until a stone lands.
void Diamond_Move::Diamond_Create_Method() {
  for (int slot = slotCount(); slot >= 1; --slot) {
    if (slot % kSparkleEvery != 0) continue;
    engine::Sprite* sprite = slotSprites_[slot];
    auto sparkle = engine::ParticleSystem::create(ctx_, resources::Single_Star_Particle);
    sparkle->setPositionType(engine::ParticlePositionType::Grouped);
    sparkle->setPosition(Centre_Of(*sprite) + engine::Vec2{55.0f, 25.0f});
    sparkle->setScale(0.35f / _Diamond_Scale[slot]);
    sprite->addChild(std::move(sparkle));
  }
  for (engine::ParticleSystem*& burst : placeParticles_) {
    auto particles = engine::ParticleSystem::create(ctx_, resources::Stone_Apply_Particle);
    particles->setPositionType(engine::ParticlePositionType::Grouped);
    particles->stopSystem();
    burst = panZoomLayer_->addChild(std::move(particles), 1);
  }
}

// ---- Where the player was ------------------------------------------------------------

// The entry is over once the input lock has lifted and, unless the design
// is finished (which has no panel), the panel has arrived.
std::optional<Design_Place> Diamond_Move::place() const {
  const bool panelUp = filledCount_ == slotCount() || panelScroll_->isVisible();
  if (isScheduled(kTouchEnableTimer) || !panelUp) return std::nullopt;
  return Design_Place{selectedKind_, panZoomLayer_->position(), panZoomLayer_->scaleX(),
                      panelScroll_->innerContainerPosition()};
}

// What the entry leaves, at once and with input on: finished kinds out of
// the panel, the panel up and scrolled as it was, the kind the player had
// (unless it is finished now) with its look, the sparkles and bursts, and
// the page where it was.
void Diamond_Move::resumeAt(const Design_Place& place) {
  photographIfMissing();
  panZoomLayer_->setScale(place.pageScale);
  panZoomLayer_->moveClamped(place.pagePosition);
  if (filledCount_ == slotCount()) return;
  Enter_Button_Reset();
  if (place.kind >= 1 && place.kind <= kindCount() && !isFinished(place.kind)) {
    selectionMarks_[selectedKind_]->setVisible(false);
    selectedKind_ = place.kind;
    selectionMarks_[selectedKind_]->setVisible(true);
  }
  panelSprite_->setPosition(panelSprite_->position() + kPanelRise);
  panelSprite_->setVisible(true);
  panelScroll_->setVisible(true);
  panelScroll_->setInnerContainerPosition(place.panelScroll);
  restoreIconScales();
  startSelectedKindLook(0.0);
  Diamond_Create_Method();
  Photo_Save_Schedule();
}

// ---- Choosing a kind ------------------------------------------------------------------

void Diamond_Move::clearKindLooks(bool whitenOverlays) {
  for (int kind = 1; kind <= kindCount(); ++kind) {
    selectionMarks_[kind]->setVisible(false);
    selectedFrames_[kind]->setVisible(false);
    kindOverlays_[kind]->stopAllActions();
    kindOverlays_[kind]->setVisible(false);
    if (whitenOverlays) kindOverlays_[kind]->setColor(kOverlayLight);
    kindIcons_[kind]->stopAllActions();
    kindIcons_[kind]->setScale(0.5f);
  }
  restoreIconScales();
}

void Diamond_Move::Panel_Button_Click(engine::Button& sender, engine::TouchEventType type) {
  if (isBusy(Input::PanelButton) || type != engine::TouchEventType::Ended || sender.tag() == 0) return;
  const int kind = sender.tag();
  if (selectionMarks_[kind]->isVisible()) return;
  clearKindLooks(false);
  selectionMarks_[kind]->setVisible(true);
  selectedKind_ = kind;
  startSelectedKindLook(0.0);
  hintParticle_->stopSystem();
  Tap_Sound();
}

}  // namespace gem
