// Loading level files into the level arrays, and refusing the ones that
// cannot be played.

#include "necklace/level_data.hpp"

#include <gtest/gtest.h>

#include <array>

#include "engine/services/log.hpp"
#include "tests/necklace_data/level_fixture.hpp"

namespace gem {
namespace {

using testing::Fixture_Level;
using testing::Fixture_Slot;
using testing::Level_Folder;
using testing::roundRobinLevel;

// Everything the loader writes, to see what a load changed.
struct Level_Arrays {
  // The initializers copy the global arrays when an object is constructed, so declaring one takes
  // a snapshot and a later Level_Arrays{} reads the current state. Every member needs its
  // initializer, or a const snapshot without braces would not compile.
  int slots = _Total_Diamond;
  int kinds = _Total_Diamond_Shape;
  decltype(_Total_Stone) stones = _Total_Stone;
  decltype(_Diamond_Position) positions = _Diamond_Position;
  decltype(_Diamond_Scale) scales = _Diamond_Scale;
  decltype(_Diamond_Rotation) rotations = _Diamond_Rotation;
  decltype(_Diamond_Shape_Change) slotKinds = _Diamond_Shape_Change;
  // Compares the arrays in full, including entries beyond the level's counts, so a stray write
  // past them shows up too.
  bool operator==(const Level_Arrays&) const = default;
};

// Only counts and kinds change element type between the two files; positions, scales and rotations
// stay real in both. With 7 slots over 3 kinds the kinds run 1,2,3,1,2,3,1, which gives the stone
// counts 3, 2, 2.
TEST(LevelData, RealAndIntegerElementsLoadTheSameLevel) {
  Level_Folder folder;
  Fixture_Level level = roundRobinLevel(7, 3);
  folder.write(1, level);
  level.integerElements = true;
  folder.write(2, level);

  ASSERT_EQ(Plist_Data_Fetch(folder.files(), 1), Level_Load::Loaded);
  const Level_Arrays fromReals;
  ASSERT_EQ(Plist_Data_Fetch(folder.files(), 2), Level_Load::Loaded);
  EXPECT_EQ(Level_Arrays{}, fromReals);

  EXPECT_EQ(_Total_Diamond, 7);
  EXPECT_EQ(_Total_Diamond_Shape, 3);
  EXPECT_EQ((std::array{_Total_Stone[1], _Total_Stone[2], _Total_Stone[3]}), (std::array{3, 2, 2}));
  // Slot 5 follows from the fixture's formula: x = 10 * 5, y = -20 * 5, scale 5 / 100, rotation 3
  // * 5 and kind (5 - 1) % 3 + 1 = 2.
  EXPECT_EQ(_Diamond_Position[5], (engine::Vec2{50.0f, -100.0f}));
  EXPECT_FLOAT_EQ(_Diamond_Scale[5], 0.05f);
  EXPECT_FLOAT_EQ(_Diamond_Rotation[5], 15.0f);
  EXPECT_EQ(_Diamond_Shape_Change[5], 2);
  EXPECT_EQ(_Diamond_Shape_Change[7], 1);
}

TEST(LevelData, ReadsOnlyTheStatedKindsAndSlots) {
  Level_Folder folder;
  Fixture_Level level = roundRobinLevel(6, 3);
  level.extraStoneEntries = 2;  // "4" and "5" hold 99
  folder.write(1, level);
  // A marker that neither the file's 99 nor a clearing to zero could produce, so finding it
  // afterwards shows the load left entry 4 untouched.
  _Total_Stone[4] = -7;

  ASSERT_EQ(Plist_Data_Fetch(folder.files(), 1), Level_Load::Loaded);
  EXPECT_EQ(_Total_Stone[3], 2);
  EXPECT_EQ(_Total_Stone[4], -7);
}

// The larger level has to load first, since its leftovers are what the test looks for. Entries 1
// to 5 then come from the small level, whose x of -1 tells them apart, while slot 6 still lies at
// (60, -120) and kind 4 still counts 12 / 4 = 3 stones.
TEST(LevelData, ASmallerLevelLeavesTheEntriesBeyondItsCounts) {
  Level_Folder folder;
  folder.write(8, roundRobinLevel(12, 4));
  Fixture_Level small = roundRobinLevel(5, 2);
  for (Fixture_Slot& slot : small.slots) slot.x = -1.0f;
  folder.write(5, small);

  ASSERT_EQ(Plist_Data_Fetch(folder.files(), 8), Level_Load::Loaded);
  ASSERT_EQ(Plist_Data_Fetch(folder.files(), 5), Level_Load::Loaded);
  EXPECT_EQ(_Total_Diamond, 5);
  EXPECT_EQ(_Total_Diamond_Shape, 2);
  EXPECT_EQ(_Diamond_Position[5].x, -1.0f);
  EXPECT_EQ(_Diamond_Position[6], (engine::Vec2{60.0f, -120.0f}));
  EXPECT_EQ(_Diamond_Shape_Change[12], 4);
  EXPECT_EQ(_Total_Stone[4], 3);
}

TEST(LevelData, TheLargestLevelTheArraysHoldLoads) {
  Level_Folder folder;
  folder.write(3, roundRobinLevel(kMaxLevelSlots, kMaxLevelKinds));
  ASSERT_EQ(Plist_Data_Fetch(folder.files(), 3), Level_Load::Loaded);
  // Written as plain numbers so that changing either limit constant fails here. Slots count from
  // 1, so 1699 is also the last index used; its kind is 1698 % 49 + 1 = 33.
  EXPECT_EQ(_Total_Diamond, 1699);
  EXPECT_EQ(_Total_Diamond_Shape, 49);
  EXPECT_EQ(_Diamond_Shape_Change[1699], (1699 - 1) % 49 + 1);
}

TEST(LevelData, SlotCountAloneIsReadForTheLevelScreen) {
  Level_Folder folder;
  Fixture_Level level = roundRobinLevel(9, 3);
  // Without the kind count a full load ends as Incomplete, so getting 9 here shows that the slot
  // count is read on its own, whatever else the record lacks.
  level.omit = {"_Total_Diamond_Shape", "_Diamond_Scale_4"};
  folder.write(7, level);
  const Level_Arrays before;

  EXPECT_EQ(Total_Diamond_return(folder.files(), 7), 9);
  Level_Arrays expected = before;
  // The slot count is the one global this call may change; the snapshot comparison holds all the
  // others to their earlier values.
  expected.slots = 9;
  EXPECT_EQ(Level_Arrays{}, expected);
}

TEST(LevelData, LevelScreenCountOfAnUnusableFileIsZero) {
  Level_Folder folder;
  Fixture_Level tooLarge = roundRobinLevel(3, 1);
  tooLarge.replace["_Total_Diamond"] = engine::PlistValue::real(1700);
  folder.write(2, tooLarge);
  folder.writeText(3, "<plist><dict><key>_Diamond_Level</key>");
  // The count of a previously loaded level, which a failed query must leave alone: the caller gets
  // 0 while the global stays 41.
  _Total_Diamond = 41;

  engine::LogCapture log;
  EXPECT_EQ(Total_Diamond_return(folder.files(), 1), 0);  // missing
  EXPECT_EQ(Total_Diamond_return(folder.files(), 2), 0);
  EXPECT_EQ(Total_Diamond_return(folder.files(), 3), 0);
  EXPECT_EQ(_Total_Diamond, 41);
  EXPECT_TRUE(log.contains("level 2 shows no progress: Diamond_Data_Store_2.plist"));
}

// One broken level file and the result its load must give; the name labels a failure in the loop
// over the cases.
struct Refusal_Case {
  const char* name;
  Fixture_Level level;
  Level_Load expected;
};

// Takes the level by value, so the shared good level stays unchanged for the next case. The
// replacement goes in after the record is built and therefore does not alter the stone counts
// derived from the slots.
Fixture_Level with(Fixture_Level level, std::string key, engine::PlistValue value) {
  level.replace[std::move(key)] = std::move(value);
  return level;
}

Fixture_Level without(Fixture_Level level, std::string key) {
  level.omit.insert(std::move(key));
  return level;
}

// Slots are numbered from 1, the vector from 0. The fixture prints scales with six decimals, which
// would turn 1e-40 into 0.000000, so the vanishing scale case supplies its own number text
// instead.
Fixture_Level slotScale(int slot, float scale) {
  Fixture_Level level = roundRobinLevel(6, 3);
  level.slots[static_cast<std::size_t>(slot - 1)].scale = scale;
  return level;
}

// The stone counts are derived again from the changed slots, and a kind outside 1..3 is counted
// nowhere. Slot 2 with kind 0 thus gives counts 2, 1, 2, five stones for six slots.
Fixture_Level slotKind(int slot, int kind) {
  Fixture_Level level = roundRobinLevel(6, 3);
  level.slots[static_cast<std::size_t>(slot - 1)].kind = kind;
  return level;
}

// Each case departs from a playable level of six slots, two of each of three kinds, so the
// expected result can be traced to the one thing changed.
std::vector<Refusal_Case> refusalCases() {
  const Fixture_Level good = roundRobinLevel(6, 3);
  engine::PlistValue positionWithoutY;
  positionWithoutY.set("x", engine::PlistValue::real(1));
  // Counts 1, 3, 2 match the total of six but not the two slots each kind has, so a check of the
  // sum alone would let them through.
  engine::PlistValue stonesSwapped;  // adds up to 6 but kinds 1 and 2 swap their counts
  stonesSwapped.set("1", engine::PlistValue::real(1));
  stonesSwapped.set("2", engine::PlistValue::real(3));
  stonesSwapped.set("3", engine::PlistValue::real(2));
  // Three stones for each of three kinds make 9, against 6 slots.
  engine::PlistValue stonesTooMany;
  for (const char* k : {"1", "2", "3"}) stonesTooMany.set(k, engine::PlistValue::real(3));
  return {
      {"no slot count", without(good, "_Total_Diamond"), Level_Load::Incomplete},
      {"no kind count", without(good, "_Total_Diamond_Shape"), Level_Load::Incomplete},
      {"no stone counts", without(good, "Single_Stone_Store_No"), Level_Load::Incomplete},
      {"no scale of slot 6", without(good, "_Diamond_Scale_6"), Level_Load::Incomplete},
      {"no rotation of slot 1", without(good, "_Diamond_Rotation_1"), Level_Load::Incomplete},
      {"no kind of slot 3", without(good, "_Diamond_Shape_3"), Level_Load::Incomplete},
      {"position without y", with(good, "_Diamond_Position_2", positionWithoutY), Level_Load::Incomplete},
      {"text in a number", with(good, "_Diamond_Scale_2", engine::PlistValue::string("big")), Level_Load::Incomplete},
      {"position not a dictionary", with(good, "_Diamond_Position_4", engine::PlistValue::real(1)),
       Level_Load::Incomplete},
      {"1700 slots", with(good, "_Total_Diamond", engine::PlistValue::real(1700)), Level_Load::Out_Of_Range},
      {"no slots", with(good, "_Total_Diamond", engine::PlistValue::real(0)), Level_Load::Out_Of_Range},
      {"negative slots", with(good, "_Total_Diamond", engine::PlistValue::integer(-4)), Level_Load::Out_Of_Range},
      {"50 kinds", with(good, "_Total_Diamond_Shape", engine::PlistValue::real(50)), Level_Load::Out_Of_Range},
      {"no kinds", with(good, "_Total_Diamond_Shape", engine::PlistValue::real(0)), Level_Load::Out_Of_Range},
      {"slot scale 0", slotScale(2, 0.0f), Level_Load::Out_Of_Range},
      {"negative slot scale", slotScale(6, -0.5f), Level_Load::Out_Of_Range},
      {"vanishing slot scale", with(good, "_Diamond_Scale_1", engine::PlistValue::scalar(engine::PlistValue::Kind::Real, "1e-40")),
       Level_Load::Out_Of_Range},
      {"slot of kind 0", slotKind(2, 0), Level_Load::Inconsistent},
      {"slot of kind K + 1", slotKind(5, 4), Level_Load::Inconsistent},
      {"slot of a huge kind", slotKind(1, 2000000000), Level_Load::Inconsistent},
      {"counts adding up to more than N", with(good, "Single_Stone_Store_No", stonesTooMany),
       Level_Load::Inconsistent},
      {"counts adding up to N but swapped", with(good, "Single_Stone_Store_No", stonesSwapped),
       Level_Load::Inconsistent},
  };
}

TEST(LevelData, UnplayableFilesAreRefusedAndTheLoadedLevelStays) {
  Level_Folder folder;
  folder.write(1, roundRobinLevel(10, 4));
  for (const Refusal_Case& refusal : refusalCases()) {
    SCOPED_TRACE(refusal.name);
    folder.write(9, refusal.level);
    // Reloading level 1 gives each case the same known state. Its 10 slots and 4 kinds differ from
    // the 6 and 3 behind the refused files, so a load that wrote something before refusing would
    // show in the comparison.
    ASSERT_EQ(Plist_Data_Fetch(folder.files(), 1), Level_Load::Loaded);
    const Level_Arrays before;
    // Capturing anew for each case keeps a message logged for an earlier one from satisfying the
    // check below.
    engine::LogCapture log;
    EXPECT_EQ(Plist_Data_Fetch(folder.files(), 9), refusal.expected);
    EXPECT_EQ(Level_Arrays{}, before);
    EXPECT_TRUE(log.contains("level 9 is not opened: Diamond_Data_Store_9.plist: "));
  }
}

TEST(LevelData, ASlotScaleOfZeroIsNamedInTheLog) {
  Level_Folder folder;
  folder.write(9, slotScale(2, 0.0f));
  engine::LogCapture log;
  EXPECT_EQ(Plist_Data_Fetch(folder.files(), 9), Level_Load::Out_Of_Range);
  EXPECT_TRUE(log.contains("level 9 is not opened: Diamond_Data_Store_9.plist: slot 2 has scale 0, not at least 0.001"));
}

// Three ways to fail before any slot is read: level 3 was never written, level 4 breaks off with
// its tags open and cannot be parsed, and level 5 is well formed but its root is an array, so it
// has no level record.
TEST(LevelData, MissingAndUnreadableFilesAreRefused) {
  Level_Folder folder;
  folder.writeText(4, "<plist><dict><key>_Diamond_Level</key><dict>");
  folder.writeText(5, "<plist><array/></plist>");
  engine::LogCapture log;
  EXPECT_EQ(Plist_Data_Fetch(folder.files(), 3), Level_Load::Missing);
  EXPECT_TRUE(log.contains("level 3 is not opened: Diamond_Data_Store_3.plist: the level file is missing"));
  EXPECT_EQ(Plist_Data_Fetch(folder.files(), 4), Level_Load::Unreadable);
  EXPECT_EQ(Plist_Data_Fetch(folder.files(), 5), Level_Load::Incomplete);
}

}  // namespace
}  // namespace gem
