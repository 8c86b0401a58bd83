#pragma once
// For the crash test only: when the environment names a record file
// (GEM_STORE_RECORD=FILE), every settings-store write and every flush that
// made the writes durable is appended to it as one line, with one write(2)
// each and no buffer, so what the file holds when the process is killed is
// exactly what had happened by then:
//
//   set VALUE KEY      a write (booleans as 0 or 1), made before its flush
//   flushed            the flush returned: every earlier write is durable
//
// A flush line is written only after the flush returned, so a kill may
// leave a durable flush without its line but never the other way round.

#include <filesystem>
#include <memory>

#include "engine/services/settings_store.hpp"

namespace gem::app {

inline constexpr const char* kStoreRecordVariable = "GEM_STORE_RECORD";

class StoreRecord final : public engine::StoreObserver {
 public:
  // Opens (creates, appends to) `file`; throws std::runtime_error when it
  // cannot be opened.
  explicit StoreRecord(const std::filesystem::path& file);
  ~StoreRecord() override;
  StoreRecord(const StoreRecord&) = delete;
  StoreRecord& operator=(const StoreRecord&) = delete;

  void written(const engine::StoreEntry& entry) override;
  void flushed() override;

 private:
  void append(const std::string& line);
  int descriptor_ = -1;
};

// The record the environment asks for, or null when it names none.
std::unique_ptr<StoreRecord> storeRecordFromEnvironment();

}  // namespace gem::app
