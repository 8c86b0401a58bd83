// Filling the design with stones. Sections: the touch's targets (top
// buttons, filled stones that wobble); filling one slot and saving it; the
// flying stone, its landing sound and burst; a finished kind leaving the
// panel; the choice of the next kind.
#include <algorithm>
#include <string>

#include "engine/core/context.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "engine/widgets/progress_bar.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "necklace/stone_flight.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "shell/action_lock.hpp"
#include "shell/game_state.hpp"
#include "shell/resource_names.hpp"
#include "shell/stored_keys.hpp"

namespace gem {

namespace {

constexpr double kPlaceThrottleSeconds = 0.002;
constexpr engine::Vec2 kFlightStartAboveBox{0.0f, 150.0f};
constexpr int kPlacementSoundCycle = 7;
constexpr double kPlacementSoundGapSeconds = 0.05;
constexpr int kBurstCycle = 27;
constexpr float kBurstScaleFactor = 6.0f;
constexpr double kWobbleStepSeconds = 0.05;
constexpr double kBoxLeaveDelaySeconds = 0.4;
constexpr float kBoxSquash = 0.15f;
constexpr double kBoxSquashSeconds = 0.15;
constexpr float kBoxJumpHeight = 200.0f;
constexpr double kBoxJumpSeconds = 0.2;
constexpr engine::Vec2 kBoxDrop{0.0f, -500.0f};
constexpr double kBoxDropSeconds = 0.2;
constexpr double kPanelScrollSeconds = 0.3;
constexpr double kAutoFillRestSeconds = 1.0;

bool isIdleAndHit(const engine::Node* button, engine::Vec2 point) {
  return button != nullptr && !button->hasRunningActions() && button->boundingBox().contains(point);
}

}  // namespace

// ---- The touch's targets ------------------------------------------------------------

// A top button still animating, or any once the level is finished, lets
// the tap through to the design.
bool Diamond_Move::tapsTopButton(engine::Vec2 scenePoint) {
  if (finishedHere_) return false;
  if (isIdleAndHit(hintButton_, scenePoint)) {
    Hint_Tap();
  } else if (isIdleAndHit(autoFillButton_, scenePoint)) {
    AutoFill_Tap();
  } else if (isIdleAndHit(resetButton_, scenePoint)) {
    Reset_Tap();
  } else {
    return false;
  }
  return true;
}

// A tap on a filled stone rocks it; never during a filling gesture.
void Diamond_Move::Wobble_Filled_Stone(engine::Vec2 point) {
  if (Start_Move) return;
  for (int slot = 1; slot <= slotCount(); ++slot) {
    engine::Sprite* sprite = slotSprites_[slot];
    if (!sprite->isVisible() || sprite->tag() != 1 || sprite->hasRunningActions() ||
        !sprite->boundingBox().contains(point)) {
      continue;
    }
    std::vector<engine::ActionPtr> steps;
    for (float degrees : {10.0f, -10.0f, 5.0f, -5.0f, 1.0f, -1.0f}) {
      steps.push_back(engine::rotateBy(kWobbleStepSeconds, degrees));
    }
    sprite->runAction(engine::sequence(std::move(steps)));
    return;
  }
}

// ---- Filling one slot ------------------------------------------------------------------

// The first empty slot of the selected kind under the point takes a stone.
void Diamond_Move::Diamond_Move_Action(engine::Vec2 point) {
  if (_isHolding || selectedKind_ < 1 || slotCount() < 1) return;
  const std::string& selectedPicture = Stone_Name[selectedKind_];
  for (int slot = 1; slot <= slotCount(); ++slot) {
    const engine::Sprite* sprite = slotSprites_[slot];
    if (sprite->boundingBox().contains(point) && !sprite->isVisible() && sprite->name() == selectedPicture &&
        sprite->tag() == -1) {
      Apply_Stone(slot);
      return;
    }
  }
}

// Every placement is saved at once (count of the kind, the slot with its
// place in the order of filling, the count of the level), so quitting at
// any moment keeps all placed stones and the order they went in. Manual
// placements are paced; the auto-fill paces itself.
void Diamond_Move::Apply_Stone(int slot) {
  if (levelWiped_) return;
  if (!autoFillRunning_) {
    if (isLocked(*placeThrottleNode_)) return;
    lockFor(*placeThrottleNode_, kPlaceThrottleSeconds);
  }
  if (hintParticle_->isActive()) hintParticle_->stopSystem();
  Start_Move = true;

  const int kind = selectedKind_;
  placedCount_[kind] += 1;
  progressBars_[kind]->setPercentage(percentPerStone_[kind] * static_cast<float>(placedCount_[kind]));
  ctx_.store.setInt(keys::Shape_Counter(level_, kind), placedCount_[kind]);
  ctx_.store.flush();

  ctx_.store.setInt(keys::Diamond_Enable(level_, slot), 1);
  ctx_.store.setInt(keys::Diamond_Order(level_, slot), filledCount_ + 1);
  if (autoFillUnpaid_ && isFinished(selectedKind_)) payForAutoFill();
  ctx_.store.flush();
  engine::Sprite* sprite = slotSprites_[slot];
  sprite->setTag(ctx_.store.getInt(keys::Diamond_Enable(level_, slot)));
  sprite->setScale(_Diamond_Scale[slot]);

  launchFlyingStone(slot);

  filledCount_ += 1;
  if (filledCount_ == slotCount()) finishedHere_ = true;
  ctx_.store.setInt(keys::View_Done_Counter(level_), filledCount_);
  ctx_.store.flush();
  Reset_Button_Call();
}

// ---- The flying stone ---------------------------------------------------------------------

// From above the selected kind's box to the slot, shrinking and turning to
// the slot's angle; the slot shows when the stone lands.
void Diamond_Move::launchFlyingStone(int slot) {
  const engine::Button* box = kindBoxes_[selectedKind_];
  const engine::Sprite* target = slotSprites_[slot];
  const engine::Vec2 from = convertToNodeSpace(box->parent()->convertToWorldSpace(box->position()));
  const engine::Vec2 to = convertToNodeSpace(panZoomLayer_->convertToWorldSpace(target->position()));

  Fly_Stone(ctx_, *this, Stone_Name[selectedKind_], from + kFlightStartAboveBox, to, target->rotation(),
            [this, slot] { landStone(slot); });
}

// At most one chime and burst per short gap, however fast the filling.
void Diamond_Move::landStone(int slot) {
  if (!isLocked(*blankBackSprite_)) {
    ctx_.audio.playEffect(resources::formatName(resources::SFX_Pattern, sfxIndex_));
    sfxIndex_ = sfxIndex_ % kPlacementSoundCycle + 1;
    Stone_Particle(slot);
    lockFor(*blankBackSprite_, kPlacementSoundGapSeconds);
  }
  slotSprites_[slot]->setVisible(true);
  countLandedStone(slot);
}

// The box of the stone's kind counts down as the stone arrives.
void Diamond_Move::countLandedStone(int slot) {
  const int kind = _Diamond_Shape_Change[slot];
  stonesLeft_[kind] = std::max(0, stonesLeft_[kind] - 1);
  stonesLeftLabels_[kind]->setString(std::to_string(stonesLeft_[kind]));
}

// The bursts take turns, so a quick row of placements keeps each one alive.
void Diamond_Move::Stone_Particle(int slot) {
  particleIndex_ = particleIndex_ < kBurstCycle ? particleIndex_ + 1 : 1;
  engine::ParticleSystem* burst = placeParticles_[static_cast<std::size_t>(particleIndex_ - 1)];
  if (burst == nullptr) return;  // the pool is made by the entry animation
  burst->setTexture(ctx_.textures.get(Stone_Name[_Diamond_Shape_Change[slot]]));
  burst->setPosition(_Diamond_Position[slot]);
  burst->setScale(_Diamond_Scale[slot] * kBurstScaleFactor);
  burst->resetSystem();
}

// ---- A finished kind -------------------------------------------------------------------------

// Filling stops while the finished kind's box leaves and the others close up.
void Diamond_Move::Reset_Button_Call() {
  if (!isFinished(selectedKind_)) return;
  Start_Move = false;
  _isHolding = true;
  panelScroll_->setEnabled(false);
  selectionMarks_[selectedKind_]->setVisible(false);
  selectedFrames_[selectedKind_]->setVisible(false);
  sendFinishedBoxAway(selectedKind_);
}

// Squashes three times while it hops and drops out of the panel.
void Diamond_Move::sendFinishedBoxAway(int kind) {
  engine::Button* box = kindBoxes_[kind];
  box->stopAllActions();
  const float sx = box->scaleX();
  const float sy = box->scaleY();
  auto squash = engine::repeat(engine::sequence(engine::scaleTo(kBoxSquashSeconds, sx - kBoxSquash, sy + kBoxSquash),
                                                engine::scaleTo(kBoxSquashSeconds, sx, sy)),
                               3);
  auto leave = engine::sequence(engine::call([this] { ctx_.audio.playEffect(std::string(resources::Tool_Exit)); }),
                                engine::jumpBy(kBoxJumpSeconds, {0.0f, 0.0f}, kBoxJumpHeight, 1),
                                engine::moveBy(kBoxDropSeconds, kBoxDrop));
  box->runAction(engine::sequence(engine::delay(kBoxLeaveDelaySeconds), engine::spawn(std::move(squash), std::move(leave)),
                                  engine::hide(), engine::call([this, kind] { closePanelGap(kind); })));
}

// The boxes behind the finished one move one place left.
void Diamond_Move::closePanelGap(int finished) {
  for (int kind = kindCount(); kind > finished; --kind) {
    engine::Button* box = kindBoxes_[kind];
    const int place = std::stoi(box->name()) - 1;
    box->setName(std::to_string(place));
    box->setPosition(boxPosition(place));
  }
  panelScroll_->setEnabled(true);
  panelScroll_->scrollToLeft(kPanelScrollSeconds);
  View_Done();
}

// ---- The next kind ------------------------------------------------------------------------------

// The auto-fill button rests a second (keeping the scene busy), then either
// the level is finished or the kind now first in the panel is selected.
void Diamond_Move::View_Done() {
  autoFillButton_->stopAllActions();
  autoFillButton_->setScale(Item_Scale);
  autoFillButton_->setTag(-1);
  lockFor(*autoFillButton_, kAutoFillRestSeconds);
  autoFillRunning_ = false;
  if (filledCount_ == slotCount()) {
    Level_Finished();
    return;
  }
  selectFirstKindInPanel();
  Start_Move = false;
}

void Diamond_Move::selectFirstKindInPanel() {
  int first = 0;
  for (int kind = 1; kind <= kindCount() && first == 0; ++kind) {
    const engine::Button* box = kindBoxes_[kind];
    if (box->name() == "1" && box->isVisible()) first = kind;
  }
  if (first == 0) return;
  clearKindLooks(true);
  _isHolding = false;
  selectedKind_ = first;
  selectionMarks_[first]->setVisible(true);
  startSelectedKindLook(0.0);
}

}  // namespace gem
