#pragma once
// Reading a QA script from disk.

#include <filesystem>
#include <variant>

#include "app/qa_script.hpp"

namespace gem::app {

// Scripts are short text files; anything larger is refused unread.
inline constexpr std::uintmax_t kLargestScriptBytes = 16u << 20;

// Reads and parses the file. A file that cannot be read, or is larger than
// kLargestScriptBytes, gives an error with line 0.
std::variant<Script, ScriptError> loadScript(const std::filesystem::path& file);

}  // namespace gem::app
