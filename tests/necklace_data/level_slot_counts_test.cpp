// The level screen's table of slot counts: it answers for the level files
// it was made from (in its own folder, of the size it records), and every
// other case reads the level file.

#include "necklace/level_slot_counts.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "engine/services/plist_writer.hpp"
#include "necklace/level_data.hpp"
#include "tests/support/temporary_folder.hpp"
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
  void writeTable(const engine::PlistValue& table) { engine::writePlistFile(shipped / kSlotCountsFileName, table); }
  // A table row for `slots`, recording the size of the level's file in
  // `shipped` (or `bytes` when given).
  engine::PlistValue row(int level, int slots, std::uintmax_t bytes = 0) {
    if (bytes == 0) bytes = std::filesystem::file_size(shipped / Level_File_Name(level));
    engine::PlistValue entry;
    entry.set("slots", engine::PlistValue::integer(slots));
    entry.set("bytes", engine::PlistValue::integer(static_cast<std::int64_t>(bytes)));
    return entry;
  }

  TemporaryFolder front, shipped;
  engine::FileSystem files{{front.path(), shipped.path()}, front.path()};
};

TEST_F(SlotCountTable, AnswersForTheFilesItWasMadeFromAndReadsEveryOtherLevelFile) {
  writeLevel(shipped, 1, 12);
  writeLevel(shipped, 2, 12);
  writeLevel(front, 2, 5);
  writeLevel(shipped, 3, 6);
  writeLevel(shipped, 4, 8);
  writeLevel(shipped, 5, 9);
  testing::writeText(shipped / Level_File_Name(7), "<plist>");
  engine::PlistValue table;
  table.set("1", row(1, 30));        // the file it was made from: the table answers, unread
  table.set("2", row(2, 12));        // replaced by a file in front: 5
  table.set("4", row(4, 0));         // unusable count: its file's 8
  table.set("5", row(5, 1700));      // likewise: 9
  table.set("7", row(7, 12, 4000));  // a damaged file of another size: unreadable, 0
  writeTable(table);

  const Level_Slot_Counts counts(files);
  EXPECT_EQ(counts.of(1), 30);
  EXPECT_EQ(counts.of(2), 5);
  EXPECT_EQ(counts.of(3), 6);  // not in the table
  EXPECT_EQ(counts.of(4), 8);
  EXPECT_EQ(counts.of(5), 9);
  EXPECT_EQ(counts.of(6), 0);  // neither in the table nor a file
  EXPECT_EQ(counts.of(7), 0);
}

TEST_F(SlotCountTable, AnUnreadableTableIsIgnoredWithALogLine) {
  testing::writeText(shipped / kSlotCountsFileName, "<plist><dict><key>1</key>");
  writeLevel(shipped, 1, 7);
  engine::LogCapture log;
  EXPECT_EQ(Level_Slot_Counts(files).of(1), 7);
  EXPECT_TRUE(log.contains("Diamond_Slot_Counts.plist ignored"));
}

}  // namespace
}  // namespace gem
