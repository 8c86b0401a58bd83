// Naming the stone pictures of the level to play.

#include "necklace/stone_table.hpp"

#include <gtest/gtest.h>

#include "necklace/stone_pictures.hpp"
#include "tests/necklace_data/level_fixture.hpp"

namespace gem {
namespace {

using testing::Level_Folder;
using testing::roundRobinLevel;

// A level file with as many kinds as the level's row of pictures.
void writeMatchingLevel(const Level_Folder& folder, int level) {
  // Levels outside 1 to 48 have no row to ask for, so they get three kinds. Twice as many slots as
  // kinds gives each kind two: level 15 has 8 kinds and so 16 slots.
  const int kinds = level >= 1 && level <= 48 ? stone_pictures::levelStones(level).count : 3;
  folder.write(level, roundRobinLevel(2 * kinds, kinds));
}

// The level goes in through the global _Diamond_Level, and the results come back in
// _Total_Diamond_Shape and Stone_Name, which keep their values from one call to the next.
Level_Load show(const Level_Folder& folder, int level) {
  _Diamond_Level = level;
  return Diamond_Value_Show(folder.files());
}

TEST(StoneTable, NamesTheKindsOfTheLoadedLevel) {
  Level_Folder folder;
  for (int level : {15, 36, 39}) writeMatchingLevel(folder, level);

  ASSERT_EQ(show(folder, 15), Level_Load::Loaded);
  EXPECT_EQ(_Total_Diamond_Shape, 8);
  // Names are counted from 1, so the last kind sits at index _Total_Diamond_Shape.
  EXPECT_EQ(Stone_Name[1], "DM_Stone_87.png");
  EXPECT_EQ(Stone_Name[7], "DM_Stone_1.png");
  EXPECT_EQ(Stone_Name[8], "DM_Stone_93.png");

  ASSERT_EQ(show(folder, 36), Level_Load::Loaded);
  EXPECT_EQ(Stone_Name[3], "A_DM_Stone_55.png");
  EXPECT_EQ(Stone_Name[5], "A_DM_Stone_62.png");

  ASSERT_EQ(show(folder, 39), Level_Load::Loaded);
  EXPECT_EQ(Stone_Name[1], "A_DM_Stone_65.png");
}

TEST(StoneTable, FewerKindsLeaveTheLaterNames) {
  Level_Folder folder;
  for (int level : {4, 8}) writeMatchingLevel(folder, level);
  ASSERT_EQ(show(folder, 8), Level_Load::Loaded);
  ASSERT_EQ(show(folder, 4), Level_Load::Loaded);
  EXPECT_EQ(Stone_Name[1], "DM_Stone_11.png");
  EXPECT_EQ(Stone_Name[4], "DM_Stone_14.png");
  // Level 4 writes names 1 to 4 only; from 5 on they are still those of level 8. Only indexes up
  // to _Total_Diamond_Shape belong to the current level.
  EXPECT_EQ(Stone_Name[5], "DM_Stone_48.png");
  EXPECT_EQ(Stone_Name[12], "DM_Stone_55.png");
}

TEST(StoneTable, LevelsWithoutARowKeepTheNames) {
  Level_Folder folder;
  writeMatchingLevel(folder, 21);
  writeMatchingLevel(folder, 49);
  ASSERT_EQ(show(folder, 21), Level_Load::Loaded);
  EXPECT_EQ(show(folder, 49), Level_Load::Loaded);
  // The count comes from the new file although the names stay those of level 21.
  EXPECT_EQ(_Total_Diamond_Shape, 3);
  EXPECT_EQ(Stone_Name[1], "C_DM_Stone_1.png");
  EXPECT_EQ(Stone_Name[7], "C_DM_Stone_7.png");
}

TEST(StoneTable, RefusesMoreKindsThanPicturesAndPassesLoadFailuresOn) {
  Level_Folder folder;
  folder.write(23, roundRobinLevel(8, 4));  // the row of level 23 has three pictures
  writeMatchingLevel(folder, 1);
  ASSERT_EQ(show(folder, 1), Level_Load::Loaded);
  // The refusal comes before any name is written, so those of level 1 survive. Level 2 has no file
  // in the folder, and its failure leaves them alone too.
  EXPECT_EQ(show(folder, 23), Level_Load::Inconsistent);
  EXPECT_EQ(Stone_Name[1], "DM_Stone_1.png");
  EXPECT_EQ(show(folder, 2), Level_Load::Missing);
  EXPECT_EQ(Stone_Name[1], "DM_Stone_1.png");
}

TEST(StoneTable, AFileWithFewerKindsThanItsRowStillOpens) {
  Level_Folder folder;
  // Fewer kinds than pictures is accepted, unlike the opposite case above.
  folder.write(18, roundRobinLevel(4, 2));
  ASSERT_EQ(show(folder, 18), Level_Load::Loaded);
  EXPECT_EQ(Stone_Name[2], "A_DM_Stone_17.png");
}

}  // namespace
}  // namespace gem
