// The crash test's checks: the replay of a store record against the store
// found after a kill, the count check of a level, the photo check, and the
// program's own record of one run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/image/png_writer.hpp"
#include "shell/stored_keys.hpp"
#include "tests/crash/data_folder_check.hpp"
#include "tests/crash/level_layout.hpp"
#include "tests/crash/store_replay.hpp"
#include "tests/support/program_run.hpp"
#include "tests/support/temporary_folder.hpp"

namespace gem::crash {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One placement of slot 3 in level 1 as the program records it, the last
// flush line cut off when `flushedToTheEnd` is false.
std::string placementRecord(bool flushedToTheEnd) {
  return "set 1 Shape_Counter_1_1\nflushed\nset 1 Diamond_Enable_1_3\nflushed\nset 1 View_Done_Counter_1\n" +
         std::string(flushedToTheEnd ? "flushed\n" : "flu");
}

TEST(StoreReplay, EveryFlushedWriteMustBeInTheStoreAndTheLastFlushWholeOrNotAtAll) {
  StoreReplay replay({{"View_Done_Counter_1", 0}});
  ASSERT_TRUE(replay.apply(placementRecord(false)));
  EXPECT_EQ(replay.flushedPlacements(), 1u);

  const StoreState flushed{{"Shape_Counter_1_1", 1}, {"Diamond_Enable_1_3", 1}, {"View_Done_Counter_1", 0}};
  StoreState withLastFlush = flushed;
  withLastFlush["View_Done_Counter_1"] = 1;
  EXPECT_THAT(replay.problems(flushed), IsEmpty());
  EXPECT_THAT(replay.problems(withLastFlush), IsEmpty());

  StoreState lostPlacement = flushed;
  lostPlacement.erase("Diamond_Enable_1_3");
  const auto lost = replay.problems(lostPlacement);
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0], "Diamond_Enable_1_3: the store holds absent, flushed 1");

  StoreState stranger = withLastFlush;
  stranger["SoundOn"] = 0;
  EXPECT_THAT(replay.problems(stranger), Contains(HasSubstr("SoundOn: the store holds 0, flushed absent")));
}

TEST(StoreReplay, AFlushTakesAllItsWritesOrNone) {
  StoreReplay replay;
  ASSERT_TRUE(replay.apply("set 1 First_Time\nflushed\nset 1 SoundOn\nset 1 MusicOn\n"));
  EXPECT_THAT(replay.problems({{"First_Time", 1}}), IsEmpty());
  EXPECT_THAT(replay.problems({{"First_Time", 1}, {"SoundOn", 1}, {"MusicOn", 1}}), IsEmpty());
  EXPECT_EQ(replay.problems({{"First_Time", 1}, {"SoundOn", 1}}),
            std::vector<std::string>{"the store holds only part of the last flush"});
}

TEST(StoreReplay, RefusesARecordWithAStrangeLineAndKeepsItsState) {
  StoreReplay replay({{"HINT_COUNTER", 1}});
  EXPECT_FALSE(replay.apply("set 2 HINT_COUNTER\nflushed\nset x SoundOn\n"));
  EXPECT_FALSE(replay.apply("sett 2 HINT_COUNTER\n"));
  EXPECT_THAT(replay.problems({{"HINT_COUNTER", 1}}), IsEmpty());
}

TEST(StoreReplay, KeepsTheStateRightAfterTheWatchedFlush) {
  StoreReplay replay;
  replay.watchFlushOf(keys::FirstTime_Level_Open(1));
  ASSERT_TRUE(replay.apply("set -1 Diamond_Enable_1_1\nflushed\nset 1 FirstTime_Level_Open_1\nflushed\n"
                           "set 1 Shape_Counter_1_1\nflushed\n"));
  ASSERT_TRUE(replay.watchedState().has_value());
  EXPECT_EQ(*replay.watchedState(), (StoreState{{"Diamond_Enable_1_1", -1}, {"FirstTime_Level_Open_1", 1}}));
  ASSERT_TRUE(replay.apply("set 2 Shape_Counter_1_1\nflushed\n"));
  EXPECT_FALSE(replay.watchedState().has_value());
}

// Level 9 of two kinds: slots 1 and 2 take kind 1, slot 3 kind 2.
LevelLayout smallLevel() {
  LevelLayout layout;
  layout.level = 9;
  layout.kinds = 2;
  layout.slotKind = {0, 1, 1, 2};
  layout.slotPosition.resize(4);
  layout.stonesOfKind = {0, 2, 1};
  return layout;
}

TEST(LevelCounts, MustAgreeWithTheSavedSlots) {
  const StoreState agreeing{{"Diamond_Enable_9_1", 1}, {"Diamond_Enable_9_2", -1}, {"Diamond_Enable_9_3", 1},
                            {"Shape_Counter_9_1", 1},  {"Shape_Counter_9_2", 1},   {"View_Done_Counter_9", 2}};
  EXPECT_THAT(countProblems(smallLevel(), agreeing), IsEmpty());

  StoreState killedMidPlacement = agreeing;
  killedMidPlacement["Diamond_Enable_9_2"] = 1;  // the level count was not written yet
  killedMidPlacement["Shape_Counter_9_1"] = 2;
  EXPECT_EQ(countProblems(smallLevel(), killedMidPlacement),
            std::vector<std::string>{"View_Done_Counter_9 is 2 but 3 of its slots are filled"});
  StoreState countAhead = agreeing;
  countAhead.erase("Diamond_Enable_9_3");
  EXPECT_EQ(countProblems(smallLevel(), countAhead).size(), 2u);
}

TEST(PhotoCheck, ACutPhotoIsReportedAndACompleteOneIsNot) {
  testing::TemporaryFolder folder;
  engine::Image image{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)};
  const std::vector<std::uint8_t> png = engine::encodePng(image);
  const auto writePhoto = [&](const char* name, std::size_t bytes) {
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                         static_cast<std::streamsize>(bytes));
  };
  writePhoto("Nacklace_Photo_1.png", png.size());
  writePhoto("Nacklace_Photo_1.png.tmp-12-0", png.size() / 2);  // a temporary file is no photo
  const PhotoCheck complete = checkPhotos(folder.path());
  EXPECT_EQ(complete.photos, 1);
  EXPECT_THAT(complete.problems, IsEmpty());
  EXPECT_EQ(leftoverCount(folder.path()), 1);
  writePhoto("Nacklace_Photo_2.png", png.size() / 2);
  writePhoto("Nacklace_Photo_3.png", png.size() - 12);  // all but the end chunk
  EXPECT_EQ(checkPhotos(folder.path()).problems.size(), 2u);
}

// The program's own record of a run that ends normally replays to exactly
// the store it leaves behind.
TEST(StoreRecord, TheProgramsRecordReplaysToTheStoreItLeaves) {
  testing::TemporaryFolder folder;
  testing::writeText(folder / "open.qa", "wait 0.1\nquit\n");
  ASSERT_TRUE(testing::playsScript(GEM_PROGRAM, folder, "open.qa", "--open-level 1", "GEM_STORE_RECORD=record.txt"));

  StoreReplay replay;
  const std::string record = testing::readText(folder / "record.txt");
  ASSERT_TRUE(replay.apply(record));
  EXPECT_TRUE(record.ends_with("set 1 FirstTime_Level_Open_1\nflushed\n")) << record;
  std::vector<std::string> problems;
  const StoreState found = readStore(folder / "data", problems);
  EXPECT_THAT(problems, IsEmpty());
  EXPECT_THAT(replay.problems(found), IsEmpty());
  EXPECT_EQ(found.at(keys::Diamond_Enable(1, 40)), -1);
  EXPECT_EQ(found.at(keys::First_Time), 1);
}

}  // namespace
}  // namespace gem::crash
