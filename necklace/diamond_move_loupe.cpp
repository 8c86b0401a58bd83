// The loupe: slots of the finest designs are only a few points wide on a
// phone, so while a finger fills at a small zoom a round glass above it
// shows the page under the finger three times larger, with the finger's
// point marked. It is drawn only: the touch fills what it would fill
// without it.
#include <algorithm>
#include <cmath>

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/event_dispatcher.hpp"
#include "engine/core/touch.hpp"
#include "engine/services/log.hpp"
#include "engine/widgets/magnifier.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/pan_zoom_layer.hpp"
#include "shell/game_state.hpp"

namespace gem {

namespace {

constexpr const char* kLoupeTimer = "Loupe_Follow";
constexpr float kLoupeRadius = 95.0f;
constexpr float kLoupeZoom = 3.0f;
// At this zoom and above the page is large enough to fill without it.
constexpr float kLoupeZoomLimit = 2.5f;
// Room kept between the finger's point and the glass: a fingertip is about
// 100 points across in this design space, and the hand lies below it.
constexpr float kFingerClearance = 70.0f;
// Above the tutorial's nodes, below the settings overlay's popups.
constexpr int kLoupeZOrder = 50;

}  // namespace

void Diamond_Move::buildLoupe() {
  const engine::Size window = ctx_.director.windowPixelSize();
  const engine::Size world = ctx_.director.visibleSize();
  const float pixelsPerPoint = world.width > 0.0f ? window.width / world.width * Max_ScaleX : 1.0f;
  const int pixelsAcross = std::max(1, static_cast<int>(std::ceil(2.0f * kLoupeRadius * pixelsPerPoint)));
  std::unique_ptr<engine::Magnifier> glass = engine::Magnifier::create(ctx_.platform.renderer(), kLoupeRadius, pixelsAcross);
  if (glass == nullptr) {
    engine::log("decoration: no loupe, its picture could not be made");
    return;
  }
  loupe_ = addChild(std::move(glass), kLoupeZOrder);
  loupe_->setVisible(false);
}

// Only a finger that is filling, on a page shown small, with no popup.
bool Diamond_Move::loupeWanted() const {
  return loupe_ != nullptr && loupeFinger_.has_value() && Start_Move && !PopupOpen && !autoFillRunning_ &&
         panZoomLayer_->scaleX() < kLoupeZoomLimit;
}

void Diamond_Move::followWithLoupe(const engine::Touch& touch) {
  if (loupe_ == nullptr) return;
  if (!loupeFinger_.has_value()) loupeFinger_ = touch.id();
  if (*loupeFinger_ != touch.id()) return;
  refreshLoupe();
  if (loupe_->isVisible()) scheduleEveryFrame(kLoupeTimer, [this](double) { refreshLoupe(); });
}

// Above the finger when there is room, else beside it on the wider side;
// always inside the screen and never over the finger's point.
void Diamond_Move::refreshLoupe() {
  if (!loupeWanted()) {
    loupe_->setVisible(false);
    return;
  }
  const engine::Touch* finger = ctx_.director.eventDispatcher().activeTouch(*loupeFinger_);
  if (finger == nullptr) return;
  const engine::Vec2 point = convertToNodeSpace(finger->location());
  const engine::Vec2 low = convertToNodeSpace({0.0f, 0.0f});
  const engine::Vec2 high = convertToNodeSpace({ctx_.director.visibleSize().width, ctx_.director.visibleSize().height});
  const float reach = kLoupeRadius + kFingerClearance;
  engine::Vec2 centre = point + engine::Vec2{0.0f, reach};
  if (centre.y + kLoupeRadius > high.y) {
    const bool roomOnLeft = point.x - low.x > high.x - point.x;
    centre = point + engine::Vec2{roomOnLeft ? -reach : reach, 0.0f};
    centre.y = std::clamp(centre.y, low.y + kLoupeRadius, high.y - kLoupeRadius);
  } else {
    centre.x = std::clamp(centre.x, low.x + kLoupeRadius, high.x - kLoupeRadius);
  }
  loupe_->setPosition(centre);
  loupe_->setVisible(true);
  loupe_->look(*panZoomLayer_, finger->location(), kLoupeZoom);
}

void Diamond_Move::dropLoupe(const engine::Touch& touch) {
  if (loupeFinger_ == touch.id()) hideLoupe();
}

void Diamond_Move::hideLoupe() {
  loupeFinger_.reset();
  unschedule(kLoupeTimer);
  if (loupe_ != nullptr) loupe_->setVisible(false);
}

}  // namespace gem
