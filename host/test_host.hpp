#pragma once
// A host for tests: it records every call with its arguments and answers
// the methods of host::methods, minus any class or method a test takes away.
//
// By default a void method does nothing, a boolean method answers false and
// a text method answers empty text; tests set other answers. A method that
// is not in host::methods (a misspelt name or signature) is missing, as it
// would be on a real host.

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "host/bridge.hpp"

namespace host {

struct HostCall {
  std::string classPath;
  std::string name;
  std::string signature;
  std::vector<std::variant<std::int32_t, std::string>> arguments;
  bool found = false;

  // "AdBridge.showRectangleBanner(5)", "AppActivity.Screen_View_Name(\"LevelScreen\")",
  // with " [missing]" after a call the host could not answer.
  std::string describe() const;
};

std::ostream& operator<<(std::ostream& out, const HostCall& call);

class TestHost final : public Bridge {
 public:
  void lackClass(std::string_view classPath);
  void lackMethod(const StaticMethod& method);
  void answer(const StaticMethod& method, bool value);
  void answer(const StaticMethod& method, std::string text);

  const std::vector<HostCall>& calls() const { return calls_; }
  // describe() of every call so far, in order.
  std::vector<std::string> describedCalls() const;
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
