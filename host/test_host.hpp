#pragma once
// A host for tests: it records every call with its arguments and answers
// the methods of host::methods, minus any class or method a test takes away.
//
// By default a void method does nothing, a boolean method answers false and
// a text method answers empty text; tests set other answers. A method that
// is not in host::methods (a misspelt name or signature) is missing, as it
// would be on a real host.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "host/bridge.hpp"
#include "host/host_call.hpp"

namespace host {

class TestHost final : public Bridge {
 public:
  void lackClass(std::string_view classPath);
  void lackMethod(const StaticMethod& method);
  void answer(const StaticMethod& method, bool value);
  void answer(const StaticMethod& method, std::string text);

  const std::vector<HostCall>& calls() const { return calls_; }
  // describe() of every call so far, in order.
  std::vector<std::string> describedCalls() const { return describeAll(calls_); }
  void clearCalls() { calls_.clear(); }

 protected:
  std::optional<Answer> invoke(const StaticMethod& method, std::span<const Argument> args,
                               ReturnKind returns) override;

 private:
  using MethodKey = std::tuple<std::string, std::string, std::string>;
  static MethodKey keyOf(const StaticMethod& method);
  bool provides(const StaticMethod& method) const;

  std::set<std::string, std::less<>> lackingClasses_;
  std::set<MethodKey> lackingMethods_;
  std::map<MethodKey, Answer> answers_;
  std::vector<HostCall> calls_;
};

}  // namespace host
