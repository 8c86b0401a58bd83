#include "host/test_host.hpp"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "host/host_methods.hpp"

namespace host {
namespace {

struct ArgumentWriter {
  std::ostream& out;
  void operator()(std::int32_t value) const { out << value; }
  void operator()(const std::string& text) const { out << '"' << text << '"'; }
};

std::variant<std::int32_t, std::string> ownedCopy(const Argument& arg) {
  if (const auto* text = std::get_if<std::string_view>(&arg)) return std::string(*text);
  return std::get<std::int32_t>(arg);
}

Answer defaultAnswer(ReturnKind returns) {
  switch (returns) {
    case ReturnKind::Void: return std::monostate{};
    case ReturnKind::Boolean: return false;
    case ReturnKind::Text: return std::string();
  }
  return std::monostate{};
}

}  // namespace

std::string HostCall::describe() const {
  std::ostringstream out;
  out << shortClassName(classPath) << '.' << name << '(';
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) out << ", ";
    std::visit(ArgumentWriter{out}, arguments[i]);
  }
  out << ')';
  if (!found) out << " [missing]";
  return out.str();
}

std::ostream& operator<<(std::ostream& out, const HostCall& call) { return out << call.describe(); }

void TestHost::lackClass(std::string_view classPath) { lackingClasses_.emplace(classPath); }

void TestHost::lackMethod(const StaticMethod& method) { lackingMethods_.insert(keyOf(method)); }

void TestHost::answer(const StaticMethod& method, bool value) { answers_[keyOf(method)] = value; }

void TestHost::answer(const StaticMethod& method, std::string text) { answers_[keyOf(method)] = std::move(text); }

std::vector<std::string> TestHost::describedCalls() const {
  std::vector<std::string> described;
  described.reserve(calls_.size());
  for (const HostCall& call : calls_) described.push_back(call.describe());
  return described;
}

TestHost::MethodKey TestHost::keyOf(const StaticMethod& method) {
  return {std::string(method.classPath), std::string(method.name), std::string(method.signature)};
}

bool TestHost::provides(const StaticMethod& method) const {
  const bool known = std::ranges::find(methods::all, method) != methods::all.end();
  return known && !lackingClasses_.contains(method.classPath) && !lackingMethods_.contains(keyOf(method));
}

std::optional<Answer> TestHost::invoke(const StaticMethod& method, std::span<const Argument> args,
                                       ReturnKind returns) {
  HostCall& call = calls_.emplace_back();
  call.classPath = method.classPath;
  call.name = method.name;
  call.signature = method.signature;
  std::ranges::transform(args, std::back_inserter(call.arguments), ownedCopy);
  call.found = provides(method);
  if (!call.found) return std::nullopt;
  const auto configured = answers_.find(keyOf(method));
  if (configured != answers_.end() && configured->second.index() == defaultAnswer(returns).index()) {
    return configured->second;
  }
  return defaultAnswer(returns);
}

}  // namespace host
