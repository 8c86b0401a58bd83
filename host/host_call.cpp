/*
 * Copies a host call into a record that owns its data, and writes such records as text.
 */
#include "host/host_call.hpp"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace host {
namespace {

struct ArgumentWriter {
  std::ostream& out;
  void operator()(std::int32_t value) const { out << value; }
  void operator()(const std::string& text) const { out << '"' << text << '"'; }
};

// An Argument holds text only as a view, so the characters are copied here; the record can then
// outlive the caller's string.
std::variant<std::int32_t, std::string> ownedCopy(const Argument& arg) {
  if (const auto* text = std::get_if<std::string_view>(&arg)) return std::string(*text);
  return std::get<std::int32_t>(arg);
}

}  // namespace

HostCall HostCall::of(const StaticMethod& method, std::span<const Argument> args, bool found) {
  // The values follow the order in which HostCall declares its fields. The arguments start empty
  // and are appended next.
  HostCall call{std::string(method.classPath), std::string(method.name), std::string(method.signature), {}, found};
  std::transform(args.begin(), args.end(), std::back_inserter(call.arguments), ownedCopy);
  return call;
}

std::string HostCall::describe() const {
  std::ostringstream out;
  out << shortClassName(classPath) << '.' << name << '(';
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // The separator goes before every argument but the first: 3 and "a" give (3, "a"), and no
    // arguments give ().
    if (i > 0) out << ", ";
    std::visit(ArgumentWriter{out}, arguments[i]);
  }
  out << ')';
  if (!found) out << " [missing]";
  return out.str();
}

std::ostream& operator<<(std::ostream& out, const HostCall& call) { return out << call.describe(); }

std::vector<std::string> describeAll(const std::vector<HostCall>& calls) {
  std::vector<std::string> described;
  described.reserve(calls.size());
  for (const HostCall& call : calls) described.push_back(call.describe());
  return described;
}

}  // namespace host
