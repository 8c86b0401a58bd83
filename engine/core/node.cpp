// Node: tree, transform, stage, actions, timers, listeners and the draw walk.
// Sections: tree, transform and spaces, stage, actions and timers,
// listeners, drawing.
#include "engine/core/node.hpp"

#include <algorithm>

#include "engine/core/director.hpp"
#include "engine/core/draw_context.hpp"
#include "engine/core/event_listener.hpp"
#include "engine/services/log.hpp"
#include "engine/core/touch.hpp"

namespace engine {

Node::Node() = default;

Node::~Node() {
  // exitStage clears director_, so it is still set only if the node dies without having left the
  // stage. Untracking then keeps the scheduler from holding a dangling pointer.
  if (director_ != nullptr) {
    log("a node was destroyed while on the stage");
    if (tracked_) {
      director_->scheduler().untrack(*this);
    }
  }
}

std::unique_ptr<Node> Node::create() { return std::make_unique<Node>(); }

// --- Tree -------------------------------------------------------------------

Node* Node::addChildNode(std::unique_ptr<Node> child, int zOrder) {
  if (child == nullptr) {
    log("addChild: no node given");
    return nullptr;
  }
  if (child->parent_ != nullptr) {
    log("addChild: the node already has a parent");
    return nullptr;
  }
  Node* raw = child.get();
  raw->parent_ = this;
  raw->zOrder_ = zOrder;
  // Breaks ties between equal z-orders in childrenInDrawOrder.
  raw->arrival_ = nextChildArrival_++;
  children_.push_back(std::move(child));
  drawOrderStale_ = true;
  // The child is linked in before it enters, so its hooks see a complete tree. Under a parent that
  // is off the stage it enters later, with that parent.
  if (director_ != nullptr) {
    raw->enterStage(*director_);
  }
  return raw;
}

void Node::removeChild(Node* child) {
  const auto found = std::find_if(children_.begin(), children_.end(),
                                  [child](const std::unique_ptr<Node>& owned) { return owned.get() == child; });
  if (found == children_.end()) {
    log("removeChild: the node is not a child of this node");
    return;
  }
  // Ownership moves out before the erase, which keeps the node alive while its exit hooks run.
  // Those hooks no longer find it among the children, but its parent_ is still set.
  std::unique_ptr<Node> removed = std::move(*found);
  children_.erase(found);
  drawOrderStale_ = true;
  removed->exitStage();
  removed->parent_ = nullptr;
  // On the stage, destruction waits for the end of the frame, so a node can remove itself from
  // within its own action or timer. Off the stage it is destroyed when this function returns.
  if (director_ != nullptr) {
    director_->destroyAtEndOfFrame(std::move(removed));
  }
}

// Does nothing without a parent. If the parent is off the stage, this call destroys the node, so
// the caller must not use it afterwards.
void Node::removeFromParent() {
  if (parent_ != nullptr) {
    parent_->removeChild(this);
  }
}

void Node::removeAllChildren() {
  // Rereads the list on each turn, because an exit hook may change it.
  while (!children_.empty()) {
    removeChild(children_.back().get());
  }
}

// Looks at direct children only and returns the first match in the order they were added.
Node* Node::childByTag(int tag) const {
  for (const auto& child : children_) {
    if (child->tag_ == tag) {
      return child.get();
    }
  }
  return nullptr;
}

Node* Node::childByName(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) {
      return child.get();
    }
  }
  return nullptr;
}

void Node::setZOrder(int zOrder) {
  zOrder_ = zOrder;
  if (parent_ != nullptr) {
    // The sorted list belongs to the parent, so the parent has to sort again.
    parent_->drawOrderStale_ = true;
  }
}

// Sorts only when something changed. Children A, B, C added with z-orders 1, 0, 1 come out as B,
// A, C. The result refers to a cache that a later call may rebuild, so callers that run hooks walk
// a copy.
const std::vector<Node*>& Node::childrenInDrawOrder() const {
  if (drawOrderStale_ || drawOrder_.size() != children_.size()) {
    drawOrder_.clear();
    for (const auto& child : children_) {
      drawOrder_.push_back(child.get());
    }
    std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
      return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    drawOrderStale_ = false;
  }
  return drawOrder_;
}

// --- Transform and spaces ------------------------------------------------------

void Node::setScale(float scale) {
  scaleX_ = scale;
  scaleY_ = scale;
}

// Read the product from right to left: move the pivot to the origin, scale, rotate, then move to
// `placed`. For a 100 x 50 node with anchor (0.5, 0.5) the pivot is (50, 25). Position (10, 10)
// puts that pivot at (10, 10), or at (60, 35) with positionIsCorner_, which leaves the unturned,
// unscaled corner at (10, 10).
AffineTransform Node::nodeToParentTransform() const {
  const Size size = contentSize();
  const Vec2 pivot{anchorPoint_.x * size.width, anchorPoint_.y * size.height};
  const Vec2 placed = positionIsCorner_ ? position_ + pivot : position_;
  return AffineTransform::translation(placed) * AffineTransform::rotation(rotation_) *
         AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(Vec2{} - pivot);
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform transform = nodeToParentTransform();
  for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
    // Each ancestor goes on the left, so it acts after everything below it.
    transform = ancestor->nodeToParentTransform() * transform;
  }
  return transform;
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const { return convertToNodeSpace(touch.location()); }

// The box is in the parent's space and ignores children that stick out.
Rect Node::boundingBox() const {
  const Size size = contentSize();
  return nodeToParentTransform().apply(Rect{0.0f, 0.0f, size.width, size.height});
}

// --- Stage --------------------------------------------------------------------

void Node::enterStage(Director& director) {
  // A repeated call ends here, so onEnter does not run twice for one stay.
  if (director_ != nullptr) {
    return;
  }
  // Set before the walk, so a child that a hook adds enters through addChildNode although the
  // copied list lacks it.
  director_ = &director;
  trackWhenBusy();
  // A hook may add or remove children: walk a copy, skip what left meanwhile.
  const std::vector<Node*> snapshot = childrenInDrawOrder();
  for (Node* child : snapshot) {
    if (child->parent_ == this && director_ != nullptr) {
      child->enterStage(director);
    }
  }
  // Children enter before their parent's onEnter. It is skipped if one of their hooks took this
  // node off the stage.
  if (director_ != nullptr) {
    onEnter();
  }
}

void Node::exitStage() {
  if (director_ == nullptr) {
    return;
  }
  // Runs before the children leave, the reverse of entering, and while director_ is still set.
  onExit();
  const std::vector<Node*> snapshot = childrenInDrawOrder();
  for (Node* child : snapshot) {
    if (child->parent_ == this) {
      child->exitStage();
    }
  }
  if (tracked_ && director_ != nullptr) {
    director_->scheduler().untrack(*this);
  }
  // Actions and timers are kept. Clearing the flag lets trackWhenBusy register the node again when
  // it next enters.
  tracked_ = false;
  director_ = nullptr;
}

// Registers the node only if it is on the stage, not yet tracked and has an action or timer.
// Entering and adding work can happen in either order, so both call this.
void Node::trackWhenBusy() {
  if (director_ != nullptr && !tracked_ && (!actions_.empty() || !timers_.empty())) {
    tracked_ = true;
    director_->scheduler().track(*this);
  }
}

// --- Actions and timers ---------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> action) {
  if (action == nullptr) {
    log("runAction: no action given");
    return nullptr;
  }
  Action* raw = actions_.add(std::move(action), *this);
  trackWhenBusy();
  return raw;
}

void Node::stopAction(Action* action) { actions_.stop(action); }
void Node::stopAllActions() { actions_.stopAll(); }
void Node::stopActionsByTag(int tag) { actions_.stopByTag(tag); }
Action* Node::actionByTag(int tag) { return actions_.findByTag(tag); }
int Node::numberOfRunningActions() const { return actions_.size(); }

void Node::scheduleEveryFrame(std::string key, TimerCallback callback) {
  timers_.schedule(std::move(key), TimerList::Kind::EveryFrame, 0.0, std::move(callback));
  trackWhenBusy();
}

void Node::schedule(std::string key, double interval, TimerCallback callback) {
  timers_.schedule(std::move(key), TimerList::Kind::Interval, interval, std::move(callback));
  trackWhenBusy();
}

void Node::scheduleOnce(std::string key, double delay, TimerCallback callback) {
  timers_.schedule(std::move(key), TimerList::Kind::Once, delay, std::move(callback));
  trackWhenBusy();
}

void Node::unschedule(std::string_view key) { timers_.unschedule(key); }
void Node::unscheduleAll() { timers_.unscheduleAll(); }
bool Node::isScheduled(std::string_view key) const { return timers_.isScheduled(key); }

void Node::scheduleUpdate() {
  // Uses the ordinary timer key "update", so unscheduleAll stops it too.
  scheduleEveryFrame("update", [this](double seconds) { update(seconds); });
}

void Node::unscheduleUpdate() { unschedule("update"); }

void Node::update(double) {}

// --- Listeners -------------------------------------------------------------------

EventListener* Node::addEventListener(std::unique_ptr<EventListener> listener) {
  if (listener == nullptr) {
    log("addListener: no listener given");
    return nullptr;
  }
  listener->node_ = this;
  listeners_.push_back(std::move(listener));
  return listeners_.back().get();
}

void Node::removeListener(EventListener* listener) {
  const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                  [listener](const auto& owned) { return owned.get() == listener; });
  if (found == listeners_.end()) {
    log("removeListener: the listener does not belong to this node");
    return;
  }
  std::unique_ptr<EventListener> removed = std::move(*found);
  listeners_.erase(found);
  // With node_ cleared, isListening is false at once, while the deferred destruction below keeps
  // pointers collected for the current event valid.
  removed->node_ = nullptr;
  if (director_ != nullptr) {
    director_->destroyAtEndOfFrame(std::move(removed));
  }
}

// --- Drawing ------------------------------------------------------------------

void Node::draw(DrawContext&, const AffineTransform&) {}

void Node::visit(DrawContext& context, const AffineTransform& parentToWorld) {
  // A hidden node hides its whole subtree.
  if (!visible_) {
    return;
  }
  const AffineTransform nodeToWorld = parentToWorld * nodeToParentTransform();
  // The clip covers both the node's own drawing and its children. Its result is kept, so push and
  // pop stay paired.
  const std::optional<Rect> clip = clipRect();
  if (clip) {
    context.pushClip(*clip, nodeToWorld);
  }
  drawSubtree(context, nodeToWorld);
  if (clip) {
    context.popClip();
  }
}

void Node::drawSubtree(DrawContext& context, const AffineTransform& nodeToWorld) {
  const std::vector<Node*>& order = childrenInDrawOrder();
  std::size_t next = 0;
  // Relies on ascending z-order: children below 0 are drawn behind the node's own picture, the
  // rest over it. Z-orders -1, 0 and 2 give -1, the node, 0, 2.
  for (; next < order.size() && order[next]->zOrder_ < 0; ++next) {
    order[next]->visit(context, nodeToWorld);
  }
  draw(context, nodeToWorld);
  for (; next < order.size(); ++next) {
    order[next]->visit(context, nodeToWorld);
  }
}

}  // namespace engine
