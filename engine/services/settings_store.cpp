/*
 * Keeps typed settings in SQLite, with a map of unflushed writes in front of it. A write goes into
 * the map, then to the observer, then into an open transaction; flush commits that transaction and
 * empties the map. Reads ask the map first and the table second. After a failed statement, or when
 * a file becomes usable late, the whole map is written again before the next commit. While no file
 * can be used, the map simply keeps collecting and flush returns false.
 */
#include "engine/services/settings_store.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <ostream>

#include "engine/services/log.hpp"

namespace engine {

std::ostream& operator<<(std::ostream& out, const StoreEntry& entry) {
  if (entry.type == StoreValueType::Bool) return out << entry.key << " bool " << (entry.value != 0 ? "true" : "false");
  return out << entry.key << " int " << entry.value;
}

namespace {

// Why a row (type and value in `typeColumn` and the one after it) is not
// one the store writes, or nothing when it is.
std::optional<std::string> damageOf(const SqliteStatement& row, int typeColumn) {
  const int valueColumn = typeColumn + 1;
  const std::int64_t type = row.columnInt(typeColumn);
  // SQLite lets an INTEGER column hold text or fractions, so the storage class is checked as well
  // as the value. A type of 2 is refused here, a value of 3000000000 by the range check below.
  if (!row.columnIsInteger(typeColumn) || (type != 0 && type != 1)) {
    return "type " + row.columnText(typeColumn) + " is neither boolean nor integer";
  }
  if (!row.columnIsInteger(valueColumn)) {
    // Built from a named copy: GCC 12 misreads "literal" + temporary string
    // at -O3 as an overlapping copy (-Wrestrict), which fails the strict tree.
    const std::string text = row.columnText(valueColumn);
    return "'" + text + "' is not a whole number";
  }
  const std::int64_t value = row.columnInt(valueColumn);
  if (value < INT32_MIN || value > INT32_MAX) return std::to_string(value) + " is outside 32 bits";
  return std::nullopt;
}

void logCannotUse(const std::filesystem::path& file, const SaveProblem& problem) {
  logf("settings store: cannot use '%s' (%s); settings are kept in memory until it can be used", file.c_str(),
       problem.reason.c_str());
}

}  // namespace

SettingsStore::SettingsStore(const std::filesystem::path& file, StoreDurability durability)
    : file_(file), durability_(durability) {
  SettingsDatabase database = openSettingsDatabase(file_, kFolderPatience, MemoryStart::CopyOfFile, durability_);
  if (database.problem) logCannotUse(file_, *database.problem);
  // Copied, not moved: useDatabase still reads database.problem to decide whether writes go to the
  // file.
  problem_ = database.problem;
  useDatabase(std::move(database));
}

// Leaves unflushed_ alone, so a caller that switches connections must have the map replayed into
// the new one.
void SettingsStore::useDatabase(SettingsDatabase database) {
  // The old connection's statements go before it does.
  select_ = {};
  upsert_ = {};
  begin_ = {};
  commit_ = {};
  connection_ = std::move(database.connection);
  claim_ = std::move(database.claim);
  persistent_ = !database.problem;
  inTransaction_ = false;
  prepareStatements();
}

void SettingsStore::prepareStatements() {
  sqlite3* handle = connection_.handle();
  select_ = SqliteStatement(handle, "SELECT type, value FROM entries WHERE key = ?1");
  upsert_ = SqliteStatement(handle,
                            "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  begin_ = SqliteStatement(handle, "BEGIN");
  commit_ = SqliteStatement(handle, "COMMIT");
}

void SettingsStore::setProblem(std::optional<SaveProblem> problem) {
  // The listener hears only of changes, and runs after problem_ is set, so it sees the new state.
  if (problem == problem_) return;
  problem_ = std::move(problem);
  if (problemListener_) problemListener_();
}

// A last attempt to save, with its result ignored. It can still call the observer and the problem
// listener, so both must be usable until the store is gone.
SettingsStore::~SettingsStore() { flush(); }

std::optional<StoreEntry> SettingsStore::find(std::string_view key) const {
  if (const auto unflushed = unflushed_.find(key); unflushed != unflushed_.end()) return unflushed->second;
  select_.bindText(1, key);
  std::optional<StoreEntry> entry;
  // The row has to be read before the reset, which ends the statement's hold on it and on the read
  // lock.
  if (select_.step() == SQLITE_ROW) entry = entryOfRow(std::string(key), select_, 0);
  select_.reset();
  return entry;
}

// A damaged row reads as a key never written; the log names it once.
std::optional<StoreEntry> SettingsStore::entryOfRow(std::string key, const SqliteStatement& row, int typeColumn) const {
  if (const auto damage = damageOf(row, typeColumn)) {
    if (reportedDamage_.insert(key).second) {
      logf("settings store: the value of '%s' is damaged (%s); it reads as never written", key.c_str(),
           damage->c_str());
    }
    return std::nullopt;
  }
  // Both casts are in range because damageOf has let the row through.
  return StoreEntry{std::move(key), static_cast<StoreValueType>(row.columnInt(typeColumn)),
                    static_cast<std::int32_t>(row.columnInt(typeColumn + 1))};
}

// The stored type is not compared: an integer 5 reads as true, a missing key as false.
bool SettingsStore::getBool(std::string_view key) const {
  const auto entry = find(key);
  return entry && entry->value != 0;
}

std::int32_t SettingsStore::getInt(std::string_view key) const {
  const auto entry = find(key);
  return entry ? entry->value : 0;
}

void SettingsStore::setBool(std::string_view key, bool value) { write(key, StoreValueType::Bool, value ? 1 : 0); }

void SettingsStore::setInt(std::string_view key, std::int32_t value) { write(key, StoreValueType::Int, value); }

void SettingsStore::write(std::string_view key, StoreValueType type, std::int32_t value) {
  StoreEntry entry{std::string(key), type, value};
  // The in-memory copy first: whatever the disk does, reads see the write.
  unflushed_.insert_or_assign(entry.key, entry);
  // Told before the file is tried, so a written entry is not yet a saved one; flushed() marks
  // that.
  if (observer_ != nullptr) observer_->written(entry);
  if (persistent_) store(entry);
}

bool SettingsStore::store(const StoreEntry& entry) {
  bool stored = beginTransaction();
  if (stored) {
    upsert_.bindText(1, entry.key);
    upsert_.bindInt(2, static_cast<int>(entry.type));
    upsert_.bindInt(3, entry.value);
    stored = upsert_.step() == SQLITE_DONE;
    upsert_.reset();
  }
  if (!stored) noteFailure();
  return stored;
}

// The first write after a commit opens the transaction and later ones join it, so a flush pays for
// one commit however many writes it covers.
bool SettingsStore::beginTransaction() {
  if (inTransaction_) return true;
  inTransaction_ = begin_.step() == SQLITE_DONE;
  begin_.reset();
  return inTransaction_;
}

// After a failed statement SQLite may have rolled the transaction back, so
// the unflushed writes are written again before the next commit.
void SettingsStore::noteFailure() {
  // Autocommit is off (0) only inside a transaction, so this asks SQLite whether ours survived the
  // failure.
  inTransaction_ = sqlite3_get_autocommit(connection_.handle()) == 0;
  needsReplay_ = true;
}

bool SettingsStore::commit() {
  if (needsReplay_) {
    // A store() that fails sets this again, so the next flush starts over with the whole map.
    // Entries already in the transaction are just overwritten with the same values.
    needsReplay_ = false;
    for (const auto& [key, entry] : unflushed_) {
      if (!store(entry)) return false;
    }
  }
  const bool committed = beginTransaction() && commit_.step() == SQLITE_DONE;
  commit_.reset();
  if (!committed) noteFailure();
  // Success clears the flag; after a failure the state noteFailure read from SQLite stands, for
  // instance a transaction still open because the file was busy.
  inTransaction_ = inTransaction_ && !committed;
  return committed;
}

bool SettingsStore::flush() {
  if (!persistent_) return false;
  const bool waiting = inTransaction_ || !unflushed_.empty();
  if (waiting && !commit()) {
    // Only the first failure in a row is logged, as problem_ stays set until a flush succeeds.
    if (!problem_) {
      logf("settings store: cannot save '%s' (%s); changes are kept in memory and saving is retried on the next flush",
           file_.c_str(), connection_.lastError().c_str());
    }
    setProblem(SaveProblem{troubleOf(connection_.lastResult(), connection_.lastSystemError()), connection_.lastError()});
    return false;
  }
  if (waiting) {
    // Emptied only after the commit: until then the map is what a replay would be made from.
    unflushed_.clear();
    if (observer_ != nullptr) observer_->flushed();
  }
  if (problem_) logf("settings store: '%s' is saved again", file_.c_str());
  setProblem(std::nullopt);
  return true;
}

// Everything kept in memory goes into the file once it can be used.
bool SettingsStore::retrySaving() {
  if (!persistent_) {
    SettingsDatabase database =
        openSettingsDatabase(file_, std::chrono::milliseconds{0}, MemoryStart::Empty, durability_);
    if (database.problem) {
      if (database.problem != problem_) logCannotUse(file_, *database.problem);
      setProblem(std::move(database.problem));
      return false;
    }
    useDatabase(std::move(database));
    // The new connection has seen none of the writes made in memory. Replaying the map adds those,
    // and keys not in it keep the file's values.
    needsReplay_ = true;
  }
  return flush();
}

std::vector<StoreEntry> SettingsStore::entries() const {
  std::map<std::string, StoreEntry, std::less<>> merged;
  SqliteStatement all(connection_.handle(), "SELECT key, type, value FROM entries");
  while (all.ok() && all.step() == SQLITE_ROW) {
    if (auto entry = entryOfRow(all.columnText(0), all, 1)) merged.insert_or_assign(entry->key, std::move(*entry));
  }
  // Applied after the rows so the newer value wins: a row holding 3 and an unflushed 7 give 7. The
  // map also leaves the result sorted by key.
  for (const auto& [key, entry] : unflushed_) merged.insert_or_assign(key, entry);
  std::vector<StoreEntry> result;
  result.reserve(merged.size());
  for (auto& [key, entry] : merged) result.push_back(std::move(entry));
  return result;
}

}  // namespace engine
