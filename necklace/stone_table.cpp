/*
 * Loads the current level, checks its stone kinds against the picture table and names a picture
 * for each kind. The counts are compared before a name is written, so a failed or refused load
 * leaves Stone_Name as it was.
 */
#include "necklace/stone_table.hpp"

#include "engine/services/log.hpp"
#include "necklace/stone_pictures.hpp"

namespace gem {
namespace {

bool hasPictureRow(int level) { return level >= 1 && level <= stone_pictures::kLevelCount; }

}  // namespace

Level_Load Diamond_Value_Show(const engine::FileSystem& files) {
  const int level = _Diamond_Level;
  const Level_Load loaded = Plist_Data_Fetch(files, level);
  // A failed load hands its own result back; a level without a row still returns Loaded.
  if (loaded != Level_Load::Loaded || !hasPictureRow(level)) {
    return loaded;
  }
  const stone_pictures::LevelStones& row = stone_pictures::levelStones(level);
  if (_Total_Diamond_Shape > row.count) {
    engine::logf("level %d is not opened: its file has %d stone kinds but only %d have pictures", level,
                 _Total_Diamond_Shape, row.count);
    return Level_Load::Inconsistent;
  }
  if (_Total_Diamond_Shape < row.count) {
    engine::logf("level %d: its file has %d stone kinds, the picture table %d; the extra pictures stay unused",
                 level, _Total_Diamond_Shape, row.count);
  }
  for (int kind = 1; kind <= row.count; ++kind) {
    // Table rows count from 0 and Stone_Name from 1, so kind 1 takes kinds[0]. The bound is the
    // row's count: with 5 kinds in the file and 7 pictures, names 6 and 7 are filled too.
    Stone_Name[kind] = stone_pictures::pictureName(row.kinds[static_cast<std::size_t>(kind - 1)]);
  }
  return Level_Load::Loaded;
}

}  // namespace gem
