#pragma once
// Reading XML property lists into PlistValue.
//
// Accepts <plist> around one value (or a bare value as the root), with
// dict, array, string, real, integer, true, false, date and data elements.
// Limits on file size, nesting depth and value count keep a hostile file
// from exhausting the stack or memory. Every failure says what went wrong,
// in the result and on the log.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/file_system.hpp"
#include "engine/services/plist_value.hpp"

namespace engine {

struct PlistLimits {
  std::size_t maxBytes = 16u << 20;
  int maxDepth = 64;  // a dictionary inside the root is depth 2
  std::size_t maxValues = 1'000'000;
};

// Unreadable: the file is there but cannot be read (no permission).
enum class PlistStatus { Ok, Missing, Unreadable, Malformed, OverLimit };

struct PlistReadResult {
  PlistStatus status = PlistStatus::Ok;
  PlistValue value;     // the root value when status is Ok
  std::string message;  // why it failed, otherwise empty

  explicit operator bool() const { return status == PlistStatus::Ok; }
};

// `origin` names the text in messages (a file name).
PlistReadResult parsePlist(std::string_view xml, std::string_view origin = "text", const PlistLimits& limits = {});
PlistReadResult readPlistFile(const std::filesystem::path& file, const PlistLimits& limits = {});
// A resource name looked up through the search path.
PlistReadResult readPlistResource(const FileSystem& files, std::string_view name, const PlistLimits& limits = {});

std::ostream& operator<<(std::ostream& out, PlistStatus status);

}  // namespace engine
