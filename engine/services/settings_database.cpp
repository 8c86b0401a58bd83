#include "engine/services/settings_database.hpp"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

#include "engine/services/log.hpp"

// Sections: classifying an opened file; moving a damaged file aside; the
// open sequence.

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* applicationIdText = "1195724115";  // "GEMS": marks the file as ours
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS entries("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

// ---- Classifying an opened file ---------------------------------------------

enum class Verdict { Ready, Damaged, Unavailable };

struct Attempt {
  Verdict verdict = Verdict::Unavailable;
  std::string reason;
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

Attempt failed(SqliteConnection& connection, std::string what) {
  return {verdictFor(connection.lastResult()), what + ": " + connection.lastError(), {}};
}

// Ours, or an empty database we may take over.
bool belongsToStore(SqliteConnection& connection) {
  const std::string id = connection.queryText("PRAGMA application_id", "0");
  if (id == applicationIdText) return true;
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
  // Reads every page, so garbage and truncation show up here.
  const std::string check = reader.queryText("PRAGMA quick_check");
  if (check.empty() && mayRollBack && rolledBackHotJournal(reader, file)) return inspect(file, false);
  if (check.empty()) return failed(reader, "integrity check");
  if (check != "ok") return {Verdict::Damaged, "integrity check: " + check, {}};
  if (!belongsToStore(reader)) return {Verdict::Damaged, "it holds another program's data", {}};
  if (!hasExpectedLayout(reader)) return {Verdict::Damaged, "its table has another layout", {}};
  return {Verdict::Ready, {}, {}};
}

const char* synchronousPragma(StoreDurability durability) {
  return durability == StoreDurability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
}

Attempt attemptOpen(const fs::path& file, StoreDurability durability) {
  if (Attempt inspected = inspect(file); inspected.verdict != Verdict::Ready) return inspected;
  SqliteConnection connection(file);
  if (connection.openResult() != SQLITE_OK) return failed(connection, "open");
  sqlite3_busy_timeout(connection.handle(), 250);
  if (connection.isReadOnly()) return {Verdict::Unavailable, "the file is read-only", {}};
  if (connection.queryText("PRAGMA journal_mode=WAL") != "wal") return failed(connection, "write-ahead log");
  if (connection.execute(synchronousPragma(durability)) != SQLITE_OK) return failed(connection, "synchronous mode");
  // Marked before its table is made: a first start killed in between
  // leaves a file marked as ours, where a table without the mark would
  // look like another program's data at the next start.
  if (connection.queryText("PRAGMA application_id") != applicationIdText &&
      connection.execute((std::string("PRAGMA application_id=") + applicationIdText).c_str()) != SQLITE_OK) {
    return failed(connection, "mark the file");
  }
  if (connection.execute(schema) != SQLITE_OK) return failed(connection, "create table");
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
bool moveAside(const fs::path& file, fs::path& aside) {
  aside = asideNameFor(file);
  std::error_code error;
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

// Copies what a sound but unwritable file holds, so the player still sees
// their progress; the copy is never written back. A read-only folder allows
// no log files, so the main file alone is read then.
void copyReadableStore(const fs::path& file, SqliteConnection& memory) {
  for (const auto access : {SqliteConnection::Access::ReadOnly, SqliteConnection::Access::Snapshot}) {
    SqliteConnection reader(file, access);
    if (reader.openResult() != SQLITE_OK) continue;
    sqlite3_backup* backup = sqlite3_backup_init(memory.handle(), "main", reader.handle(), "main");
    if (backup == nullptr) continue;
    const int stepped = sqlite3_backup_step(backup, -1);
    if (sqlite3_backup_finish(backup) == SQLITE_OK && stepped == SQLITE_DONE) return;
  }
}

enum class Contents { Empty, CopyOfFile };

SettingsDatabase inMemory(const fs::path& file, const std::string& reason, Contents contents = Contents::Empty) {
  logf("settings store: cannot use '%s' (%s); settings are kept in memory and will not be saved", file.c_str(),
       reason.c_str());
  SettingsDatabase database{SqliteConnection::inMemory(), false};
  if (contents == Contents::CopyOfFile) copyReadableStore(file, database.connection);
  database.connection.execute(schema);
  return database;
}

// What makes the file unusable before SQLite even looks at it: a folder in
// its place, or no permission to read it.
std::optional<std::string> problemBeforeOpening(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(file, error)) return std::nullopt;
  if (!fs::is_regular_file(file, error)) return "it is not a regular file";
  if (::access(file.c_str(), R_OK) != 0) return std::string("it cannot be read: ") + std::strerror(errno);
  return std::nullopt;
}

bool ensureFolder(const fs::path& folder, std::string& reason) {
  std::error_code error;
  if (folder.empty() || fs::is_directory(folder, error)) return true;
  fs::create_directories(folder, error);
  if (error) reason = "cannot create its folder: " + error.message();
  return !error;
}

}  // namespace

SettingsDatabase openSettingsDatabase(const fs::path& file, StoreDurability durability) {
  std::string reason;
  if (!ensureFolder(file.parent_path(), reason)) return inMemory(file, reason);
  const auto problem = problemBeforeOpening(file);
  Attempt attempt = problem ? Attempt{Verdict::Damaged, *problem, {}} : attemptOpen(file, durability);
  if (attempt.verdict == Verdict::Damaged) {
    fs::path aside;
    if (!moveAside(file, aside)) return inMemory(file, attempt.reason + "; it could not be moved aside");
    logf("settings store: '%s' was unusable (%s); moved it to '%s' and started an empty store", file.c_str(),
         attempt.reason.c_str(), aside.c_str());
    attempt = attemptOpen(file, durability);
  }
  if (attempt.verdict != Verdict::Ready) return inMemory(file, attempt.reason, Contents::CopyOfFile);
  return {std::move(attempt.connection), true};
}

}  // namespace engine
