#pragma once
// Opening the settings store's SQLite file, whatever state it is in.
//
// The store first claims its folder (folder_claim.hpp): while another copy
// of the program holds it, the file is not opened at all. A usable file is
// opened in write-ahead-log mode with synchronous=NORMAL (unless asked for
// FULL, below): a committed
// transaction then survives a crash of the process (it is in the log file
// in the system's cache) without an fsync per commit. A file that was read
// and found damaged (garbage, truncated, another program's database) or a
// folder in its place is renamed aside, with its log files, and a new one
// is created. When the file cannot be used (it may not be read, the file or
// folder is read-only, the disk is full, the folder is claimed) it is left
// as it is and the store lives in memory, starting from what the file holds
// when it can still be read; the result says why.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/folder_claim.hpp"
#include "engine/services/sqlite_connection.hpp"

namespace engine {

// Why what is written does not reach the file.
enum class SaveTrouble {
  InUse,       // another copy of the program holds the folder, or the file is locked
  ReadOnly,    // the file or its folder may not be written
  DiskFull,    // no room left
  Unreadable,  // the file is there but may not be read
  Unusable,    // anything else (a file in place of the folder, ...)
};

struct SaveProblem {
  SaveTrouble trouble = SaveTrouble::Unusable;
  std::string reason;  // for the log: what failed and what the system said
  friend bool operator==(const SaveProblem&, const SaveProblem&) = default;
};

// The trouble an SQLite result code (and the system's errno behind it) stands for.
SaveTrouble troubleOf(int sqliteResult, int systemError);

// What a committed transaction survives. The game's store takes the
// crash of its process (synchronous=NORMAL: the log is synced only when it
// is copied into the file); PowerLoss syncs the log at every commit
// (synchronous=FULL), so that a crash of the whole system or a power loss
// keeps it too, which is what the store's benchmark compares at equal
// durability with a file rewritten and synced on every flush.
enum class StoreDurability { ProcessCrash, PowerLoss };

struct SettingsDatabase {
  SqliteConnection connection;         // the file, or memory when `problem` is set
  std::shared_ptr<FolderClaim> claim;  // held while the file is used
  std::optional<SaveProblem> problem;
};

// What a store in memory starts from: what the file holds (when it can be
// read), or nothing, for a caller that keeps a copy of its own.
enum class MemoryStart { CopyOfFile, Empty };

// `patience`: how long to wait for another copy of the program to let go
// of the folder.
SettingsDatabase openSettingsDatabase(const std::filesystem::path& file, std::chrono::milliseconds patience,
                                      MemoryStart start, StoreDurability durability = StoreDurability::ProcessCrash);

}  // namespace engine
