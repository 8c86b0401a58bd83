// Actions made of actions: sequence, spawn, repeat, repeat forever.
// Each hands the time its parts did not use onwards, and stops going on to
// further parts within a step once it was stopped or its node left the
// stage.
#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/actions.hpp"
#include "engine/services/log.hpp"

namespace engine {
namespace {

std::vector<ActionPtr> withoutMissing(std::vector<ActionPtr> parts, const char* maker) {
  const auto missing = std::erase(parts, nullptr);
  if (missing > 0) {
    log(std::string(maker) + ": skipped a missing part");
  }
  return parts;
}

// Parts shared by sequence and spawn: the list, and stopping all of it.
class ActionGroup : public Action {
 public:
  void cancel() override {
    Action::cancel();
    for (auto& part : parts_) {
      part->cancel();
    }
  }

 protected:
  ActionGroup(std::vector<ActionPtr> parts, const char* maker) : parts_(withoutMissing(std::move(parts), maker)) {}

  std::vector<ActionPtr> parts_;
};

class Sequence final : public ActionGroup {
 public:
  explicit Sequence(std::vector<ActionPtr> parts) : ActionGroup(std::move(parts), "sequence") {}

  void start(Node& target) override {
    Action::start(target);
    current_ = 0;
    if (!parts_.empty()) {
      parts_.front()->start(target);
    }
  }

  bool step(double& remaining) override {
    while (current_ < parts_.size()) {
      if (!parts_[current_]->step(remaining)) {
        return false;
      }
      if (++current_ == parts_.size()) {
        return true;
      }
      parts_[current_]->start(*target());
      if (!mayContinue()) {
        remaining = 0.0;
        return false;
      }
    }
    return true;
  }

  double duration() const override {
    double total = 0.0;
    for (const auto& part : parts_) {
      total += part->duration();
    }
    return total;
  }

 private:
  std::size_t current_ = 0;
};

class Spawn final : public ActionGroup {
 public:
  explicit Spawn(std::vector<ActionPtr> parts) : ActionGroup(std::move(parts), "spawn") {}

  void start(Node& target) override {
    Action::start(target);
    finished_.assign(parts_.size(), false);
    for (auto& part : parts_) {
      part->start(target);
    }
  }

  // Every unfinished part gets the whole step; what is left afterwards is
  // what the part that ran longest left.
  bool step(double& remaining) override {
    double leftover = remaining;
    bool allFinished = true;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      if (finished_[i]) {
        continue;
      }
      double partRemaining = remaining;
      finished_[i] = parts_[i]->step(partRemaining);
      leftover = std::min(leftover, partRemaining);
      allFinished = allFinished && finished_[i];
    }
    remaining = allFinished ? leftover : 0.0;
    return allFinished;
  }

  double duration() const override {
    double longest = 0.0;
    for (const auto& part : parts_) {
      longest = std::max(longest, part->duration());
    }
    return longest;
  }

 private:
  std::vector<bool> finished_;
};

// A counted repeat, or forever when `times` is empty.
class Repeat final : public Action {
 public:
  Repeat(ActionPtr part, std::optional<std::uint32_t> times) : part_(std::move(part)), times_(times) {}

  void start(Node& target) override {
    Action::start(target);
    done_ = 0;
    part_->start(target);
  }

  bool step(double& remaining) override {
    std::uint32_t timelessCycles = 0;
    while (!times_ || done_ < *times_) {
      const double before = remaining;
      if (!part_->step(remaining)) {
        return false;
      }
      if (times_ && ++done_ == *times_) {
        return true;
      }
      part_->start(*target());
      const bool tookNoTime = remaining == before;
      if (!mayContinue() || (tookNoTime && ++timelessCycles >= timelessCyclesPerStep())) {
        remaining = 0.0;
        return false;
      }
    }
    return true;
  }

  double duration() const override { return times_ ? part_->duration() * *times_ : kForever; }

  void cancel() override {
    Action::cancel();
    part_->cancel();
  }

 private:
  // Cycles that take no time would otherwise never let the frame end.
  std::uint32_t timelessCyclesPerStep() const { return times_ ? 10000u : 1u; }

  ActionPtr part_;
  std::optional<std::uint32_t> times_;
  std::uint32_t done_ = 0;
};

ActionPtr repeated(ActionPtr part, std::optional<std::uint32_t> times) {
  if (part == nullptr) {
    log("repeat: no action given; repeating a zero-length delay");
    part = delay(0.0);
  }
  return std::make_unique<Repeat>(std::move(part), times);
}

}  // namespace

ActionPtr sequence(std::vector<ActionPtr> parts) { return std::make_unique<Sequence>(std::move(parts)); }
ActionPtr spawn(std::vector<ActionPtr> parts) { return std::make_unique<Spawn>(std::move(parts)); }
ActionPtr repeat(ActionPtr part, std::uint32_t times) { return repeated(std::move(part), times); }
ActionPtr repeatForever(ActionPtr part) { return repeated(std::move(part), std::nullopt); }

}  // namespace engine
