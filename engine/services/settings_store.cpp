#include "engine/services/settings_store.hpp"

#include <sqlite3.h>

#include <ostream>

#include "engine/services/log.hpp"
#include "engine/services/settings_database.hpp"

namespace engine {

std::ostream& operator<<(std::ostream& out, const StoreEntry& entry) {
  if (entry.type == StoreValueType::Bool) return out << entry.key << " bool " << (entry.value != 0 ? "true" : "false");
  return out << entry.key << " int " << entry.value;
}

SettingsStore::SettingsStore(const std::filesystem::path& file, StoreDurability durability) : file_(file) {
  SettingsDatabase database = openSettingsDatabase(file, durability);
  connection_ = std::move(database.connection);
  persistent_ = database.persistent;
  sqlite3* handle = connection_.handle();
  select_ = SqliteStatement(handle, "SELECT type, value FROM entries WHERE key = ?1");
  upsert_ = SqliteStatement(handle,
                            "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  begin_ = SqliteStatement(handle, "BEGIN");
  commit_ = SqliteStatement(handle, "COMMIT");
}

SettingsStore::~SettingsStore() { flush(); }

std::optional<StoreEntry> SettingsStore::find(std::string_view key) const {
  if (const auto unflushed = unflushed_.find(key); unflushed != unflushed_.end()) return unflushed->second;
  select_.bindText(1, key);
  std::optional<StoreEntry> entry;
  if (select_.step() == SQLITE_ROW) {
    entry = StoreEntry{std::string(key), static_cast<StoreValueType>(select_.columnInt(0)),
                       static_cast<std::int32_t>(select_.columnInt(1))};
  }
  select_.reset();
  return entry;
}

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
  if (observer_ != nullptr) observer_->written(entry);
  store(entry);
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

bool SettingsStore::beginTransaction() {
  if (inTransaction_) return true;
  inTransaction_ = begin_.step() == SQLITE_DONE;
  begin_.reset();
  return inTransaction_;
}

// After a failed statement SQLite may have rolled the transaction back, so
// the unflushed writes are written again before the next commit.
void SettingsStore::noteFailure() {
  inTransaction_ = sqlite3_get_autocommit(connection_.handle()) == 0;
  needsReplay_ = true;
}

bool SettingsStore::commit() {
  if (needsReplay_) {
    needsReplay_ = false;
    for (const auto& [key, entry] : unflushed_) {
      if (!store(entry)) return false;
    }
  }
  const bool committed = beginTransaction() && commit_.step() == SQLITE_DONE;
  commit_.reset();
  if (!committed) noteFailure();
  inTransaction_ = inTransaction_ && !committed;
  return committed;
}

bool SettingsStore::flush() {
  if (!inTransaction_ && unflushed_.empty()) return persistent_;
  if (commit()) {
    unflushed_.clear();
    if (observer_ != nullptr && persistent_) observer_->flushed();
    if (lastFlushFailed_) logf("settings store: '%s' is saved again", file_.c_str());
    lastFlushFailed_ = false;
    return persistent_;
  }
  if (!lastFlushFailed_) {
    logf("settings store: cannot save '%s' (%s); changes are kept in memory and saving is retried on the next flush",
         file_.c_str(), connection_.lastError().c_str());
  }
  lastFlushFailed_ = true;
  return false;
}

std::vector<StoreEntry> SettingsStore::entries() const {
  std::map<std::string, StoreEntry, std::less<>> merged;
  SqliteStatement all(connection_.handle(), "SELECT key, type, value FROM entries");
  while (all.ok() && all.step() == SQLITE_ROW) {
    StoreEntry entry{all.columnText(0), static_cast<StoreValueType>(all.columnInt(1)),
                     static_cast<std::int32_t>(all.columnInt(2))};
    merged.insert_or_assign(entry.key, std::move(entry));
  }
  for (const auto& [key, entry] : unflushed_) merged.insert_or_assign(key, entry);
  std::vector<StoreEntry> result;
  result.reserve(merged.size());
  for (auto& [key, entry] : merged) result.push_back(std::move(entry));
  return result;
}

}  // namespace engine
