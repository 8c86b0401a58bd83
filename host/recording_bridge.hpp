#pragma once
// Passes every call on to another bridge and keeps a record of it, so the
// program can show which host calls the game made (the QA log).

#include <vector>

#include "host/bridge.hpp"
#include "host/host_call.hpp"

namespace host {

class RecordingBridge final : public Bridge {
 public:
  explicit RecordingBridge(Bridge& host) : host_(host) {}

  const std::vector<HostCall>& calls() const { return calls_; }

 protected:
  std::optional<Answer> invoke(const StaticMethod& method, std::span<const Argument> args,
                               ReturnKind returns) override;

 private:
  Bridge& host_;
  std::vector<HostCall> calls_;
};

}  // namespace host
