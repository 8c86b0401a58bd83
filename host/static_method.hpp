#pragma once
// What the game asks of its host: a static method named by class path,
// method name and JNI signature, called with int and text arguments.
//
// Only the shapes the game uses are supported: parameters `I` (int) and
// `Ljava/lang/String;` (text), results `V`, `Z` (boolean) and
// `Ljava/lang/String;`.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace host {

struct StaticMethod {
  std::string_view classPath;  // "org/gematelier/app/AppActivity"
  std::string_view name;       // "Show_Level_call"
  std::string_view signature;  // "(I)Ljava/lang/String;"
  friend bool operator==(const StaticMethod&, const StaticMethod&) = default;
};

// Text arguments are UTF-8.
using Argument = std::variant<std::int32_t, std::string_view>;

enum class ReturnKind { Void, Boolean, Text };

// What a host method gave back: nothing (void), a boolean or UTF-8 text.
using Answer = std::variant<std::monostate, bool, std::string>;

// True when `signature` is well formed, takes exactly `args` (in kind and
// number) and returns `returns`.
bool signatureFits(std::string_view signature, std::span<const Argument> args, ReturnKind returns);

// "org/gematelier/app/AppActivity" -> "AppActivity".
std::string_view shortClassName(std::string_view classPath);

std::ostream& operator<<(std::ostream& out, const StaticMethod& method);

}  // namespace host
