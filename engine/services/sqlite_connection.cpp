/*
 * Wraps SQLite's C calls in two owners whose deleters release the handle. A connection is opened
 * in one of three modes and keeps the open's result code; statements are prepared on its handle,
 * then bound, stepped, read by column and reset before the next run. Failures come back as result
 * codes or a false ok(), and the connection's error calls give the details.
 */
#include "engine/services/sqlite_connection.hpp"

#include <sqlite3.h>

#include <string>

namespace engine {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStatement::SqliteStatement(sqlite3* connection, const char* sql) {
  sqlite3_stmt* prepared = nullptr;
  if (sqlite3_prepare_v3(connection, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) == SQLITE_OK) {
    statement_.reset(prepared);
  } else {
    // A failed prepare leaves a null pointer, for which finalizing does nothing.
    sqlite3_finalize(prepared);
  }
}

void SqliteStatement::bindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before step().
  sqlite3_bind_text(statement_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindInt(int index, std::int64_t value) {
  sqlite3_bind_int64(statement_.get(), index, value);
}

int SqliteStatement::step() { return sqlite3_step(statement_.get()); }

std::int64_t SqliteStatement::columnInt(int column) const {
  return sqlite3_column_int64(statement_.get(), column);
}

bool SqliteStatement::columnIsInteger(int column) const {
  return sqlite3_column_type(statement_.get(), column) == SQLITE_INTEGER;
}

std::string SqliteStatement::columnText(int column) const {
  // Fetched before the length, because this call may convert the value and the byte count must be
  // that of the converted text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
  const int length = sqlite3_column_bytes(statement_.get(), column);
  return text != nullptr ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

void SqliteStatement::reset() {
  // Resetting alone keeps the old bindings, which would carry over into the next run.
  sqlite3_reset(statement_.get());
  sqlite3_clear_bindings(statement_.get());
}

// The v2 close waits for statements still open, so one may outlive its connection object.
void SqliteConnection::Closer::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

namespace {

// "file:" address of a path that opens it immutable; the characters that
// address syntax gives a meaning are escaped.
std::string immutableAddress(const std::filesystem::path& file) {
  // For example "a#1?.db" becomes "file:a%231%3f.db?immutable=1"; a bare '?' would start the
  // parameters early.
  std::string address = "file:";
  for (const char c : file.string()) {
    if (c == '%') address += "%25";
    else if (c == '?') address += "%3f";
    else if (c == '#') address += "%23";
    else address += c;
  }
  return address + "?immutable=1";
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file, Access access) {
  sqlite3* opened = nullptr;
  // Without SQLite's own mutex, two threads must not use the connection at once.
  const int flags = SQLITE_OPEN_NOMUTEX;
  if (access == Access::ReadWrite) {
    openResult_ = sqlite3_open_v2(file.c_str(), &opened, flags | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  } else if (access == Access::ReadOnly) {
    openResult_ = sqlite3_open_v2(file.c_str(), &opened, flags | SQLITE_OPEN_READONLY, nullptr);
  } else {
    openResult_ = sqlite3_open_v2(immutableAddress(file).c_str(), &opened,
                                  flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  }
  // Kept after a failed open too: SQLite usually still gives a handle, which holds the error
  // message and must be closed.
  connection_.reset(opened);
}

SqliteConnection SqliteConnection::inMemory() { return SqliteConnection(":memory:"); }

int SqliteConnection::execute(const char* sql) {
  return sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
}

std::string SqliteConnection::queryText(const char* sql, std::string fallback) {
  SqliteStatement statement(connection_.get(), sql);
  // SQL that fails also gives the fallback, but a NULL in the first row gives an empty string.
  if (statement.ok() && statement.step() == SQLITE_ROW) return statement.columnText(0);
  return fallback;
}

std::string SqliteConnection::lastError() const {
  return connection_ ? sqlite3_errmsg(connection_.get()) : "no connection";
}

int SqliteConnection::lastResult() const {
  return connection_ ? sqlite3_extended_errcode(connection_.get()) : SQLITE_CANTOPEN;
}

int SqliteConnection::lastSystemError() const { return connection_ ? sqlite3_system_errno(connection_.get()) : 0; }

void SqliteConnection::setBusyTimeout(std::chrono::milliseconds wait) {
  sqlite3_busy_timeout(connection_.get(), static_cast<int>(wait.count()));
}

bool SqliteConnection::isReadOnly() const { return sqlite3_db_readonly(connection_.get(), "main") == 1; }

}  // namespace engine
