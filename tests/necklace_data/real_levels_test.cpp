// The 48 level files the generator ships: each loads, fits its row of the
// stone-picture table and gives the level screen its slot count, which the
// shipped table of slot counts states alike.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/services/file_system.hpp"
#include "engine/services/plist_reader.hpp"
#include "necklace/level_slot_counts.hpp"
#include "necklace/stone_pictures.hpp"
#include "necklace/stone_table.hpp"
#include "shell/resource_names.hpp"
#include "tests/support/test_environment.hpp"

namespace gem {
namespace {

TEST(RealLevels, EveryLevelFileLoadsAndMatchesItsRow) {
  const engine::FileSystem files({testing::resourceDir()}, std::filesystem::temp_directory_path());
  const engine::PlistReadResult table = engine::readPlistResource(files, kSlotCountsFileName);
  ASSERT_TRUE(table);
  const Level_Slot_Counts counts(files);
  for (int level = 1; level <= resources::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    _Diamond_Level = level;
    ASSERT_EQ(Diamond_Value_Show(files), Level_Load::Loaded);
    const stone_pictures::LevelStones& row = stone_pictures::levelStones(level);
    EXPECT_EQ(_Total_Diamond_Shape, row.count);
    EXPECT_EQ(Stone_Name[row.count], stone_pictures::pictureName(row.kinds[static_cast<std::size_t>(row.count - 1)]));
    const int slots = _Total_Diamond;
    EXPECT_EQ(Total_Diamond_return(files, level), slots);
    const engine::PlistValue* tableRow = table.value.find(std::to_string(level));
    ASSERT_NE(tableRow, nullptr);
    EXPECT_EQ(tableRow->intAt("slots"), slots);
    EXPECT_EQ(counts.of(level), slots);
  }
}

}  // namespace
}  // namespace gem
