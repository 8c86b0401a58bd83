// Scroll view. Sections: the attenuated move, creation and sizes, touches,
// drag, release and inertia, moving by code.
#include "engine/widgets/scroll_view.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/action.hpp"
#include "engine/core/director.hpp"
#include "engine/core/event_listener.hpp"
#include "engine/core/touch.hpp"
#include "engine/widgets/button_hit_test.hpp"
#include "engine/widgets/scroll_view_bar.hpp"

namespace engine {
namespace {

constexpr int kAutoScrollTag = 0x5c011;
// Past an end while dragging, the container moves this share of the finger.
constexpr float kBounceResistance = 0.5f;
// Inertia: the speed falls by e every this many seconds, much faster past an
// end; below the stop speed (points a second) the motion ends.
constexpr double kInertiaTimeConstant = 0.3;
constexpr double kPastEndTimeConstant = 0.04;
constexpr float kStopSpeed = 10.0f;
// The release speed is measured over this much of the finger's last travel.
constexpr double kVelocityWindow = 0.1;

// --- The attenuated move ----------------------------------------------------------

// Moves a node to a position, fast at first and slowing down to it (a cubic
// ease-out), arriving exactly at the end of its time.
class AttenuatedMove : public IntervalAction {
 public:
  AttenuatedMove(double seconds, Vec2 to) : IntervalAction(seconds), to_(to) {}

  void update(double progress) override {
    const double rest = 1.0 - progress;
    const auto eased = static_cast<float>(1.0 - rest * rest * rest);
    target()->setPosition(from_ + (to_ - from_) * eased);
  }

 protected:
  void onStart(Node& target) override { from_ = target.position(); }

 private:
  Vec2 from_;
  Vec2 to_;
};

Size atLeast(Size size, Size minimum) {
  return {std::max(size.width, minimum.width), std::max(size.height, minimum.height)};
}

// How far the finger went along the scroll direction.
float travel(Vec2 alongScroll) { return alongScroll.length(); }

// One axis of a drag step: free inside the ends, resisted past them.
float dragAxis(float position, float delta, float low, float high, bool bounce) {
  const float next = position + delta;
  if (!bounce) {
    return std::clamp(next, low, high);
  }
  if (next > high) {
    const float from = std::max(position, high);
    return from + (next - from) * kBounceResistance;
  }
  if (next < low) {
    const float from = std::min(position, low);
    return from + (next - from) * kBounceResistance;
  }
  return next;
}

}  // namespace

// --- Creation and sizes ------------------------------------------------------------

ScrollView::ScrollView(Direction direction, Size viewSize) : direction_(direction) {
  inner_ = Node::addChild(Node::create());
  scrollBar_ = Node::addChild(std::make_unique<ScrollViewBar>(*this), std::numeric_limits<int>::max() - 1);
  // The watcher sits on a node drawn above the content, so that it hears a
  // touch before the buttons inside do.
  Node* watcherNode = Node::addChild(Node::create(), std::numeric_limits<int>::max());
  watcher_ = watcherNode->addListener(std::make_unique<TouchOneByOneListener>());
  watcher_->onBegan = [this](const Touch& touch) { return watchBegan(touch); };
  watcher_->onMoved = [this](const Touch& touch) { watchMoved(touch); };
  watcher_->onEnded = [this](const Touch& touch) { watchEnded(touch, true); };
  watcher_->onCancelled = [this](const Touch& touch) { watchEnded(touch, false); };
  // Behind the content: takes what nobody inside took.
  auto* backstop = addListener(std::make_unique<TouchOneByOneListener>());
  backstop->setSwallowTouches(true);
  backstop->onBegan = [this](const Touch& touch) { return isTouchOnView(touch); };

  setContentSize(viewSize);
  scheduleUpdate();
}

std::unique_ptr<ScrollView> ScrollView::create(Direction direction, Size viewSize) {
  return std::make_unique<ScrollView>(direction, viewSize);
}

void ScrollView::setContentSize(Size size) {
  Node::setContentSize(size);
  setInnerContainerSize(requestedInnerSize_);
}

void ScrollView::setInnerContainerSize(Size size) {
  requestedInnerSize_ = size;
  inner_->setContentSize(atLeast(size, contentSize()));
  setInnerContainerPosition({leftEnd(), topEnd()});
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
  stopScrolling();
  inner_->setPosition(position);
}

float ScrollView::rightEnd() const { return contentSize().width - innerContainerSize().width; }
float ScrollView::topEnd() const { return contentSize().height - innerContainerSize().height; }

Vec2 ScrollView::clampedToEnds(Vec2 position) const {
  return {std::clamp(position.x, rightEnd(), leftEnd()), std::clamp(position.y, topEnd(), bottomEnd())};
}

void ScrollView::setScrollBarEnabled(bool shown) { scrollBar_->setVisible(shown); }

std::optional<Rect> ScrollView::clipRect() const {
  if (!clipping_) {
    return std::nullopt;
  }
  return Rect(0, 0, contentSize().width, contentSize().height);
}

// --- Touches -----------------------------------------------------------------------

bool ScrollView::isTouchOnView(const Touch& touch) const {
  if (!isShownOnStage(*this)) {
    return false;
  }
  return touchHitsContent(*this, touch) || (!clipping_ && isTouchOnOverhangingContent(touch));
}

bool ScrollView::isTouchOnOverhangingContent(const Touch& touch) const {
  const Vec2 point = inner_->convertToNodeSpace(touch.location());
  return std::any_of(inner_->children().begin(), inner_->children().end(), [point](const auto& child) {
    return child->isVisible() && child->boundingBox().contains(point);
  });
}

bool ScrollView::holdsTouch(const Touch& touch) const { return finger_ && *finger_ == touch.id(); }

bool ScrollView::watchBegan(const Touch& touch) {
  const EventDispatcher& events = director()->eventDispatcher();
  const bool holdingAnother = finger_ && events.activeTouch(*finger_) != nullptr;
  if (holdingAnother || !isTouchOnView(touch)) {
    return false;
  }
  finger_ = touch.id();
  dragging_ = false;
  ignoringTouch_ = !enabled_;
  // A disabled view keeps the touch from everything inside and behind it.
  watcher_->setSwallowTouches(ignoringTouch_);
  samples_.clear();
  if (!ignoringTouch_) {
    stopScrolling();
    samples_.push_back({clock_, touch.location()});
  }
  return true;
}

void ScrollView::watchMoved(const Touch& touch) {
  if (!holdsTouch(touch) || ignoringTouch_) {
    return;
  }
  samples_.push_back({clock_, touch.location()});
  if (!dragging_ && travel(alongScroll(touch.location() - touch.startLocation())) > kDragThreshold) {
    startDrag(touch);
  }
  if (dragging_) {
    dragBy(touch.delta());
  }
}

void ScrollView::watchEnded(const Touch& touch, bool withInertia) {
  if (!holdsTouch(touch)) {
    return;
  }
  samples_.push_back({clock_, touch.location()});
  const bool wasDragging = dragging_ && !ignoringTouch_;
  const Vec2 velocity = releaseVelocity();
  dropTouch();
  if (!wasDragging) {
    return;
  }
  if (withInertia && inertia_ && travel(velocity) > kStopSpeed) {
    inertiaVelocity_ = velocity;
  } else {
    bounceBackIfPastAnEnd();
  }
}

void ScrollView::dropTouch() {
  finger_.reset();
  dragging_ = false;
  ignoringTouch_ = false;
  samples_.clear();
}

void ScrollView::onExit() {
  dropTouch();
  inertiaVelocity_.reset();
}

void ScrollView::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled || !finger_ || ignoringTouch_ || !isRunning()) {
    return;
  }
  // The touch in progress is taken from the content and ignored from now on.
  if (const Touch* touch = director()->eventDispatcher().activeTouch(*finger_)) {
    director()->eventDispatcher().cancelClaims(*touch, *this, watcher_);
  }
  const bool wasDragging = dragging_;
  ignoringTouch_ = true;
  dragging_ = false;
  watcher_->setSwallowTouches(true);
  if (wasDragging) {
    bounceBackIfPastAnEnd();
  }
}

// --- Drag --------------------------------------------------------------------------

void ScrollView::startDrag(const Touch& touch) {
  dragging_ = true;
  // From now on the touch is the view's alone.
  watcher_->setSwallowTouches(true);
  director()->eventDispatcher().cancelClaims(touch, *this, watcher_);
}

void ScrollView::dragBy(Vec2 fingerDelta) {
  const Vec2 delta = alongScroll(fingerDelta);
  const Vec2 position = inner_->position();
  inner_->setPosition({dragAxis(position.x, delta.x, rightEnd(), leftEnd(), bounce_),
                       dragAxis(position.y, delta.y, topEnd(), bottomEnd(), bounce_)});
}

// --- Release and inertia ---------------------------------------------------------------

Vec2 ScrollView::releaseVelocity() const {
  if (samples_.empty()) {
    return {};
  }
  const Sample& last = samples_.back();
  const auto first = std::find_if(samples_.begin(), samples_.end(),
                                  [&last](const Sample& sample) { return sample.time >= last.time - kVelocityWindow; });
  const double span = last.time - first->time;
  if (span <= 0.0) {
    return {};
  }
  return alongScroll(last.location - first->location) * static_cast<float>(1.0 / span);
}

void ScrollView::update(double seconds) {
  clock_ += seconds;
  if (inertiaVelocity_) {
    stepInertia(seconds);
  }
}

void ScrollView::stepInertia(double seconds) {
  Vec2& velocity = *inertiaVelocity_;
  const Vec2 moved = inner_->position() + velocity * static_cast<float>(seconds);
  const Vec2 inside = clampedToEnds(moved);
  const bool pastAnEnd = !(moved == inside);
  inner_->setPosition(bounce_ ? moved : inside);
  if (pastAnEnd && !bounce_) {
    // Stopped by the end it ran into.
    velocity = {moved.x == inside.x ? velocity.x : 0.0f, moved.y == inside.y ? velocity.y : 0.0f};
  }
  const double timeConstant = pastAnEnd && bounce_ ? kPastEndTimeConstant : kInertiaTimeConstant;
  velocity = velocity * static_cast<float>(std::exp(-seconds / timeConstant));
  if (travel(velocity) <= kStopSpeed) {
    inertiaVelocity_.reset();
    bounceBackIfPastAnEnd();
  }
}

void ScrollView::bounceBackIfPastAnEnd() {
  const Vec2 end = clampedToEnds(inner_->position());
  if (!(end == inner_->position())) {
    scrollTo(end, kBounceBackSeconds);
  }
}

// --- Moving by code ---------------------------------------------------------------------

bool ScrollView::isScrolling() const {
  return dragging_ || inertiaVelocity_.has_value() || inner_->actionByTag(kAutoScrollTag) != nullptr;
}

void ScrollView::stopScrolling() {
  inertiaVelocity_.reset();
  inner_->stopActionsByTag(kAutoScrollTag);
}

void ScrollView::scrollTo(Vec2 position, double seconds) {
  stopScrolling();
  auto move = std::make_unique<AttenuatedMove>(seconds, position);
  move->setTag(kAutoScrollTag);
  inner_->runAction(std::move(move));
}

void ScrollView::jumpToLeft() { setInnerContainerPosition({leftEnd(), inner_->position().y}); }
void ScrollView::jumpToRight() { setInnerContainerPosition({rightEnd(), inner_->position().y}); }
void ScrollView::jumpToTop() { setInnerContainerPosition({inner_->position().x, topEnd()}); }
void ScrollView::jumpToBottom() { setInnerContainerPosition({inner_->position().x, bottomEnd()}); }

void ScrollView::scrollToLeft(double seconds) { scrollTo({leftEnd(), inner_->position().y}, seconds); }
void ScrollView::scrollToRight(double seconds) { scrollTo({rightEnd(), inner_->position().y}, seconds); }

}  // namespace engine
