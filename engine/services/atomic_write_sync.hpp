#pragma once
// Making replaced files safe from a power cut: syncing a file and its folder
// now, or on the engine's worker pool so that the caller (the frame thread)
// does not wait for the disk.
//
// A background sync only adds durability: the file it syncs is already in
// place, whole, under its final name (renamed there by atomicWrite), so a
// reader never sees a partial file whether the sync has run or not. Each
// request is a job of its own, started in the order asked for; a file
// replaced again before its sync is synced once more; failures are logged.
// At the end of the process the remaining requests are served before the
// pool stops. A child forked from the process leaves what was queued to
// its parent, which syncs it (worker_pool.hpp), syncs its own files and
// ends as any process does.

#include <filesystem>

namespace engine {

// fsync of an open file's folder; false when it cannot be opened or synced.
bool syncFolder(const std::filesystem::path& folder);

// Queues an fsync of `file` and of its folder and returns at once.
void syncInBackground(const std::filesystem::path& file);

// Blocks until every background sync queued so far has been done.
void finishBackgroundSyncs();

}  // namespace engine
