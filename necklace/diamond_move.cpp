// Sections: opening the scene; life of the layer; busy rule; input; shared
// helpers.
#include "necklace/diamond_move.hpp"

#include <initializer_list>
#include <optional>

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/event_dispatcher.hpp"
#include "engine/core/event_listener.hpp"
#include "engine/core/sprite.hpp"
#include "engine/core/touch.hpp"
#include "engine/core/transition.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/log.hpp"
#include "engine/widgets/button.hpp"
#include "shell/scene_links.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "shell/action_lock.hpp"
#include "shell/game_state.hpp"
#include "shell/hand_indication.hpp"
#include "shell/resource_names.hpp"

namespace gem {

// ---- Opening the scene ------------------------------------------------------

namespace {

// A level that cannot be played: back where the player came from. The
// level screen turned every touch off for the hand-over, and this scene,
// which would have turned them on again, never starts.
void Leave_Unplayable_Level(const engine::Context& ctx) {
  ctx.director.eventDispatcher().setEnabled(true);
  if (Level_Screen_Opener) {
    Open_Level_Screen(ctx, 0.0);
  } else {
    Open_Main_Menu(ctx, 0.0);
  }
}

// The scene made runs: as the first scene, or in place of the running one
// through `transition` (none: from the next frame). None made (the level
// refused): back where the player came from.
void Run_Design_Scene(const engine::Context& ctx, std::unique_ptr<engine::Scene> scene,
                      const std::optional<engine::TransitionStyle>& transition) {
  if (!scene) {
    Leave_Unplayable_Level(ctx);
    return;
  }
  if (ctx.director.runningScene() == nullptr) {
    ctx.director.runWithScene(std::move(scene));
  } else if (transition) {
    ctx.director.replaceScene(std::move(scene), *transition);
  } else {
    ctx.director.replaceScene(std::move(scene));
  }
}

}  // namespace

void Open_Diamond_Move(const engine::Context& ctx, double fadeSeconds) {
  Open_Diamond_Move_With(ctx, engine::TransitionStyle::fade(fadeSeconds));
}

void Open_Diamond_Move_With(const engine::Context& ctx, const engine::TransitionStyle& transition) {
  Run_Design_Scene(ctx, Diamond_Move::createScene(ctx), transition);
}

void Reopen_Diamond_Move(const engine::Context& ctx, const Design_Place& place) {
  Run_Design_Scene(ctx, Diamond_Move::createScene(ctx, place), std::nullopt);
}

std::unique_ptr<engine::Scene> Diamond_Move::createScene(const engine::Context& ctx,
                                                         std::optional<Design_Place> resume) {
  auto layer = std::make_unique<Diamond_Move>(ctx);
  layer->resume_ = resume;
  if (!layer->init()) {
    return nullptr;
  }
  auto scene = engine::Scene::create();
  scene->addChild(std::move(layer));
  return scene;
}

// ---- Life of the layer --------------------------------------------------------

Diamond_Move::Diamond_Move(const engine::Context& ctx) : ctx_(ctx) {}

Diamond_Move::~Diamond_Move() {
  // A reward arriving on the host's thread must not reach a half-destroyed
  // scene: unregister before any member goes.
  if (promovaRewardListener.load() == this) {
    Promova::removePromovaRewardListener();
  }
}

engine::Vec2 Diamond_Move::boxPosition(int n) { return {155.0f + 235.0f * static_cast<float>(n - 1), 170.0f}; }

void Diamond_Move::Touch_Enable() { ctx_.director.eventDispatcher().setEnabled(true); }

void Diamond_Move::onExit() {
  if (isScheduled(kTouchEnableTimer)) Touch_Enable();
}

// ---- Busy rule ------------------------------------------------------------------

bool Diamond_Move::isBusy(Input input) const {
  const auto anyRunning = [](std::initializer_list<const engine::Node*> nodes) {
    for (const engine::Node* node : nodes) {
      if (node != nullptr && node->hasRunningActions()) return true;
    }
    return false;
  };
  const engine::Node* zoom = panZoomLayer_;
  // The start delay holds back every input but a tap on a panel box.
  const bool starting = startDelayNode_ != nullptr && isLocked(*startDelayNode_);
  switch (input) {
    case Input::TouchBegan:
      return PopupOpen || starting || anyRunning({panelSprite_, zoom, autoFillButton_, backdropSprite_});
    case Input::TouchMoved:
    case Input::HintMethod:
      return PopupOpen || starting || anyRunning({panelSprite_, zoom, autoFillButton_});
    case Input::TouchEnded:
      return starting;
    case Input::HintAd:
      return PopupOpen || starting || anyRunning({panelSprite_, zoom, autoFillButton_, hintAdButton_, backdropSprite_});
    case Input::AutoFillAd:
      return PopupOpen || starting ||
             anyRunning({panelSprite_, zoom, autoFillButton_, autoFillAdButton_, backdropSprite_});
    case Input::PanelButton:
      return PopupOpen || anyRunning({autoFillButton_});
  }
  return true;
}

// ---- Input ------------------------------------------------------------------------

// Touches only: the overlay hears the Back key, and a key leaves a pending
// rewarded ad's listener in place (Escape on the desktop's "reward is on
// its way" panel must not lose the reward).
void Diamond_Move::installListeners() {
  auto touches = std::make_unique<engine::TouchOneByOneListener>();
  touches->setSwallowTouches(false);
  touches->onBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
  touches->onMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
  touches->onEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
  addListener(std::move(touches));
}

// The scene hears every touch (claimed, not swallowed) before the
// pan-and-zoom layer: a first contact that fills a slot sets Start_Move, so
// the layer leaves that gesture alone. A gesture ends its filling once the
// start delay and any auto-fill are over.
bool Diamond_Move::onTouchBegan(const engine::Touch& touch) {
  if (isBusy(Input::TouchBegan)) return true;
  const engine::Vec2 inDesign = panZoomLayer_->convertTouchToNodeSpace(touch);
  if (!tapsTopButton(convertTouchToNodeSpace(touch))) Diamond_Move_Action(inDesign);
  Wobble_Filled_Stone(inDesign);
  followWithLoupe(touch);
  return true;
}

void Diamond_Move::onTouchMoved(const engine::Touch& touch) {
  if (isBusy(Input::TouchMoved)) return;
  Diamond_Move_Action(panZoomLayer_->convertTouchToNodeSpace(touch));
  followWithLoupe(touch);
}

// The loupe leaves with its finger, whatever the scene is busy with.
void Diamond_Move::onTouchEnded(const engine::Touch& touch) {
  dropLoupe(touch);
  if (isBusy(Input::TouchEnded)) return;
  if (!autoFillButton_->hasRunningActions()) Start_Move = false;
}

// ---- Shared helpers ----------------------------------------------------------------

void Diamond_Move::Tap_Sound() {
  if (DM_Hand != nullptr) {
    DM_Hand->HideHand();
    DM_Hand->HideRound1();
    DM_Hand->HideRound2();
    DM_Hand->HideArrow1();
  }
  ctx_.audio.playEffect(std::string(resources::Button_Press));
}

engine::Vec2 Centre_Of(const engine::Node& node) {
  const engine::Size size = node.contentSize();
  return {size.width / 2.0f, size.height / 2.0f};
}

bool Diamond_Move::isFinished(int kind) const { return placedCount_[kind] == _Total_Stone[kind]; }

}  // namespace gem
