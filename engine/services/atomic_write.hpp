#pragma once
// Replacing a file so that a crash or a full disk never leaves it half
// written: the bytes go to a temporary file in the same folder, which is
// renamed over the target, so every reader sees the old file or the whole
// new one, even if the process is killed midway. On failure the old file is
// untouched, the temporary file is removed and a log line says why.
// Only a plain file is ever replaced: a device (/dev/null), pipe, link or
// folder at the target is left as it is and the write fails.
//
// A writer killed between making its temporary file and the rename leaves
// that file behind for good; removeLeftoverTemporaryFiles clears them out
// of a folder at start.
//
// Against a power cut the file and its folder are also synced: by default
// the temporary file before the rename and the folder after it, before the
// call returns; with Durability::SyncedInBackground both are synced by a
// background thread right after the rename (atomic_write_sync.hpp), for
// callers that cannot wait for the disk, such as the frame thread.

#include <filesystem>
#include <string_view>

#include "engine/services/atomic_write_sync.hpp"

namespace engine {

enum class Durability { Synced, SyncedInBackground };

bool atomicWrite(const std::filesystem::path& file, std::string_view bytes,
                 Durability durability = Durability::Synced);

// Removes from `folder` (not its subfolders) the temporary files whose
// writer has ended, with a log line each; a running process's own stay.
// Meant for the start, before this process writes there: a file under this
// process's id comes from an earlier process that had the same id.
void removeLeftoverTemporaryFiles(const std::filesystem::path& folder);

}  // namespace engine
