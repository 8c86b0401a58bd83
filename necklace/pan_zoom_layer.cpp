/*
 * Turns touch events into clamped drags and pinches of the layer. Each handler first refreshes the
 * copied touches and then decides whether the gesture is its own; while fingers move, one followed
 * touch pans and two pinch. Both ways end in moveClamped, pinching by way of setScale, so the
 * bounds hold after either. The copies in followed belong to the layer, while _touches only points
 * at them, so whatever adds or drops a copy must publish the list again.
 */
#include "necklace/pan_zoom_layer.hpp"

// Sections: creation and stage; clamped zoom and move; touch handlers;
// followed touches.

#include <algorithm>
#include <cmath>

#include "engine/core/director.hpp"
#include "engine/core/event_listener.hpp"
#include "shell/game_state.hpp"

namespace gem {
namespace {

engine::Size windowSize() {
  const engine::Director* director = engine::Director::current();
  // Without a current director the layer is built with an empty size.
  return director != nullptr ? director->windowSize() : engine::Size{};
}

}  // namespace

// ---- Creation and stage ------------------------------------------------------

PanZoomLayer::PanZoomLayer() : engine::ColorLayer({255, 0, 0, 0}, windowSize()) { setAnchorPoint({0.0f, 0.0f}); }

PanZoomLayer::~PanZoomLayer() {
  // _touches is shared and points into this layer's copies, so they are withdrawn before they are
  // freed. A layer that follows nothing leaves the list alone, as another may have filled it.
  if (!followed.empty()) dropAllTouches();
}

std::unique_ptr<PanZoomLayer> PanZoomLayer::create() {
  auto layer = std::make_unique<PanZoomLayer>();
  _isHolding = false;
  return layer;
}

void PanZoomLayer::onEnter() {
  engine::ColorLayer::onEnter();
  // touchListener stays set after onExit, so entering again adds no second listener that would
  // handle each event twice.
  if (touchListener != nullptr) return;
  auto listener = std::make_unique<engine::TouchAllAtOnceListener>();
  listener->onBegan = [this](const auto& touches) { onTouchesBegan(touches); };
  listener->onMoved = [this](const auto& touches) { onTouchesMoved(touches); };
  listener->onEnded = [this](const auto& touches) { onTouchesEnded(touches); };
  touchListener = addListener(std::move(listener));
}

void PanZoomLayer::onExit() {
  dropAllTouches();
  engine::ColorLayer::onExit();
}

void PanZoomLayer::Holding() { _isHolding = true; }
void PanZoomLayer::UnHolding() { _isHolding = false; }

// ---- Clamped zoom and move ---------------------------------------------------

void PanZoomLayer::SetPanBoundsRect(engine::Rect rect) {
  panBounds = rect;
  const engine::Director* director = this->director() != nullptr ? this->director() : engine::Director::current();
  const engine::Size visible = director != nullptr ? director->visibleSize() : engine::Size{};
  // The size is a divisor below; without one minScale keeps its earlier value.
  if (visible.width > 0.0f && visible.height > 0.0f) {
    minScale = std::max(rect.size.width / visible.width, rect.size.height / visible.height);
  }
}

void PanZoomLayer::setScale(float scale) {
  scale = std::min(std::max(scale, minScale), maxScale);
  engine::ColorLayer::setScale(scale);
  // The limits in moveClamped grow with the scale, so a position that was allowed before may now
  // lie outside them.
  moveClamped(position());
}

void PanZoomLayer::moveClamped(engine::Vec2 point) {
  setPosition(point);
  // Without bounds the point set above stands as given.
  if (panBounds.isZero()) return;
  const float s = scaleX();
  const engine::Size content = contentSize();
  // With bounds from x = -320 to 320, a content width of 640 and scale 2, x stays within 2 * -320
  // + 640 = 0 and 2 * 320 = 640. At scale 1 both limits are 320, so the layer cannot move
  // sideways.
  engine::Vec2 clamped = point;
  if (point.x < s * panBounds.minX() + content.width) clamped.x = s * panBounds.minX() + content.width;
  if (point.x > s * panBounds.maxX()) clamped.x = s * panBounds.maxX();
  if (point.y > s * panBounds.maxY()) clamped.y = s * panBounds.maxY();
  if (point.y < s * panBounds.minY() + content.height) clamped.y = s * panBounds.minY() + content.height;
  setPosition(clamped);
}

// ---- Touch handlers ----------------------------------------------------------

bool PanZoomLayer::ignoresGestures() const { return PopupOpen || hasRunningActions(); }

void PanZoomLayer::onTouchesBegan(const std::vector<const engine::Touch*>& touches) {
  // This comes before the tests so that the copies keep up even while a popup or a running action
  // blocks gestures.
  refreshFollowed(touches, Touch_Phase::Began);
  if (ignoresGestures()) return;
  // A finger that joins two followed ones drops both; unless Start_Move is set, the new one alone
  // is followed and pans.
  if (followed.size() >= 2) {
    dropAllTouches();
    Holding();
  }
  if (Start_Move) return;
  for (const engine::Touch* touch : touches) follow(*touch);
  Holding();
}

void PanZoomLayer::onTouchesMoved(const std::vector<const engine::Touch*>& touches) {
  refreshFollowed(touches, Touch_Phase::Moved);
  if (Start_Move || ignoresGestures()) return;
  // Fingers that land in one event are all followed, so three at once match neither branch and
  // move nothing.
  if (followed.size() == 2) {
    pinch();
  } else if (followed.size() == 1) {
    pan();
  }
}

// Any touch that ends ends the whole gesture, unless a popup is open: then
// the touches stay followed.
void PanZoomLayer::onTouchesEnded(const std::vector<const engine::Touch*>& touches) {
  refreshFollowed(touches, Touch_Phase::Ended);
  if (PopupOpen) return;
  UnHolding();
  dropAllTouches();
}

// Zooms by how much the distance between the two fingers changed. Two
// fingers that were at one point give no ratio and leave the scale alone.
void PanZoomLayer::pinch() {
  Holding();
  const engine::Touch& a = followed[0]->touch;
  const engine::Touch& b = followed[1]->touch;
  const float before = a.previousLocation().distanceTo(b.previousLocation());
  const float now = a.location().distanceTo(b.location());
  // The negated test also refuses a distance that is not a number.
  if (!(before > 0.0f) || !std::isfinite(now / before)) return;
  // Fingers going from 100 to 120 apart take scale 1.5 to 1.8, before setScale applies its limits.
  setScale(scaleX() * now / before);
}

void PanZoomLayer::pan() {
  Holding();
  moveClamped(position() + followed[0]->touch.delta());
}

// ---- Followed touches ----------------------------------------------------------

// Brings the copies of the event's fingers up to date. A finger that
// begins again had ended unheard, so its old copy no longer follows it.
void PanZoomLayer::refreshFollowed(const std::vector<const engine::Touch*>& touches, Touch_Phase phase) {
  for (const engine::Touch* touch : touches) {
    for (const auto& copy : followed) {
      // A copy whose end was heard must not pick up a later finger that has the same id.
      if (!copy->live || copy->touch.id() != touch->id()) continue;
      if (phase != Touch_Phase::Began) copy->touch = *touch;
      copy->live = phase == Touch_Phase::Moved;
    }
  }
}

void PanZoomLayer::follow(const engine::Touch& touch) {
  // Each copy has its own allocation, so its address in _touches holds when the vector grows.
  followed.push_back(std::make_unique<Followed_Touch>(Followed_Touch{touch, true}));
  publishTouches();
}

void PanZoomLayer::dropAllTouches() {
  followed.clear();
  publishTouches();
}

void PanZoomLayer::publishTouches() {
  _touches.clear();
  for (const auto& copy : followed) _touches.push_back(&copy->touch);
}

}  // namespace gem
