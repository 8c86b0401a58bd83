// The crash test's checks: the replay of a store record against the store
// found after a kill, the count check of a level, the photo check, the
// temporary files a kill leaves, the store read from a copy, the volumes a
// start plays at, and the program's own record of one run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/image/png_writer.hpp"
#include "engine/services/settings_store.hpp"
#include "shell/stored_keys.hpp"
#include "tests/crash/data_folder_check.hpp"
#include "tests/crash/level_layout.hpp"
#include "tests/crash/sound_check.hpp"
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
  // Three writes, each with its own flush. When cut, the record ends in "flu" without a newline,
  // so the write of View_Done_Counter_1 stays waiting and may or may not be in the store.
  return "set 1 Shape_Counter_1_1\nflushed\nset 1 Diamond_Enable_1_3\nflushed\nset 1 View_Done_Counter_1\n" +
         std::string(flushedToTheEnd ? "flushed\n" : "flu");
}

TEST(StoreReplay, EveryFlushedWriteMustBeInTheStoreAndTheLastFlushWholeOrNotAtAll) {
  StoreReplay replay({{"View_Done_Counter_1", 0}});
  ASSERT_TRUE(replay.apply(placementRecord(false)));
  // Of the two completed flushes only the second carried a slot key with value 1; the first took a
  // counter.
  EXPECT_EQ(replay.flushedPlacements(), 1u);

  // View_Done_Counter_1 keeps the 0 the replay started from, since its write to 1 was never
  // confirmed.
  const StoreState flushed{{"Shape_Counter_1_1", 1}, {"Diamond_Enable_1_3", 1}, {"View_Done_Counter_1", 0}};
  StoreState withLastFlush = flushed;
  withLastFlush["View_Done_Counter_1"] = 1;
  EXPECT_THAT(replay.problems(flushed), IsEmpty());
  EXPECT_THAT(replay.problems(withLastFlush), IsEmpty());

  StoreState lostPlacement = flushed;
  lostPlacement.erase("Diamond_Enable_1_3");
  const auto lost = replay.problems(lostPlacement);
  ASSERT_EQ(lost.size(), 1u);
  // The text has no "then written" part because the waiting write concerns another key, so both
  // allowed states hold 1 for this slot.
  EXPECT_EQ(lost[0], "Diamond_Enable_1_3: the store holds absent, flushed 1");

  StoreState stranger = withLastFlush;
  stranger["SoundOn"] = 0;
  // A key that neither allowed state has is a problem as well, found because the store's own keys
  // join the comparison.
  EXPECT_THAT(replay.problems(stranger), Contains(HasSubstr("SoundOn: the store holds 0, flushed absent")));
}

TEST(StoreReplay, AFlushTakesAllItsWritesOrNone) {
  StoreReplay replay;
  ASSERT_TRUE(replay.apply("set 1 First_Time\nflushed\nset 1 SoundOn\nset 1 MusicOn\n"));
  EXPECT_THAT(replay.problems({{"First_Time", 1}}), IsEmpty());
  EXPECT_THAT(replay.problems({{"First_Time", 1}, {"SoundOn", 1}, {"MusicOn", 1}}), IsEmpty());
  // Key by key this store looks fine: SoundOn = 1 fits the state after the last flush and the
  // absent MusicOn fits the state before it. Only comparing whole states shows the mixture, which
  // is why the message names no key.
  EXPECT_EQ(replay.problems({{"First_Time", 1}, {"SoundOn", 1}}),
            std::vector<std::string>{"the store holds only part of the last flush"});
}

TEST(StoreReplay, RefusesARecordWithAStrangeLineAndKeepsItsState) {
  StoreReplay replay({{"HINT_COUNTER", 1}});
  // The first two lines are valid and would make 2 durable; the bad value in the third must undo
  // that as well.
  EXPECT_FALSE(replay.apply("set 2 HINT_COUNTER\nflushed\nset x SoundOn\n"));
  // The prefix includes its space, so "sett" is not taken for "set".
  EXPECT_FALSE(replay.apply("sett 2 HINT_COUNTER\n"));
  // Still the starting value 1, with nothing waiting from either refused record.
  EXPECT_THAT(replay.problems({{"HINT_COUNTER", 1}}), IsEmpty());
}

TEST(StoreReplay, KeepsTheStateRightAfterTheWatchedFlush) {
  StoreReplay replay;
  // The key must be named before apply(), as the state is captured while the record is read.
  replay.watchFlushOf(keys::FirstTime_Level_Open(1));
  ASSERT_TRUE(replay.apply("set -1 Diamond_Enable_1_1\nflushed\nset 1 FirstTime_Level_Open_1\nflushed\n"
                           "set 1 Shape_Counter_1_1\nflushed\n"));
  ASSERT_TRUE(replay.watchedState().has_value());
  // The slot flushed earlier is included, and the counter flushed afterwards is not.
  EXPECT_EQ(*replay.watchedState(), (StoreState{{"Diamond_Enable_1_1", -1}, {"FirstTime_Level_Open_1", 1}}));
  // The key is still watched, but this record does not write it, so the earlier state is dropped.
  ASSERT_TRUE(replay.apply("set 2 Shape_Counter_1_1\nflushed\n"));
  EXPECT_FALSE(replay.watchedState().has_value());
}

// Level 9 of two kinds: slots 1 and 2 take kind 1, slot 3 kind 2.
LevelLayout smallLevel() {
  LevelLayout layout;
  layout.level = 9;
  layout.kinds = 2;
  // Slots and kinds count from 1, so entry 0 is a filler in these lists; three slots therefore
  // need four entries.
  layout.slotKind = {0, 1, 1, 2};
  layout.slotPosition.resize(4);
  layout.stonesOfKind = {0, 2, 1};
  return layout;
}

TEST(LevelCounts, MustAgreeWithTheSavedSlots) {
  // Slot 2 is empty (-1). Kind 1 has one filled slot and kind 2 has one, which makes the level
  // count 2.
  const StoreState agreeing{{"Diamond_Enable_9_1", 1}, {"Diamond_Enable_9_2", -1}, {"Diamond_Enable_9_3", 1},
                            {"Shape_Counter_9_1", 1},  {"Shape_Counter_9_2", 1},   {"View_Done_Counter_9", 2}};
  EXPECT_THAT(countProblems(smallLevel(), agreeing), IsEmpty());

  StoreState killedMidPlacement = agreeing;
  killedMidPlacement["Diamond_Enable_9_2"] = 1;  // the level count was not written yet
  killedMidPlacement["Shape_Counter_9_1"] = 2;
  // Kind 1 now has two filled slots and a count of 2, so the kinds agree; only the level count is
  // behind, at 2 against 3.
  EXPECT_EQ(countProblems(smallLevel(), killedMidPlacement),
            std::vector<std::string>{"View_Done_Counter_9 is 2 but 3 of its slots are filled"});
  StoreState countAhead = agreeing;
  countAhead.erase("Diamond_Enable_9_3");
  // Without slot 3, kind 2 states 1 with none filled and the level states 2 with one filled: one
  // problem for each count.
  EXPECT_EQ(countProblems(smallLevel(), countAhead).size(), 2u);
}

TEST(PhotoCheck, ACutPhotoIsReportedAndACompleteOneIsNot) {
  testing::TemporaryFolder folder;
  engine::Image image{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)};
  const std::vector<std::uint8_t> png = engine::encodePng(image);
  // Writes the first `bytes` bytes of the same valid picture, so the files differ only in where
  // they are cut.
  const auto writePhoto = [&](const char* name, std::size_t bytes) {
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                         static_cast<std::streamsize>(bytes));
  };
  writePhoto("Nacklace_Photo_1.png", png.size());
  writePhoto("Nacklace_Photo_1.png.tmp-12-0", png.size() / 2);  // a temporary file is no photo
  const PhotoCheck complete = checkPhotos(folder.path());
  EXPECT_EQ(complete.photos, 1);
  EXPECT_THAT(complete.problems, IsEmpty());
  EXPECT_EQ(temporaryFiles(folder.path()), std::set<std::string>{"Nacklace_Photo_1.png.tmp-12-0"});
  writePhoto("Nacklace_Photo_2.png", png.size() / 2);
  // The end chunk of a PNG takes 12 bytes: length, type and checksum of 4 each, with no data. The
  // picture data is complete here, yet the file must count as cut.
  writePhoto("Nacklace_Photo_3.png", png.size() - 12);  // all but the end chunk
  // Photos 2 and 3 are the two problems; photo 1 is still in the folder and adds none.
  EXPECT_EQ(checkPhotos(folder.path()).problems.size(), 2u);
}

// One run seen from outside: the temporary files before and after it, whether it got through its
// start, and whether it ended without being killed.
struct LeftoverCase {
  const char* name;
  std::set<std::string> before;
  std::set<std::string> after;
  bool startedUp;
  bool endedOnItsOwn;
  std::size_t problems;
};

TEST(Leftovers, AKillMayLeaveATemporaryFileThatTheNextStartRemoves) {
  const std::set<std::string> none;
  const std::set<std::string> photo{"Nacklace_Photo_4.png.tmp-812-0"};
  // A file left over is a fault if the run ended on its own, or if it was there before and the run
  // started up. Where both hold, as in the fifth case, it is still reported once.
  const LeftoverCase cases[] = {
      {"a kill leaves one", none, photo, true, false, 0},
      {"the next start removed it", photo, none, true, false, 0},
      {"the next run was killed before it started up", photo, photo, false, false, 0},
      {"the next start kept it", photo, photo, true, false, 1},
      {"a run that ended on its own kept it", photo, photo, true, true, 1},
      {"a run that ended on its own left its own", none, photo, true, true, 1},
  };
  for (const LeftoverCase& leftover : cases) {
    SCOPED_TRACE(leftover.name);
    EXPECT_EQ(leftoverProblems(leftover.before, leftover.after, leftover.startedUp, leftover.endedOnItsOwn).size(),
              leftover.problems);
  }
}

// A store whose writer was killed keeps its write-ahead log beside it;
// opening the store takes the log in and removes it, which the next start
// of the game must then not meet. The check reads a copy and leaves the
// folder as the kill left it.
TEST(StoreCheck, ReadsAKilledStoreFromACopyAndLeavesItsFolderAsTheKillLeftIt) {
  testing::TemporaryFolder folder;
  const std::filesystem::path data = folder / "data";
  std::filesystem::create_directories(data);
  // The store is written in a child process so that the kill strikes only the writer. SIGKILL runs
  // no destructors, so the store is never closed, and the child cannot go on into the checks
  // below.
  const pid_t writer = ::fork();
  if (writer == 0) {
    engine::SettingsStore store(data / engine::SettingsStore::kDefaultFileName);
    store.setInt(keys::HINT_COUNTER, 3);
    // The value must be flushed before the kill, or there would be nothing certain to read back.
    store.flush();
    ::raise(SIGKILL);
  }
  ASSERT_GT(writer, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  // Confirms that the child died by a signal; a normal exit would not leave the state this test
  // needs.
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::string> names = testing::folderListing(data);
  // Without a log beside the store the test would prove nothing, so it stops here.
  ASSERT_THAT(names, Contains(HasSubstr("-wal")));
  std::vector<std::vector<std::uint8_t>> bytes;
  // Read before readStore() runs, to have the contents as the kill left them.
  for (const std::string& name : names) bytes.push_back(testing::readBytes(data / name));

  std::vector<std::string> problems;
  const StoreState found = readStore(data, folder / "copy", problems);
  EXPECT_THAT(problems, IsEmpty());
  EXPECT_EQ(found.at(keys::HINT_COUNTER), 3);
  // Must hold before the loop: it pairs names and contents by index and reads each file again, so
  // a removed log would show up here first.
  ASSERT_EQ(testing::folderListing(data), names);
  for (std::size_t at = 0; at < names.size(); ++at) EXPECT_EQ(testing::readBytes(data / names[at]), bytes[at]) << names[at];
}

// One audio line as the program's QA log writes it.
std::string audioLine(float music, float effects) {
  // std::to_string writes six decimals, so 0.001 appears as 0.001000 and does not round to zero.
  // The call's name holds "Music" too, which the search for the quoted field must pass over.
  return "{\"source\":\"audio\",\"call\":\"setMusicVolume\",\"volume\":" + std::to_string(music) +
         ",\"music\":" + std::to_string(music) + ",\"effects\":" + std::to_string(effects) + "}\n";
}

struct SwitchCase {
  const char* name;
  StoreState store;
  std::string log;
  std::size_t problems;
};

TEST(SwitchCheck, TheStartPlaysAsTheStoredSwitchesSay) {
  const std::string hostLine = "{\"source\":\"host\",\"call\":\"AppActivity.Screen_View_Name(\\\"x\\\")\"}\n";
  // "music off" logs 0.05 and then 0, so it passes only if the last audio line decides. In "a new
  // installation" the empty store means both switches are on, and the host line after the audio
  // line must be skipped. "No audio line" gives a single problem, not one per switch.
  const SwitchCase cases[] = {
      {"both on", {{"SoundOn", 1}, {"MusicOn", 1}}, audioLine(0.02f, 1.0f), 0},
      {"a new installation", {}, audioLine(0.05f, 1.0f) + hostLine, 0},
      {"music off", {{"SoundOn", 1}, {"MusicOn", 0}}, audioLine(0.05f, 1.0f) + audioLine(0.0f, 1.0f), 0},
      {"sound off", {{"SoundOn", 0}, {"MusicOn", 1}}, audioLine(0.02f, 0.001f), 0},
      {"music off but playing", {{"SoundOn", 1}, {"MusicOn", 0}}, audioLine(0.02f, 1.0f), 1},
      {"sound on but quiet", {{"SoundOn", 1}, {"MusicOn", 1}}, audioLine(0.02f, 0.001f), 1},
      {"both switched back", {{"SoundOn", 0}, {"MusicOn", 0}}, audioLine(0.02f, 1.0f), 2},
      {"no audio line", {}, hostLine, 1},
  };
  for (const SwitchCase& check : cases) {
    SCOPED_TRACE(check.name);
    EXPECT_EQ(switchProblems(check.log, check.store).size(), check.problems);
  }
  // SoundOn is absent and thus on, which fits effects at 1.0, so only the music is reported. The
  // volume appears with the six decimals of std::to_string.
  EXPECT_THAT(switchProblems(audioLine(0.02f, 1.0f), {{"MusicOn", 0}}),
              Contains("MusicOn is off but the game started at volume 0.020000"));
}

// The program's own record of a run that ends normally replays to exactly
// the store it leaves behind.
TEST(StoreRecord, TheProgramsRecordReplaysToTheStoreItLeaves) {
  testing::TemporaryFolder folder;
  testing::writeText(folder / "open.qa", "wait 0.1\nquit\n");
  // The record is written through the environment setting, and the script quits by itself, so this
  // run is not killed.
  ASSERT_TRUE(testing::playsScript(GEM_PROGRAM, folder, "open.qa", "--open-level 1", "GEM_STORE_RECORD=record.txt"));

  StoreReplay replay;
  const std::string record = testing::readText(folder / "record.txt");
  ASSERT_TRUE(replay.apply(record));
  // Ending in a flush line means no write is left waiting, so the comparison below allows just one
  // state instead of two.
  EXPECT_TRUE(record.ends_with("set 1 FirstTime_Level_Open_1\nflushed\n")) << record;
  std::vector<std::string> problems;
  const StoreState found = readStore(folder / "data", folder / "copy", problems);
  EXPECT_THAT(problems, IsEmpty());
  EXPECT_THAT(replay.problems(found), IsEmpty());
  // A slot nobody filled is stored as -1 once the level has been opened, not left absent; at()
  // would throw if the key were missing.
  EXPECT_EQ(found.at(keys::Diamond_Enable(1, 40)), -1);
  EXPECT_EQ(found.at(keys::First_Time), 1);
}

}  // namespace
}  // namespace gem::crash
