/*
 * Answers calls from tables that a test fills beforehand. For each call, provides decides whether
 * the method exists, the call is recorded, and then a configured answer or the default for the
 * return kind goes back.
 */
#include "host/test_host.hpp"

#include <algorithm>

#include "host/host_methods.hpp"

namespace host {
namespace {

Answer defaultAnswer(ReturnKind returns) {
  switch (returns) {
    case ReturnKind::Void: return std::monostate{};
    case ReturnKind::Boolean: return false;
    case ReturnKind::Text: return std::string();
  }
  return std::monostate{};
}

}  // namespace

void TestHost::lackClass(std::string_view classPath) { lackingClasses_.emplace(classPath); }

void TestHost::lackMethod(const StaticMethod& method) { lackingMethods_.insert(keyOf(method)); }

void TestHost::answer(const StaticMethod& method, bool value) { answers_[keyOf(method)] = value; }

void TestHost::answer(const StaticMethod& method, std::string text) { answers_[keyOf(method)] = std::move(text); }

// StaticMethod holds only views, so the key copies the three strings and does not depend on the
// caller's text.
TestHost::MethodKey TestHost::keyOf(const StaticMethod& method) {
  return {std::string(method.classPath), std::string(method.name), std::string(method.signature)};
}

bool TestHost::provides(const StaticMethod& method) const {
  const bool known = std::find(methods::kAll.begin(), methods::kAll.end(), method) != methods::kAll.end();
  return known && !lackingClasses_.contains(method.classPath) && !lackingMethods_.contains(keyOf(method));
}

std::optional<Answer> TestHost::invoke(const StaticMethod& method, std::span<const Argument> args,
                                       ReturnKind returns) {
  const bool found = provides(method);
  // Recorded before the early return, so calls to missing methods appear in the record too.
  calls_.push_back(HostCall::of(method, args, found));
  if (!found) return std::nullopt;
  const auto configured = answers_.find(keyOf(method));
  // The variant index stands for the kind: text (2) configured for a method called as Boolean (1)
  // is ignored, and the default false is answered.
  if (configured != answers_.end() && configured->second.index() == defaultAnswer(returns).index()) {
    return configured->second;
  }
  return defaultAnswer(returns);
}

}  // namespace host
