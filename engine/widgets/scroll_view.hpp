#pragma once
// A window onto a larger inner container that the finger drags.
//
// Sections: creation, view and inner container, switches, moving by code.
//
// The scroll view's content size is the view (its window); the inner
// container is a child node with its own size and position (bottom-left
// corner in the view's space). Children added to the scroll view go into
// the inner container. The container's ends: left end x = 0, right end
// x = view width - inner width, bottom end y = 0, top end y = view height -
// inner height; the inner size is never smaller than the view.
//
// Touches. The view takes a touch that comes down inside its window, or,
// without clipping, on one of the container's visible children where they
// stick out of it. Its watching listener hears before everything inside
// it, claims without swallowing, and so lets the buttons inside take their
// taps. Once the finger has moved more than kDragThreshold points along the
// scroll direction, the drag belongs to the view: the buttons and menus
// inside hear Canceled and the container follows the finger. A second
// listener behind the content swallows the touches nobody inside took, so
// nothing drawn behind the view hears them. A disabled view still takes its
// touches, ignores them and lets nothing inside have them.
//
// Bounce: dragged past an end the container follows at half the finger's
// speed and springs back to the end on release. Inertia: on release the
// container keeps the finger's speed and slows down; past an end it stops
// quickly (and springs back with bounce, or stops at the end without).
// Setting the container's position directly places it as given, even past
// an end; it stays there until the next drag.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/node.hpp"

namespace engine {

class Touch;
class TouchOneByOneListener;

class ScrollView : public Node {
 public:
  enum class Direction { Horizontal, Vertical, Both };

  // Finger travel that turns a tap into a drag, in design points.
  static constexpr float kDragThreshold = 10.0f;
  // Seconds a container past an end takes to spring back to it.
  static constexpr double kBounceBackSeconds = 0.3;

  // --- Creation ------------------------------------------------------------
  ScrollView(Direction direction, Size viewSize);
  static std::unique_ptr<ScrollView> create(Direction direction, Size viewSize);

  // --- View and inner container ----------------------------------------------
  Direction direction() const { return direction_; }
  // The view (window) size; the inner size grows to at least this.
  void setContentSize(Size size) override;
  Node& innerContainer() { return *inner_; }
  const Node& innerContainer() const { return *inner_; }
  Size innerContainerSize() const { return inner_->contentSize(); }
  // At least the view size; places the container at its left and top ends.
  void setInnerContainerSize(Size size);
  Vec2 innerContainerPosition() const { return inner_->position(); }
  // As given, even past an end; stops any scrolling in progress.
  void setInnerContainerPosition(Vec2 position);

  // Children go into the inner container, and these tree calls work on its
  // children (through a plain Node pointer they reach the view's own).
  template <class T>
  T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
    return inner_->addChild(std::move(child), zOrder);
  }
  void removeChild(Node* child) { inner_->removeChild(child); }
  void removeAllChildren() { inner_->removeAllChildren(); }
  const std::vector<std::unique_ptr<Node>>& children() const { return inner_->children(); }
  Node* childByTag(int tag) const { return inner_->childByTag(tag); }
  Node* childByName(std::string_view name) const { return inner_->childByName(name); }

  // --- Switches ----------------------------------------------------------------
  bool isEnabled() const { return enabled_; }
  // Disabling drops a touch in progress: a drag stops (springing back when
  // past an end), a press on a button inside ends Canceled.
  void setEnabled(bool enabled);
  bool isBounceEnabled() const { return bounce_; }
  void setBounceEnabled(bool bounce) { bounce_ = bounce; }  // off by default
  bool isInertiaEnabled() const { return inertia_; }
  void setInertiaEnabled(bool inertia) { inertia_ = inertia; }  // on by default
  bool isClippingEnabled() const { return clipping_; }
  void setClippingEnabled(bool clipping) { clipping_ = clipping; }  // on by default
  void setScrollBarEnabled(bool shown);  // on by default

  // --- Moving by code ----------------------------------------------------------
  // Jumps stop any scrolling in progress and place the container at once.
  void jumpToLeft();
  void jumpToRight();
  void jumpToTop();
  void jumpToBottom();
  // Moves to the end in `seconds`, fast at first and slowing down to it;
  // arrives exactly at the end. A touch on the view stops it.
  void scrollToLeft(double seconds);
  void scrollToRight(double seconds);
  // A finger drags the container, or it moves by inertia, springs back or
  // scrolls to an end.
  bool isScrolling() const;

  // The container positions at the ends.
  float leftEnd() const { return 0.0f; }
  float rightEnd() const;
  float bottomEnd() const { return 0.0f; }
  float topEnd() const;

 protected:
  void update(double seconds) override;
  void onExit() override;
  std::optional<Rect> clipRect() const override;

 private:
  struct Sample {
    double time;
    Vec2 location;
  };

  bool scrollsX() const { return direction_ != Direction::Vertical; }
  bool scrollsY() const { return direction_ != Direction::Horizontal; }
  Vec2 alongScroll(Vec2 v) const { return {scrollsX() ? v.x : 0.0f, scrollsY() ? v.y : 0.0f}; }
  Vec2 clampedToEnds(Vec2 position) const;
  bool isTouchOnView(const Touch& touch) const;
  bool isTouchOnOverhangingContent(const Touch& touch) const;

  bool watchBegan(const Touch& touch);
  void watchMoved(const Touch& touch);
  void watchEnded(const Touch& touch, bool withInertia);
  void startDrag(const Touch& touch);
  void dragBy(Vec2 fingerDelta);
  void dropTouch();
  bool holdsTouch(const Touch& touch) const;
  Vec2 releaseVelocity() const;

  void stopScrolling();
  void stepInertia(double seconds);
  void bounceBackIfPastAnEnd();
  void scrollTo(Vec2 position, double seconds);

  Direction direction_;
  Node* inner_ = nullptr;
  Node* scrollBar_ = nullptr;
  TouchOneByOneListener* watcher_ = nullptr;
  Size requestedInnerSize_;
  bool enabled_ = true;
  bool bounce_ = false;
  bool inertia_ = true;
  bool clipping_ = true;

  // The touch the view holds.
  std::optional<std::int64_t> finger_;
  bool dragging_ = false;
  bool ignoringTouch_ = false;
  std::vector<Sample> samples_;

  double clock_ = 0.0;
  std::optional<Vec2> inertiaVelocity_;
};

}  // namespace engine
