#pragma once
// The settings store: booleans and 32-bit integers under text keys, kept in
// an SQLite file in the writable directory.
//
// A key never written reads false or 0. Writes go into an open transaction;
// flush() commits it, and a committed write survives a crash of the process
// (see settings_database.hpp for the file's mode and how a damaged file is
// handled). Writes since the last successful flush are kept in memory too,
// so a flush that fails (full disk) loses nothing while the process lives
// and the next flush tries again. When the file cannot be used at all (a
// read-only folder, another copy of the program on the folder) the store
// lives in memory, keeps every write, and saves them all once
// retrySaving() finds the file usable. saveProblem() says why nothing is
// saved, for the player to be told. A stored value that no write of the store
// makes (beyond 32 bits, not a whole number, an unknown type) is damaged:
// it reads as never written, with a log line. Used from one thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/settings_database.hpp"
#include "engine/services/sqlite_connection.hpp"

namespace engine {

enum class StoreValueType { Bool = 0, Int = 1 };

struct StoreEntry {
  std::string key;
  StoreValueType type = StoreValueType::Int;
  std::int32_t value = 0;  // 0 or 1 for a boolean
  friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

// "key bool true" or "key int 12".
std::ostream& operator<<(std::ostream& out, const StoreEntry& entry);

// Told of every write the moment it is made and of every flush that made
// the writes before it durable. The crash test's record of what a killed
// process may not lose is built on it; the game itself installs none.
class StoreObserver {
 public:
  virtual ~StoreObserver() = default;
  virtual void written(const StoreEntry& entry) = 0;
  virtual void flushed() = 0;
};

class SettingsStore {
 public:
  static constexpr const char* kDefaultFileName = "settings.sqlite";

  // How long opening waits for another copy of the program to let go of
  // the folder (one that is just closing).
  static constexpr std::chrono::milliseconds kFolderPatience{1000};

  // Opens the store at `file`, creating it (and its folder) when missing.
  // Never fails: a damaged file is moved aside and an empty store starts; a
  // file that cannot be used gives a store in memory (isPersistent() false)
  // that starts from what the file holds when it can be read.
  // `durability`: what a flushed write survives (settings_database.hpp).
  explicit SettingsStore(const std::filesystem::path& file,
                         StoreDurability durability = StoreDurability::ProcessCrash);
  // Commits what was written since the last flush.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A key of the other type reads through its number: a boolean as 0 or 1,
  // an integer as true when it is not 0.
  bool getBool(std::string_view key) const;
  std::int32_t getInt(std::string_view key) const;
  void setBool(std::string_view key, bool value);
  void setInt(std::string_view key, std::int32_t value);

  // Makes every earlier write durable. False when it could not (the disk
  // refused, or the store lives in memory only).
  bool flush();

  // Tries at once to save everything that waits: opens the file when the
  // store lives in memory (without waiting for another copy of the
  // program), then flushes. True when every write is saved.
  bool retrySaving();
  // Why writes do not reach the file now (it could not be opened, or the
  // last flush failed); nullopt while they do.
  const std::optional<SaveProblem>& saveProblem() const { return problem_; }
  // Called on the writing thread each time saveProblem() changes; empty
  // for none.
  void setSaveProblemListener(std::function<void()> listener) { problemListener_ = std::move(listener); }

  // Every key with its type and value, sorted by key.
  std::vector<StoreEntry> entries() const;

  // Null for none; the observer must outlive the store or be removed first.
  void setObserver(StoreObserver* observer) { observer_ = observer; }

  bool isPersistent() const { return persistent_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::optional<StoreEntry> find(std::string_view key) const;
  std::optional<StoreEntry> entryOfRow(std::string key, const SqliteStatement& row, int typeColumn) const;
  void write(std::string_view key, StoreValueType type, std::int32_t value);
  bool store(const StoreEntry& entry);
  bool beginTransaction();
  bool commit();
  void noteFailure();
  void useDatabase(SettingsDatabase database);
  void prepareStatements();
  void setProblem(std::optional<SaveProblem> problem);

  std::filesystem::path file_;
  StoreDurability durability_;
  // Declared before the connection, so that the file is closed before
  // the folder is let go of.
  std::shared_ptr<FolderClaim> claim_;
  SqliteConnection connection_;
  bool persistent_ = false;
  bool inTransaction_ = false;
  bool needsReplay_ = false;
  std::optional<SaveProblem> problem_;
  std::function<void()> problemListener_;
  StoreObserver* observer_ = nullptr;
  mutable SqliteStatement select_;
  SqliteStatement upsert_;
  SqliteStatement begin_;
  SqliteStatement commit_;
  // Written since the last successful flush; everything written while the
  // store lives in memory.
  std::map<std::string, StoreEntry, std::less<>> unflushed_;
  // Keys whose damaged value the log has named.
  mutable std::set<std::string, std::less<>> reportedDamage_;
};

}  // namespace engine
