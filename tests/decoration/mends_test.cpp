// Saved data the scene must not trust blindly: a level file the loader
// refuses, and counts that disagree with the saved slots.

#include <gtest/gtest.h>

#include "engine/core/event_dispatcher.hpp"
#include "engine/core/sprite.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "tests/decoration/decoration_fixture.hpp"
#include "tests/support/temporary_folder.hpp"
#include "tests/support/test_environment.hpp"

namespace gem::testing {
namespace {

using DecorationMends = DecorationTest;

// A level 1 file that is not a property list at all, found before the real
// one.
class BrokenLevelFile {
 public:
  explicit BrokenLevelFile(engine::FileSystem& files) : files_(files), original_(files.searchPath()) {
    writeText(folder_ / Level_File_Name(1), "this is not a level");
    std::vector<std::filesystem::path> path{folder_.path()};
    path.insert(path.end(), original_.begin(), original_.end());
    files_.setSearchPath(path);
  }
  ~BrokenLevelFile() { files_.setSearchPath(original_); }

 private:
  TemporaryFolder folder_;
  engine::FileSystem& files_;
  std::vector<std::filesystem::path> original_;
};

TEST_F(DecorationMends, UnloadableLevelGoesBackToTheLevelScreenAndWritesNothing) {
  BrokenLevelFile broken(game().context().files);
  int levelScreens = 0;
  Level_Screen_Opener = [&levelScreens](const engine::Context&, double) { ++levelScreens; };
  const auto before = store().entries();
  engine::LogCapture log;
  game().director().eventDispatcher().setEnabled(false);  // as the level screen's hand-over leaves it

  EXPECT_EQ(open(1), nullptr);
  EXPECT_EQ(levelScreens, 1);
  EXPECT_EQ(store().entries(), before);
  EXPECT_TRUE(game().director().eventDispatcher().isEnabled());
  EXPECT_TRUE(log.contains("level 1 cannot be opened"));
}

TEST_F(DecorationMends, UnloadableLevelWithoutALevelScreenGoesToTheMainMenu) {
  BrokenLevelFile broken(game().context().files);
  int mainMenus = 0;
  Main_Menu_Opener = [&mainMenus](const engine::Context&, double) { ++mainMenus; };
  EXPECT_EQ(open(1), nullptr);
  EXPECT_EQ(mainMenus, 1);
}

TEST_F(DecorationMends, CountsThatDisagreeWithTheSlotsAreRebuiltAndSaved) {
  // Slots 1 and 2 filled, but the crash came before their counts were
  // written; kind counts of other kinds claim stones that are not there.
  saveProgress(1, [](int slot) { return slot <= 2; });
  const int kindA = kindOf(1);
  const int kindB = kindOf(2);
  int other = 1;
  while (other == kindA || other == kindB) ++other;
  store().setInt(keys::Shape_Counter(1, kindA), 0);
  store().setInt(keys::Shape_Counter(1, kindB), 0);
  store().setInt(keys::Shape_Counter(1, other), 5);
  store().setInt(keys::View_Done_Counter(1), 0);
  store().flush();

  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(dm->filledCount(), 2);
  EXPECT_EQ(store().getInt(keys::View_Done_Counter(1)), 2);
  EXPECT_EQ(store().getInt(keys::Shape_Counter(1, kindA)), kindA == kindB ? 2 : 1);
  EXPECT_EQ(store().getInt(keys::Shape_Counter(1, other)), 0);
  EXPECT_EQ(dm->placedCount()[other], 0);

  // The rebuilt counts are on disk: a new run of the game reads them.
  engine::SettingsStore reread(game().context().files.writablePath(engine::SettingsStore::kDefaultFileName));
  EXPECT_EQ(reread.getInt(keys::View_Done_Counter(1)), 2);
  EXPECT_EQ(reread.getInt(keys::Shape_Counter(1, other)), 0);
}

TEST_F(DecorationMends, SlotStateThatIsNeitherEmptyNorFilledIsStoredAsEmpty) {
  saveProgress(1, [](int) { return false; });
  store().setInt(keys::Diamond_Enable(1, 9), 0);
  store().flush();
  Diamond_Move* dm = open(1);
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(dm->slotSprites()[9]->tag(), -1);
  EXPECT_EQ(store().getInt(keys::Diamond_Enable(1, 9)), -1);
}

}  // namespace
}  // namespace gem::testing
