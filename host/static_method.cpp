/*
 * Checks a JNI signature against a call by walking its parameter types and the arguments side by
 * side, then comparing the result type; also shortens and prints method names.
 */
#include "host/static_method.hpp"

#include <ostream>

namespace host {
namespace {

constexpr std::string_view kTextType = "Ljava/lang/String;";

// Consumes one parameter type from the front of `params`; false when it is
// not one the bridge can pass or does not match `arg`.
bool takeParameter(std::string_view& params, const Argument& arg) {
  if (params.starts_with('I')) {
    params.remove_prefix(1);
    return std::holds_alternative<std::int32_t>(arg);
  }
  if (params.starts_with(kTextType)) {
    params.remove_prefix(kTextType.size());
    return std::holds_alternative<std::string_view>(arg);
  }
  return false;
}

std::string_view returnType(ReturnKind kind) {
  switch (kind) {
    case ReturnKind::Void: return "V";
    case ReturnKind::Boolean: return "Z";
    case ReturnKind::Text: return kTextType;
  }
  return {};
}

}  // namespace

bool signatureFits(std::string_view signature, std::span<const Argument> args, ReturnKind returns) {
  if (!signature.starts_with('(')) return false;
  const auto close = signature.find(')');
  if (close == std::string_view::npos) return false;
  // For "(I)V" the bracket is at 2, so this is "I"; for "()V" it is empty.
  std::string_view params = signature.substr(1, close - 1);
  for (const Argument& arg : args) {
    if (!takeParameter(params, arg)) return false;
  }
  // Parameters left over mean too few arguments. Too many fail earlier, in takeParameter, because
  // an empty view starts with neither type.
  return params.empty() && signature.substr(close + 1) == returnType(returns);
}

std::string_view shortClassName(std::string_view classPath) {
  // A path without a slash is returned whole.
  const auto slash = classPath.rfind('/');
  return slash == std::string_view::npos ? classPath : classPath.substr(slash + 1);
}

std::ostream& operator<<(std::ostream& out, const StaticMethod& method) {
  return out << method.classPath << '.' << method.name << method.signature;
}

}  // namespace host
