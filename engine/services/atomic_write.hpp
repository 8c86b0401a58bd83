#pragma once
// Replacing a file so that a crash or a full disk never leaves it half
// written: the bytes go to a temporary file in the same folder, which is
// synced, renamed over the target, and the folder is synced so the rename
// itself is durable. On failure the old file is untouched, the temporary
// file is removed and a log line says why.

#include <filesystem>
#include <string_view>

namespace engine {

bool atomicWrite(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
