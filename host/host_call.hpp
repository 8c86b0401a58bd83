#pragma once
// One call the game made to its host, kept with its arguments.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "host/static_method.hpp"

namespace host {

struct HostCall {
  std::string classPath;
  std::string name;
  std::string signature;
  std::vector<std::variant<std::int32_t, std::string>> arguments;
  bool found = false;  // the host had the method and answered

  static HostCall of(const StaticMethod& method, std::span<const Argument> args, bool found);

  // "AdBridge.showRectangleBanner(5)", "AppActivity.Screen_View_Name(\"LevelScreen\")",
  // with " [missing]" after a call the host could not answer.
  std::string describe() const;
};

std::ostream& operator<<(std::ostream& out, const HostCall& call);

// describe() of each call, in order.
std::vector<std::string> describeAll(const std::vector<HostCall>& calls);

}  // namespace host
