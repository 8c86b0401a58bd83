#include "engine/services/settings_database.hpp"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/services/log.hpp"

// Sections: naming the trouble; classifying an opened file; moving a
// damaged file aside; the open sequence.

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kApplicationIdText = "1195724115";  // "GEMS": marks the file as ours
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

// How long a connection waits for one that holds a lock on the file (a
// reader outside the program, a copy that is just closing it).
constexpr std::chrono::milliseconds kBusyWait{250};

// ---- Naming the trouble ------------------------------------------------------

SaveTrouble troubleOfSystemError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return SaveTrouble::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return SaveTrouble::ReadOnly;
    default:
      return SaveTrouble::Unusable;
  }
}

// ---- Classifying an opened file ---------------------------------------------

enum class Verdict { Ready, Damaged, Unavailable };

struct Attempt {
  Verdict verdict = Verdict::Unavailable;
  SaveProblem problem;
  SqliteConnection connection;
};

Verdict verdictFor(int resultCode) {
  switch (resultCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Verdict::Damaged;
    default:
      return Verdict::Unavailable;
  }
}

Attempt failed(SqliteConnection& connection, const std::string& what) {
  const SaveTrouble trouble = troubleOf(connection.lastResult(), connection.lastSystemError());
  return {verdictFor(connection.lastResult()), {trouble, what + ": " + connection.lastError()}, {}};
}

Attempt damaged(std::string reason) { return {Verdict::Damaged, {SaveTrouble::Unusable, std::move(reason)}, {}}; }

// Ours, or an empty database we may take over.
bool belongsToStore(SqliteConnection& connection) {
  const std::string id = connection.queryText("PRAGMA application_id", "0");
  if (id == kApplicationIdText) return true;
  return id == "0" && connection.queryText("SELECT count(*) FROM sqlite_schema", "1") == "0";
}

bool hasExpectedLayout(SqliteConnection& connection) {
  return connection.queryText("SELECT count(*) FROM sqlite_schema WHERE name = 'entries'", "1") == "0" ||
         SqliteStatement(connection.handle(), "SELECT key, type, value FROM entries LIMIT 0").ok();
}

// A first start killed while it wrote the file's first page leaves a hot
// rollback journal, which only a connection that may write can roll back.
// That is SQLite's own recovery; the file is looked at again afterwards.
bool rolledBackHotJournal(SqliteConnection& reader, const fs::path& file) {
  if (reader.lastResult() != SQLITE_READONLY_ROLLBACK) return false;
  SqliteConnection writer(file);
  writer.setBusyTimeout(kBusyWait);
  return writer.openResult() == SQLITE_OK && !writer.queryText("PRAGMA quick_check").empty();
}

// Looks at an existing file through a read-only connection: one that can
// write would, on closing a damaged file, fold or delete its write-ahead
// log, and the writes of a crashed run that it holds would be gone.
Attempt inspect(const fs::path& file, bool mayRollBack = true) {
  std::error_code error;
  if (!fs::exists(file, error)) return {Verdict::Ready, {}, {}};
  SqliteConnection reader(file, SqliteConnection::Access::ReadOnly);
  if (reader.openResult() != SQLITE_OK) return failed(reader, "open");
  reader.setBusyTimeout(kBusyWait);
  // Reads every page, so garbage and truncation show up here.
  const std::string check = reader.queryText("PRAGMA quick_check");
  if (check.empty() && mayRollBack && rolledBackHotJournal(reader, file)) return inspect(file, false);
  if (check.empty()) return failed(reader, "integrity check");
  if (check != "ok") return damaged("integrity check: " + check);
  if (!belongsToStore(reader)) return damaged("it holds another program's data");
  if (!hasExpectedLayout(reader)) return damaged("its table has another layout");
  return {Verdict::Ready, {}, {}};
}

const char* synchronousPragma(StoreDurability durability) {
  return durability == StoreDurability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
}

Attempt attemptOpen(const fs::path& file, StoreDurability durability) {
  if (Attempt inspected = inspect(file); inspected.verdict != Verdict::Ready) return inspected;
  SqliteConnection connection(file);
  if (connection.openResult() != SQLITE_OK) return failed(connection, "open");
  connection.setBusyTimeout(kBusyWait);
  if (connection.isReadOnly()) return {Verdict::Unavailable, {SaveTrouble::ReadOnly, "the file is read-only"}, {}};
  if (connection.queryText("PRAGMA journal_mode=WAL") != "wal") return failed(connection, "write-ahead log");
  if (connection.execute(synchronousPragma(durability)) != SQLITE_OK) return failed(connection, "synchronous mode");
  // Marked before its table is made: a first start killed in between
  // leaves a file marked as ours, where a table without the mark would
  // look like another program's data at the next start.
  if (connection.queryText("PRAGMA application_id") != kApplicationIdText &&
      connection.execute((std::string("PRAGMA application_id=") + kApplicationIdText).c_str()) != SQLITE_OK) {
    return failed(connection, "mark the file");
  }
  if (connection.execute(kSchema) != SQLITE_OK) return failed(connection, "create table");
  return {Verdict::Ready, {}, std::move(connection)};
}

// ---- Moving a damaged file aside ----------------------------------------------

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// "<file>.damaged-<seconds since 1970>", numbered when that is taken.
fs::path asideNameFor(const fs::path& file) {
  const std::string stem = ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::error_code error;
  fs::path aside = withSuffix(file, stem);
  for (int number = 1; fs::exists(aside, error) || fs::exists(withSuffix(aside, "-wal"), error); ++number) {
    aside = withSuffix(file, stem + "-" + std::to_string(number));
  }
  return aside;
}

// The file and its write-ahead log travel together: a log left behind
// would be replayed into the new file.
bool moveAside(const fs::path& file, fs::path& aside, std::error_code& error) {
  aside = asideNameFor(file);
  fs::rename(file, aside, error);
  if (error) return false;
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path companion = withSuffix(file, suffix);
    if (fs::exists(companion, error)) fs::rename(companion, withSuffix(aside, suffix), error);
    if (error) return false;
  }
  return true;
}

// ---- The open sequence -------------------------------------------------------

// How a store in memory reads what the file holds: through SQLite's log
// files, or the main file alone (which leaves no log file behind).
enum class Copy { None, WithLog, MainFileOnly };

// Copies what a sound but unusable file holds, so the player still sees
// their progress; the copy is never written back. A read-only folder allows
// no log files, so the main file alone is read then.
void copyReadableStore(const fs::path& file, Copy copy, SqliteConnection& memory) {
  std::vector<SqliteConnection::Access> ways{SqliteConnection::Access::Snapshot};
  if (copy == Copy::WithLog) ways.insert(ways.begin(), SqliteConnection::Access::ReadOnly);
  for (const auto access : ways) {
    SqliteConnection reader(file, access);
    if (reader.openResult() != SQLITE_OK) continue;
    reader.setBusyTimeout(kBusyWait);
    sqlite3_backup* backup = sqlite3_backup_init(memory.handle(), "main", reader.handle(), "main");
    if (backup == nullptr) continue;
    const int stepped = sqlite3_backup_step(backup, -1);
    if (sqlite3_backup_finish(backup) == SQLITE_OK && stepped == SQLITE_DONE) return;
  }
}

SettingsDatabase inMemory(const fs::path& file, SaveProblem problem, Copy copy) {
  SettingsDatabase database{SqliteConnection::inMemory(), nullptr, std::move(problem)};
  if (copy != Copy::None) copyReadableStore(file, copy, database.connection);
  database.connection.execute(kSchema);
  return database;
}

std::optional<SaveProblem> problemWithFolder(const fs::path& folder) {
  std::error_code error;
  if (folder.empty() || fs::is_directory(folder, error)) return std::nullopt;
  fs::create_directories(folder, error);
  if (!error) return std::nullopt;
  return SaveProblem{troubleOfSystemError(error.value()), "cannot create its folder: " + error.message()};
}

// A file that may not be read is left where it is: nothing says it is
// damaged, and the player's progress may be in it.
std::optional<SaveProblem> problemReading(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(file, error) || ::access(file.c_str(), R_OK) == 0) return std::nullopt;
  return SaveProblem{SaveTrouble::Unreadable, std::string("it cannot be read: ") + std::strerror(errno)};
}

// Where nothing may be written SQLite is not asked to open the file: a
// connection would make its log files with the file's read-only mode, and
// those would go on refusing writes once the file may be written again.
std::optional<SaveProblem> problemWriting(const fs::path& file) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (::access(folder.c_str(), W_OK) != 0) {
    return SaveProblem{troubleOfSystemError(errno), std::string("its folder may not be written: ") + std::strerror(errno)};
  }
  std::error_code error;
  if (fs::exists(file, error) && ::access(file.c_str(), W_OK) != 0) {
    return SaveProblem{troubleOfSystemError(errno), "the file is read-only"};
  }
  return std::nullopt;
}

bool isNotAFile(const fs::path& file) {
  std::error_code error;
  return fs::exists(file, error) && !fs::is_regular_file(file, error);
}

// What a store in memory starts from: `copy` when the caller wants a copy.
Copy allowed(Copy copy, MemoryStart start) { return start == MemoryStart::CopyOfFile ? copy : Copy::None; }

// Opens the claimed file, moving it aside first when it is damaged.
SettingsDatabase openClaimed(const fs::path& file, std::shared_ptr<FolderClaim> claim, MemoryStart start,
                             StoreDurability durability) {
  if (auto problem = problemReading(file)) return inMemory(file, std::move(*problem), Copy::None);
  if (auto problem = problemWriting(file)) return inMemory(file, std::move(*problem), allowed(Copy::MainFileOnly, start));
  Attempt attempt = isNotAFile(file) ? damaged("it is not a regular file") : attemptOpen(file, durability);
  if (attempt.verdict == Verdict::Damaged) {
    fs::path aside;
    std::error_code error;
    if (!moveAside(file, aside, error)) {
      return inMemory(file,
                      {troubleOfSystemError(error.value()),
                       attempt.problem.reason + "; it could not be moved aside: " + error.message()},
                      Copy::None);
    }
    logf("settings store: '%s' was unusable (%s); moved it to '%s' and started an empty store", file.c_str(),
         attempt.problem.reason.c_str(), aside.c_str());
    attempt = attemptOpen(file, durability);
  }
  if (attempt.verdict != Verdict::Ready) return inMemory(file, std::move(attempt.problem), allowed(Copy::WithLog, start));
  return {std::move(attempt.connection), std::move(claim), std::nullopt};
}

}  // namespace

SaveTrouble troubleOf(int sqliteResult, int systemError) {
  const int primary = sqliteResult & 0xff;
  if (primary == SQLITE_FULL) return SaveTrouble::DiskFull;
  if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH) return SaveTrouble::ReadOnly;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return SaveTrouble::InUse;
  return troubleOfSystemError(systemError);
}

SettingsDatabase openSettingsDatabase(const fs::path& file, std::chrono::milliseconds patience, MemoryStart start,
                                      StoreDurability durability) {
  if (auto problem = problemWithFolder(file.parent_path())) return inMemory(file, std::move(*problem), Copy::None);
  std::shared_ptr<FolderClaim> claim = FolderClaim::take(file.parent_path(), patience);
  if (claim == nullptr) {
    return inMemory(file, {SaveTrouble::InUse, "another copy of the program is using its folder"},
                    allowed(Copy::WithLog, start));
  }
  return openClaimed(file, std::move(claim), start, durability);
}

}  // namespace engine
