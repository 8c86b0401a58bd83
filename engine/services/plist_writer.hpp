#pragma once
// Writing PlistValue as an XML property list. Scalars are written with the
// text they hold, so a file read and written again keeps its numbers as
// they were; dictionaries are written in key order.

#include <filesystem>
#include <string>

#include "engine/services/plist_value.hpp"

namespace engine {

std::string formatPlist(const PlistValue& value);
// Replaces `file` atomically (see atomic_write.hpp).
bool writePlistFile(const std::filesystem::path& file, const PlistValue& value);

}  // namespace engine
