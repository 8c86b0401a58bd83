#include "necklace/level_slot_counts.hpp"

#include <string>

#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "engine/services/plist_reader.hpp"
#include "necklace/level_data.hpp"

namespace gem {

Level_Slot_Counts::Level_Slot_Counts(const engine::FileSystem& files) : files_(files) {
  const std::optional<std::filesystem::path> table = files.resolve(Slot_Counts_File_Name);
  if (!table) return;
  const engine::PlistReadResult read = engine::readPlistFile(*table);
  if (!read || !read.value.isDictionary()) {
    engine::logf("level screen: %s ignored, reading the level files: %s", Slot_Counts_File_Name, read.message.c_str());
    return;
  }
  tableFolder_ = table->parent_path();
  for (int level = 1; level <= Level_Order::Level_Count; ++level) {
    const std::optional<int> count = read.value.intAt(std::to_string(level));
    if (count && *count >= 1 && *count <= Max_Level_Slots) fromTable_[static_cast<std::size_t>(level)] = *count;
  }
}

int Level_Slot_Counts::of(int level) const {
  const bool inTable = level >= 1 && level <= Level_Order::Level_Count && fromTable_[static_cast<std::size_t>(level)] > 0;
  if (inTable && tableFolder_) {
    const std::optional<std::filesystem::path> levelFile = files_.resolve(Level_File_Name(level));
    if (levelFile && levelFile->parent_path() == *tableFolder_) return fromTable_[static_cast<std::size_t>(level)];
  }
  return Total_Diamond_return(files_, level);
}

}  // namespace gem
