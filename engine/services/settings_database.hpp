#pragma once
// Opening the settings store's SQLite file, whatever state it is in.
//
// A usable file is opened in write-ahead-log mode with synchronous=NORMAL:
// a committed transaction then survives a crash of the process (it is in
// the log file in the system's cache) without an fsync per commit. A file
// that is damaged (garbage, truncated, another program's database, a folder
// in its place, a file that may not be read) is renamed aside, with its log
// files, and a new one is created. When no file can be written (read-only
// file or folder, no folder) the store lives in memory, starting from what
// the file holds when it can still be read, so the game runs on; nothing on
// disk is touched.

#include <filesystem>

#include "engine/services/sqlite_connection.hpp"

namespace engine {

struct SettingsDatabase {
  SqliteConnection connection;
  bool persistent = false;  // false: in memory only
};

SettingsDatabase openSettingsDatabase(const std::filesystem::path& file);

}  // namespace engine
