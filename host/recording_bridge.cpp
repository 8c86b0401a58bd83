/*
 * Forwards each call to the wrapped bridge first, then records it with whether an answer came
 * back.
 */
#include "host/recording_bridge.hpp"

namespace host {

std::optional<Answer> RecordingBridge::invoke(const StaticMethod& method, std::span<const Argument> args,
                                              ReturnKind returns) {
  std::optional<Answer> answer = host_.call(method, args, returns);
  calls_.push_back(HostCall::of(method, args, answer.has_value()));
  return answer;
}

}  // namespace host
