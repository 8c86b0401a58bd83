#pragma once
// The scene-graph node every visible thing derives from.
//
// Sections of this header: creation and tree, transform, look, conversions,
// stage (entering and leaving the running scene), actions, timers, input
// listeners, drawing, introspection, hooks for subclasses.
//
// Ownership: a parent owns its children through std::unique_ptr; everything
// else holds plain pointers. A node removed while on the stage leaves the
// tree (drawing, input, timers, actions) at once and is destroyed at the end
// of the frame, so a pointer held by a callback running in that frame stays
// valid. A node removed while off the stage is destroyed at once.
//
// Spaces: node space has its origin at the bottom-left corner of the content
// rectangle; parent space is the parent's node space; world space is the
// design points of the scene (origin bottom left, y up).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/action_list.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/timer_list.hpp"

namespace engine {

class Director;
class DrawContext;
class EventListener;
class Touch;

// What a node shows beyond the fields every node has, for tools that
// describe a scene (the QA tree dump).
struct NodeDetails {
  std::string picture;              // picture file name, empty when none
  std::optional<std::string> text;  // the text of a text-showing node
};

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::unique_ptr<Node> create();

  // --- Tree ----------------------------------------------------------------
  // Adds `child` (z-order `zOrder`) and returns it; it enters the stage at
  // once when this node is on it. Children draw by z-order, ties by the
  // order in which they were added.
  template <class T>
  T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
    static_assert(std::is_base_of_v<Node, T>, "children are nodes");
    return static_cast<T*>(addChildNode(std::move(child), zOrder));
  }
  void removeChild(Node* child);
  void removeFromParent();
  void removeAllChildren();
  Node* parent() const { return parent_; }
  // Children in the order they were added.
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  Node* childByTag(int tag) const;
  Node* childByName(std::string_view name) const;

  // --- Transform -----------------------------------------------------------
  Vec2 position() const { return position_; }
  void setPosition(Vec2 position) { position_ = position; }
  // Fraction of the content size (0..1 each way) that sits at the position
  // and around which the node scales and turns.
  Vec2 anchorPoint() const { return anchorPoint_; }
  void setAnchorPoint(Vec2 anchor) { anchorPoint_ = anchor; }
  // Virtual so that a node whose size follows what it shows (a text label)
  // can bring it up to date when asked.
  virtual Size contentSize() const { return contentSize_; }
  virtual void setContentSize(Size size) { contentSize_ = size; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  // Sets both scales; virtual so that a node can limit gesture zooms
  // (actions set the scales through setScaleX/setScaleY).
  virtual void setScale(float scale);
  void setScaleX(float scale) { scaleX_ = scale; }
  void setScaleY(float scale) { scaleY_ = scale; }
  // Degrees, clockwise positive.
  float rotation() const { return rotation_; }
  void setRotation(float degrees) { rotation_ = degrees; }
  // When set (layers, scenes), the position places the bottom-left corner
  // of the content rather than the anchor; the anchor stays the pivot.
  bool positionIsCorner() const { return positionIsCorner_; }
  void setPositionIsCorner(bool corner) { positionIsCorner_ = corner; }

  // --- Look and identity ---------------------------------------------------
  bool isVisible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  // Opacity and tint belong to this node alone; children keep their own.
  std::uint8_t opacity() const { return opacity_; }
  void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
  Color3B color() const { return color_; }
  void setColor(Color3B colour) { color_ = colour; }
  // Tint and opacity as the colour of this node's vertices.
  Color4B vertexColor() const { return {color_.r, color_.g, color_.b, opacity_}; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int zOrder() const { return zOrder_; }
  void setZOrder(int zOrder);

  // --- Spaces --------------------------------------------------------------
  AffineTransform nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
  Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
  Vec2 convertTouchToNodeSpace(const Touch& touch) const;
  // The axis-aligned box around the transformed content rectangle, in the
  // parent's space.
  Rect boundingBox() const;

  // --- Stage ---------------------------------------------------------------
  // On the stage: part of the running scene (or of a scene in a transition).
  bool isRunning() const { return director_ != nullptr; }
  // The director whose stage this node is on; nullptr off the stage.
  Director* director() const { return director_; }

  // --- Actions (paused while off the stage) -------------------------------
  // Starts `action` at once (it takes the node's present state as its
  // start) and advances it from the next scheduler step of the frame loop.
  Action* runAction(std::unique_ptr<Action> action);
  void stopAction(Action* action);
  void stopAllActions();
  void stopActionsByTag(int tag);
  Action* actionByTag(int tag);
  // Actions started and not yet finished or stopped.
  int numberOfRunningActions() const;
  bool hasRunningActions() const { return numberOfRunningActions() > 0; }

  // --- Timers (keyed; paused while off the stage) ---------------------------
  // Scheduling a key that is already scheduled replaces that timer.
  // Every frame, with the frame's seconds.
  void scheduleEveryFrame(std::string key, TimerCallback callback);
  // Every `interval` seconds, more than once in a long frame.
  void schedule(std::string key, double interval, TimerCallback callback);
  // Once, `delay` seconds from now.
  void scheduleOnce(std::string key, double delay, TimerCallback callback);
  void unschedule(std::string_view key);
  void unscheduleAll();
  bool isScheduled(std::string_view key) const;
  // Calls the virtual update(seconds) every frame (key "update").
  void scheduleUpdate();
  void unscheduleUpdate();

  // --- Input listeners (hear only while this node is on the running stage) --
  template <class T>
  T* addListener(std::unique_ptr<T> listener) {
    static_assert(std::is_base_of_v<EventListener, T>, "listeners derive from EventListener");
    return static_cast<T*>(addEventListener(std::move(listener)));
  }
  void removeListener(EventListener* listener);
  const std::vector<std::unique_ptr<EventListener>>& listeners() const { return listeners_; }

  // --- Drawing -------------------------------------------------------------
  // Draws this node and its subtree: children with negative z-order first,
  // then the node itself, then the rest. Invisible nodes draw nothing.
  void visit(DrawContext& context, const AffineTransform& parentToWorld);
  // Children in drawing order (z-order, then order of addition).
  const std::vector<Node*>& childrenInDrawOrder() const;

  // --- Introspection -------------------------------------------------------
  // Kinds that show a picture or a text override this.
  virtual NodeDetails details() const { return {}; }

 protected:
  // Hooks for subclasses (the base versions do nothing).
  // After this node and its subtree entered the stage.
  virtual void onEnter() {}
  // Before this node and its subtree leave the stage.
  virtual void onExit() {}
  // Every frame after scheduleUpdate().
  virtual void update(double seconds);
  // Draws this node's own content; `nodeToWorld` maps node space to world.
  // Drawing must not change the tree.
  virtual void draw(DrawContext& context, const AffineTransform& nodeToWorld);
  // A rectangle in node space that clips the drawing of this node and its
  // subtree (a scroll view's window); nullopt draws unclipped.
  virtual std::optional<Rect> clipRect() const { return std::nullopt; }

 private:
  friend class Scheduler;
  friend class Director;

  Node* addChildNode(std::unique_ptr<Node> child, int zOrder);
  EventListener* addEventListener(std::unique_ptr<EventListener> listener);
  void enterStage(Director& director);
  void exitStage();
  void trackWhenBusy();
  void drawSubtree(DrawContext& context, const AffineTransform& nodeToWorld);
  void stepTimers(double seconds) { timers_.step(seconds, *this); }
  void stepActions(double seconds) { actions_.step(seconds); }

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  mutable std::vector<Node*> drawOrder_;
  mutable bool drawOrderStale_ = false;
  std::uint64_t arrival_ = 0;
  std::uint64_t nextChildArrival_ = 0;

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotation_ = 0.0f;
  bool positionIsCorner_ = false;

  bool visible_ = true;
  std::uint8_t opacity_ = 255;
  Color3B color_;
  int tag_ = -1;
  std::string name_;
  int zOrder_ = 0;

  Director* director_ = nullptr;
  bool tracked_ = false;
  ActionList actions_;
  TimerList timers_;
  std::vector<std::unique_ptr<EventListener>> listeners_;
};

}  // namespace engine
