#pragma once
// Opening the settings store's SQLite file, whatever state it is in.
//
// A usable file is opened in write-ahead-log mode with synchronous=NORMAL
// (unless asked for FULL, below): a committed transaction then survives a
// crash of the process (it is in the log file in the system's cache)
// without an fsync per commit. A file
// that is damaged (garbage, truncated, another program's database, a folder
// in its place, a file that may not be read) is renamed aside, with its log
// files, and a new one is created. When no file can be written (read-only
// file or folder, no folder) the store lives in memory, starting from what
// the file holds when it can still be read, so the game runs on; nothing on
// disk is touched.

#include <filesystem>

#include "engine/services/sqlite_connection.hpp"

namespace engine {

// What a committed transaction survives. The game's store takes the
// crash of its process (synchronous=NORMAL: the log is synced only when it
// is copied into the file); PowerLoss syncs the log at every commit
// (synchronous=FULL), so that a crash of the whole system or a power loss
// keeps it too, which is what the store's benchmark compares at equal
// durability with a file rewritten and synced on every flush.
enum class StoreDurability { ProcessCrash, PowerLoss };

struct SettingsDatabase {
  SqliteConnection connection;
  bool persistent = false;  // false: in memory only
};

SettingsDatabase openSettingsDatabase(const std::filesystem::path& file,
                                      StoreDurability durability = StoreDurability::ProcessCrash);

}  // namespace engine
