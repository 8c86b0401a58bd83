/*
 * Checks a host call against its method's signature, passes it to the bridge's invoke() and
 * narrows the answer to the type asked for. The typed calls all go through call(), so none can
 * skip the check. The bridge in use is one process-wide pointer.
 */
#include "host/bridge.hpp"

#include <atomic>
#include <sstream>

#include "host/debug_log.hpp"

namespace host {
namespace {

class AbsentHost final : public Bridge {
 protected:
  std::optional<Answer> invoke(const StaticMethod&, std::span<const Argument>, ReturnKind) override {
    return std::nullopt;
  }
};

AbsentHost absentHost;
std::atomic<Bridge*> active{nullptr};

// No answer and an answer of another type both end as no value.
template <typename Value>
std::optional<Value> answerAs(std::optional<Answer> answer) {
  if (!answer) return std::nullopt;
  if (Value* value = std::get_if<Value>(&*answer)) return std::move(*value);
  return std::nullopt;
}

}  // namespace

std::optional<Answer> Bridge::call(const StaticMethod& method, std::span<const Argument> args,
                                   ReturnKind returns) {
  if (!signatureFits(method.signature, args, returns)) {
    std::ostringstream line;
    line << "host call " << method << ": " << args.size()
         << " argument(s) and the expected result do not fit the signature; call skipped";
    debugLog(line.str());
    return std::nullopt;
  }
  return invoke(method, args, returns);
}

bool Bridge::callVoid(const StaticMethod& method, std::initializer_list<Argument> args) {
  // A void method that ran answers with std::monostate, so having any answer means success.
  return call(method, args, ReturnKind::Void).has_value();
}

std::optional<bool> Bridge::callBoolean(const StaticMethod& method, std::initializer_list<Argument> args) {
  return answerAs<bool>(call(method, args, ReturnKind::Boolean));
}

std::optional<std::string> Bridge::callText(const StaticMethod& method, std::initializer_list<Argument> args) {
  return answerAs<std::string>(call(method, args, ReturnKind::Text));
}

Bridge& activeBridge() {
  Bridge* bridge = active.load(std::memory_order_acquire);
  return bridge != nullptr ? *bridge : absentHost;
}

// The release store pairs with the acquire load above: a thread that sees the new pointer also
// sees the bridge as built before it was set. The pointer is not owned.
void setActiveBridge(Bridge* bridge) { active.store(bridge, std::memory_order_release); }

}  // namespace host
