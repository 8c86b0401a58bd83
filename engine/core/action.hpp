#pragma once
// Timed changes of a node: the base classes every action derives from.
//
// Time is exact: `step` receives the seconds still to spend in this frame,
// takes what the action needs and leaves the rest, so a part that finishes
// mid-frame hands its unused time to the next part of a chain and a chain
// lasts exactly the sum of its parts. A zero-length action finishes in the
// step that starts it. The ready-made actions are in actions.hpp.

#include <limits>

namespace engine {

class Node;

class Action {
 public:
  virtual ~Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  // Binds the action to `target` and resets it to its beginning; a repeat
  // calls it again for every cycle.
  virtual void start(Node& target);
  // Advances by at most `remaining` seconds and subtracts the time used.
  // Returns true once finished; until then all of `remaining` is used.
  virtual bool step(double& remaining) = 0;
  // Seconds from start to finish; infinity for an action that never ends.
  virtual double duration() const = 0;
  // Called when the action is stopped from outside; a composite stops
  // stepping its parts.
  virtual void cancel() { cancelled_ = true; }

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  Node* target() const { return target_; }

  static constexpr double kForever = std::numeric_limits<double>::infinity();

 protected:
  Action() = default;
  // A composite goes on to its next part within one step only while it was
  // not stopped and its node is still on the stage.
  bool mayContinue() const;

 private:
  Node* target_ = nullptr;
  int tag_ = -1;
  bool cancelled_ = false;
};

// An action of fixed length that sets its node from a progress value: 0 at
// the start, 1 at the end (eases may go beyond either end). Derive from it
// for custom animations: capture the start state in onStart, apply it in
// update.
class IntervalAction : public Action {
 public:
  void start(Node& target) final;
  bool step(double& remaining) final;
  double duration() const final { return duration_; }

  virtual void update(double progress) = 0;

 protected:
  // A negative duration counts as zero.
  explicit IntervalAction(double seconds);
  virtual void onStart(Node& target);

 private:
  double duration_;
  double elapsed_ = 0.0;
};

}  // namespace engine
