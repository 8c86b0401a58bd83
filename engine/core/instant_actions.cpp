// Zero-length actions: show, hide, remove self, call.
#include <utility>

#include "engine/core/actions.hpp"
#include "engine/core/node.hpp"

namespace engine {
namespace {

// Runs `change` on the target once, in the step that starts it.
template <class Change>
class Instant final : public IntervalAction {
 public:
  explicit Instant(Change change) : IntervalAction(0.0), change_(std::move(change)) {}
  void update(double) override { change_(*target()); }

 private:
  Change change_;
};

template <class Change>
IntervalActionPtr instant(Change change) {
  return std::make_unique<Instant<Change>>(std::move(change));
}

}  // namespace

IntervalActionPtr show() {
  return instant([](Node& node) { node.setVisible(true); });
}

IntervalActionPtr hide() {
  return instant([](Node& node) { node.setVisible(false); });
}

IntervalActionPtr removeSelf() {
  return instant([](Node& node) { node.removeFromParent(); });
}

IntervalActionPtr call(std::function<void()> callback) {
  return instant([callback = std::move(callback)](Node&) {
    if (callback) {
      callback();
    }
  });
}

}  // namespace engine
