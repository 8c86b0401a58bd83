#pragma once
// The slot counts of all levels for the level screen, without reading the
// 48 level files: the generator writes them into "Diamond_Slot_Counts.plist"
// from the same designs and in the same build as the level files, each with
// the size of its level file. A row only answers for the level file it was
// made from: one in the table's own folder with that size. A level found
// elsewhere on the search path (a replaced or added file), a file of another
// size (damaged or changed), a level the table lacks or a count outside
// 1..1699 is read from its level file (Total_Diamond_return), so a count
// never disagrees with the file the game would open, and a file that cannot
// be read counts 0. The plain way (engine/core/plain_renderer.hpp) leaves
// the table unread and reads every level file.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "necklace/level_order.hpp"
#include "shell/level_array.hpp"

namespace engine {
class FileSystem;
}

namespace gem {

inline constexpr const char* kSlotCountsFileName = "Diamond_Slot_Counts.plist";

class Level_Slot_Counts {
 public:
  // Reads the table once; without a usable table every count comes from its
  // level file.
  explicit Level_Slot_Counts(const engine::FileSystem& files);

  // The slot count of `level` 1..48, 0 when its file or count is unusable.
  int of(int level) const;

 private:
  const engine::FileSystem& files_;
  std::optional<std::filesystem::path> tableFolder_;
  struct Row {
    int slots = 0;  // 0: not in the table
    std::uintmax_t levelFileBytes = 0;
  };
  Level_Array<Row, Level_Order::kLevelCount + 1> rows_;  // by level number
};

}  // namespace gem
