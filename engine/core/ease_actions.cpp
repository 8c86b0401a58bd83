// Eases: the same action with its progress bent by a curve.
#include <utility>

#include "engine/core/actions.hpp"
#include "engine/services/log.hpp"

namespace engine {
namespace {

// Keeps the inner action's duration and changes only the progress passed on. A curve may leave the
// range 0 to 1 on the way, so the inner action must accept such values.
class Ease final : public IntervalAction {
 public:
  // The base is initialised before inner_, so the duration is read before the pointer is moved
  // away.
  Ease(IntervalActionPtr inner, double (*curve)(double))
      : IntervalAction(inner->duration()), inner_(std::move(inner)), curve_(curve) {}

  void onStart(Node& target) override { inner_->start(target); }
  void update(double progress) override { inner_->update(curve_(progress)); }

 private:
  IntervalActionPtr inner_;
  double (*curve_)(double);
};

IntervalActionPtr eased(IntervalActionPtr action, double (*curve)(double)) {
  if (action == nullptr) {
    log("ease: no action given");
    // Callers get an action that ends at once, never a null pointer.
    return delay(0.0);
  }
  return std::make_unique<Ease>(std::move(action), curve);
}

}  // namespace

// Both curves pass exactly through 0 and 1 so eased actions end exactly.
double backInCurve(double t) {
  if (t >= 1.0) {
    return 1.0;
  }
  return t * t * ((kBackOvershoot + 1.0) * t - kBackOvershoot);
}

double backOutCurve(double t) {
  if (t <= 0.0) {
    return 0.0;
  }
  const double u = t - 1.0;
  // The mirror image of the other curve: backOutCurve(t) equals 1 - backInCurve(1 - t).
  return u * u * ((kBackOvershoot + 1.0) * u + kBackOvershoot) + 1.0;
}

IntervalActionPtr backIn(IntervalActionPtr action) { return eased(std::move(action), backInCurve); }
IntervalActionPtr backOut(IntervalActionPtr action) { return eased(std::move(action), backOutCurve); }

}  // namespace engine
