// The level screen's table of slot counts: it answers for level files in
// its own folder, and every other case reads the level file.

#include "necklace/level_slot_counts.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "engine/services/plist_writer.hpp"
#include "necklace/level_data.hpp"
#include "tests/engine_services/temporary_folder.hpp"
#include "tests/necklace_data/level_fixture.hpp"

namespace gem {
namespace {

using testing::roundRobinLevel;
using testing::TemporaryFolder;

// Two resource folders: `front` is searched before `shipped`, which holds
// the table.
class SlotCountTable : public ::testing::Test {
 protected:
  void writeLevel(const TemporaryFolder& folder, int level, int slots) {
    engine::writePlistFile(folder / Level_File_Name(level), testing::levelFileOf(roundRobinLevel(slots, 1)));
  }
  void writeTable(const engine::PlistValue& table) { engine::writePlistFile(shipped / Slot_Counts_File_Name, table); }

  TemporaryFolder front, shipped;
  engine::FileSystem files{{front.path(), shipped.path()}, front.path()};
};

TEST_F(SlotCountTable, AnswersForItsOwnFolderAndReadsEveryOtherLevelFile) {
  engine::PlistValue table;
  table.set("1", engine::PlistValue::integer(12));   // its file is broken: the table answers
  table.set("2", engine::PlistValue::integer(12));   // replaced by a file in front: 5
  table.set("4", engine::PlistValue::integer(0));    // unusable count: its file's 8
  table.set("5", engine::PlistValue::integer(1700));  // likewise: 9
  writeTable(table);
  testing::writeText(shipped / Level_File_Name(1), "<plist>");
  writeLevel(shipped, 2, 12);
  writeLevel(front, 2, 5);
  writeLevel(shipped, 3, 6);  // not in the table
  writeLevel(shipped, 4, 8);
  writeLevel(shipped, 5, 9);

  const Level_Slot_Counts counts(files);
  EXPECT_EQ(counts.of(1), 12);
  EXPECT_EQ(counts.of(2), 5);
  EXPECT_EQ(counts.of(3), 6);
  EXPECT_EQ(counts.of(4), 8);
  EXPECT_EQ(counts.of(5), 9);
  EXPECT_EQ(counts.of(6), 0);  // neither in the table nor a file
}

TEST_F(SlotCountTable, AnUnreadableTableIsIgnoredWithALogLine) {
  testing::writeText(shipped / Slot_Counts_File_Name, "<plist><dict><key>1</key>");
  writeLevel(shipped, 1, 7);
  engine::LogCapture log;
  EXPECT_EQ(Level_Slot_Counts(files).of(1), 7);
  EXPECT_TRUE(log.contains("Diamond_Slot_Counts.plist ignored"));
}

}  // namespace
}  // namespace gem
