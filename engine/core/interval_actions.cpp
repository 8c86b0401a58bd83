// Timed changes of one node property each: delay, move, jump, scale,
// rotate, fade, tint, progress.
#include <algorithm>
#include <cmath>

#include "engine/core/actions.hpp"
#include "engine/services/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/progress_display.hpp"

namespace engine {
namespace {

// Progress 1 lands exactly on `to`; eases may ask for values beyond 0..1.
float mix(float from, float to, double progress) {
  // The formula below can miss `to` through rounding when the two values differ greatly in size.
  if (progress == 1.0) {
    return to;
  }
  // From 10 to 20, progress 0.25 gives 12.5 and an overshooting 1.2 gives 22.
  return static_cast<float>(from + (static_cast<double>(to) - from) * progress);
}

Vec2 mix(Vec2 from, Vec2 to, double progress) { return {mix(from.x, to.x, progress), mix(from.y, to.y, progress)}; }

// Clamps before the cast, because an overshooting progress can leave the byte range: from 0 to 200
// at 1.5 gives 300, which is stored as 255 instead of wrapping to 44.
std::uint8_t mixChannel(std::uint8_t from, std::uint8_t to, double progress) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(mix(from, to, progress), 0.0f, 255.0f)));
}

// Leaves the target alone; only its duration counts.
class Delay final : public IntervalAction {
 public:
  explicit Delay(double seconds) : IntervalAction(seconds) {}
  void update(double) override {}
};

// Moves along a straight line, with `jumps` arcs of `height` on top.
class Move final : public IntervalAction {
 public:
  Move(double seconds, Vec2 value, bool relative, float height = 0.0f, int jumps = 0)
      : IntervalAction(seconds), value_(value), relative_(relative), height_(height), jumps_(jumps) {}

  // The start is read here and not in the constructor, so the move begins wherever the node is by
  // then. A relative move also fixes its destination here: from (10, 0) by (5, 0) it ends at (15,
  // 0).
  void onStart(Node& target) override {
    from_ = target.position();
    to_ = relative_ ? from_ + value_ : value_;
  }
  void update(double progress) override {
    Vec2 at = mix(from_, to_, progress);
    // From progress 1 onwards no arc is added, so the move finishes on the straight line.
    if (jumps_ > 0 && progress < 1.0) {
      // `phase` runs from 0 to 1 within each jump, and 4 * phase * (1 - phase) peaks at 1 halfway.
      // With 2 jumps of height 50, progress 0.25 gives phase 0.5 and the full lift of 50; progress
      // 0.5 gives phase 0, back on the line.
      const double phase = std::fmod(progress * jumps_, 1.0);
      at.y += static_cast<float>(height_ * 4.0 * phase * (1.0 - phase));
    }
    target()->setPosition(at);
  }

 private:
  Vec2 value_;
  bool relative_;
  float height_;
  int jumps_;
  Vec2 from_;
  Vec2 to_;
};

class Scale final : public IntervalAction {
 public:
  Scale(double seconds, float x, float y) : IntervalAction(seconds), to_{x, y} {}

  void onStart(Node& target) override { from_ = {target.scaleX(), target.scaleY()}; }
  void update(double progress) override {
    target()->setScaleX(mix(from_.x, to_.x, progress));
    target()->setScaleY(mix(from_.y, to_.y, progress));
  }

 private:
  // A pair of scale factors for x and y, not a position.
  Vec2 to_;
  Vec2 from_;
};

// Blends plain degree values without wrapping them, so a rotateTo from 350 to 10 turns back
// through 340 degrees instead of on through 20.
class Rotate final : public IntervalAction {
 public:
  Rotate(double seconds, float degrees, bool relative) : IntervalAction(seconds), value_(degrees), relative_(relative) {}

  void onStart(Node& target) override {
    from_ = target.rotation();
    to_ = relative_ ? from_ + value_ : value_;
  }
  void update(double progress) override { target()->setRotation(mix(from_, to_, progress)); }

 private:
  float value_;
  bool relative_;
  float from_ = 0.0f;
  float to_ = 0.0f;
};

// Blends through mixChannel, so an overshooting ease stops at 0 or 255.
class Fade final : public IntervalAction {
 public:
  Fade(double seconds, std::uint8_t opacity) : IntervalAction(seconds), to_(opacity) {}

  void onStart(Node& target) override { from_ = target.opacity(); }
  void update(double progress) override { target()->setOpacity(mixChannel(from_, to_, progress)); }

 private:
  std::uint8_t to_;
  std::uint8_t from_ = 0;
};

// Blends each channel on its own: halfway from (255, 0, 0) to (0, 0, 255) is (128, 0, 128), as
// 127.5 rounds up.
class Tint final : public IntervalAction {
 public:
  Tint(double seconds, Color3B colour) : IntervalAction(seconds), to_(colour) {}

  void onStart(Node& target) override { from_ = target.color(); }
  void update(double progress) override {
    target()->setColor({mixChannel(from_.r, to_.r, progress), mixChannel(from_.g, to_.g, progress),
                        mixChannel(from_.b, to_.b, progress)});
  }

 private:
  Color3B to_;
  Color3B from_;
};

class Progress final : public IntervalAction {
 public:
  Progress(double seconds, float percent) : IntervalAction(seconds), to_(percent) {}

  void onStart(Node& target) override {
    // The target can be any Node, so the progress interface is looked up at run time. If it is
    // missing, the log says so and update does nothing.
    display_ = dynamic_cast<ProgressDisplay*>(&target);
    if (display_ == nullptr) {
      log("progressTo runs on a node that shows no progress");
      return;
    }
    from_ = display_->percentage();
  }
  void update(double progress) override {
    if (display_ != nullptr) {
      display_->setPercentage(mix(from_, to_, progress));
    }
  }

 private:
  float to_;
  float from_ = 0.0f;
  // Not owned: this is the target itself, seen through its progress interface.
  ProgressDisplay* display_ = nullptr;
};

}  // namespace

IntervalActionPtr delay(double seconds) { return std::make_unique<Delay>(seconds); }
IntervalActionPtr moveTo(double seconds, Vec2 position) { return std::make_unique<Move>(seconds, position, false); }
IntervalActionPtr moveBy(double seconds, Vec2 offset) { return std::make_unique<Move>(seconds, offset, true); }

// With `jumps` at 0 or below this moves exactly as moveTo does.
IntervalActionPtr jumpTo(double seconds, Vec2 position, float height, int jumps) {
  return std::make_unique<Move>(seconds, position, false, height, jumps);
}

// `offset` covers the whole action, not one jump: 3 jumps by (90, 0) come down 30 apart.
IntervalActionPtr jumpBy(double seconds, Vec2 offset, float height, int jumps) {
  return std::make_unique<Move>(seconds, offset, true, height, jumps);
}

IntervalActionPtr scaleTo(double seconds, float scaleX, float scaleY) {
  return std::make_unique<Scale>(seconds, scaleX, scaleY);
}
IntervalActionPtr scaleTo(double seconds, float scale) { return scaleTo(seconds, scale, scale); }

IntervalActionPtr rotateTo(double seconds, float degrees) { return std::make_unique<Rotate>(seconds, degrees, false); }
IntervalActionPtr rotateBy(double seconds, float degrees) { return std::make_unique<Rotate>(seconds, degrees, true); }

IntervalActionPtr fadeTo(double seconds, std::uint8_t opacity) { return std::make_unique<Fade>(seconds, opacity); }
// Only the opacity changes; the node's visible flag stays as it was.
IntervalActionPtr fadeOut(double seconds) { return fadeTo(seconds, 0); }
IntervalActionPtr tintTo(double seconds, Color3B colour) { return std::make_unique<Tint>(seconds, colour); }
IntervalActionPtr progressTo(double seconds, float percent) { return std::make_unique<Progress>(seconds, percent); }

}  // namespace engine
