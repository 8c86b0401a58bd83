#pragma once
// Thin owners of an SQLite connection and its prepared statements, so that
// the settings store reads as store logic rather than C API bookkeeping.
// Both close what they own when they die and can only be moved.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  // Prepares `sql` for repeated use; check ok() (the connection's
  // lastError() says why it failed).
  SqliteStatement(sqlite3* connection, const char* sql);

  bool ok() const { return statement_ != nullptr; }
  void bindText(int index, std::string_view text);
  void bindInt(int index, std::int64_t value);
  // Returns SQLite's result code (SQLITE_ROW, SQLITE_DONE or an error).
  int step();
  std::int64_t columnInt(int column) const;
  // Whether the column holds an integer (not text, a real, a blob or null).
  bool columnIsInteger(int column) const;
  std::string columnText(int column) const;
  // Makes the statement ready to run again and clears its bindings.
  void reset();

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

class SqliteConnection {
 public:
  SqliteConnection() = default;
  // Snapshot: read-only, as the main file holds it, without the locks and
  // log files that need a writable folder.
  enum class Access { ReadWrite, ReadOnly, Snapshot };

  // Opens `file`; for reading and writing it is created when missing. A
  // non-zero result code is left in openResult().
  explicit SqliteConnection(const std::filesystem::path& file, Access access = Access::ReadWrite);
  // An empty database that lives in memory only.
  static SqliteConnection inMemory();

  sqlite3* handle() const { return connection_.get(); }
  int openResult() const { return openResult_; }
  // Runs SQL that returns no rows; SQLite's result code.
  int execute(const char* sql);
  // The first column of the first row of `sql`, or `fallback` when there is none.
  std::string queryText(const char* sql, std::string fallback = {});
  std::string lastError() const;
  // SQLite's extended result code of the last call on this connection.
  int lastResult() const;
  // The system's errno behind the last failed call, 0 when there is none.
  int lastSystemError() const;
  // How long a statement waits for a lock another connection holds
  // before it fails as busy.
  void setBusyTimeout(std::chrono::milliseconds wait);
  bool isReadOnly() const;

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
  };
  std::unique_ptr<sqlite3, Closer> connection_;
  int openResult_ = 0;
};

}  // namespace engine
