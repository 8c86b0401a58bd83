/*
 * Serves slot counts from a table read once in the constructor, going back to a level's own file
 * whenever its row cannot be matched to that file. The constructor keeps the table's folder and
 * the rows that pass its checks. Each call to of() then resolves the level file afresh and
 * compares it with both. While tableFolder_ is empty, every call ends in Total_Diamond_return.
 */
#include "necklace/level_slot_counts.hpp"

#include <string>

#include "engine/core/plain_renderer.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "engine/services/plist_reader.hpp"
#include "necklace/level_data.hpp"

namespace gem {

Level_Slot_Counts::Level_Slot_Counts(const engine::FileSystem& files) : files_(files) {
  if (engine::plainRenderer()) return;
  const std::optional<std::filesystem::path> table = files.resolve(kSlotCountsFileName);
  if (!table) return;
  const engine::PlistReadResult read = engine::readPlistFile(*table);
  if (!read || !read.value.isDictionary()) {
    engine::logf("level screen: %s ignored, reading the level files: %s", kSlotCountsFileName, read.message.c_str());
    return;
  }
  tableFolder_ = table->parent_path();
  for (int level = 1; level <= Level_Order::kLevelCount; ++level) {
    const engine::PlistValue* row = read.value.find(std::to_string(level));
    if (row == nullptr) continue;
    const std::optional<int> slots = row->intAt("slots");
    const std::optional<int> bytes = row->intAt("bytes");
    // A row that fails a check keeps slots at 0, which of() takes as missing.
    if (slots && *slots >= 1 && *slots <= kMaxLevelSlots && bytes && *bytes > 0) {
      rows_[level] = {*slots, static_cast<std::uintmax_t>(*bytes)};
    }
  }
}

int Level_Slot_Counts::of(int level) const {
  if (level >= 1 && level <= Level_Order::kLevelCount && tableFolder_) {
    const Row& row = rows_[level];
    const std::optional<std::filesystem::path> levelFile = files_.resolve(Level_File_Name(level));
    std::error_code error;
    // On failure file_size returns the largest uintmax_t, which no row holds, as bytes came from a
    // positive int.
    if (row.slots > 0 && levelFile && levelFile->parent_path() == *tableFolder_ &&
        std::filesystem::file_size(*levelFile, error) == row.levelFileBytes && !error) {
      return row.slots;
    }
  }
  return Total_Diamond_return(files_, level);
}

}  // namespace gem
