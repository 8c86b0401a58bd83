#include "engine/core/action.hpp"

#include <algorithm>

#include "engine/core/node.hpp"

namespace engine {
namespace {

// Float sums of frame lengths land a hair short of an exact total; a step
// that comes this close to the end counts as reaching it.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

void Action::start(Node& target) {
  target_ = &target;
  cancelled_ = false;
}

bool Action::mayContinue() const { return !cancelled_ && target_ != nullptr && target_->isRunning(); }

IntervalAction::IntervalAction(double seconds) : duration_(std::max(seconds, 0.0)) {}

void IntervalAction::onStart(Node&) {}

void IntervalAction::start(Node& target) {
  Action::start(target);
  elapsed_ = 0.0;
  onStart(target);
}

bool IntervalAction::step(double& remaining) {
  const double left = duration_ - elapsed_;
  if (remaining + kTimeTolerance >= left) {
    remaining = std::max(remaining - left, 0.0);
    elapsed_ = duration_;
    update(1.0);
    return true;
  }
  elapsed_ += remaining;
  remaining = 0.0;
  update(elapsed_ / duration_);
  return false;
}

}  // namespace engine
