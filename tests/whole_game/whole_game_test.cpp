// The real program plays the whole game from a first run
// (tests/whole_game/whole_game.qa): level 1 filled by dragging is saved
// slot count by slot count, the level screen shows it full, and the game
// ends through the main menu's Back and Yes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/services/file_system.hpp"
#include "necklace/level_data.hpp"
#include "shell/game_state.hpp"
#include "shell/stored_keys.hpp"
#include "tests/support/program_run.hpp"
#include "tests/support/test_environment.hpp"

namespace gem::testing {
namespace {

// The text of the first label below the level box tagged `level` in a tree
// dump of the level screen: the box's percentage.
std::string percentShownFor(const std::string& tree, int level) {
  const std::string box = "\"type\":\"engine::Button\",\"name\":\"\",\"tag\":" + std::to_string(level) + ",";
  const auto boxAt = tree.find(box);
  if (boxAt == std::string::npos) return "no box";
  const std::string text = "\"text\":\"";
  const auto textAt = tree.find(text, boxAt);
  if (textAt == std::string::npos) return "no label";
  const auto from = textAt + text.size();
  return tree.substr(from, tree.find('"', from) - from);
}

TEST(WholeGame, FromTheFirstStartThroughAFilledDesignToTheWayOut) {
  TemporaryFolder folder;
  ASSERT_TRUE(playsScript(GEM_PROGRAM, folder, GEM_WHOLE_GAME_DIR "/whole_game.qa"));

  // Every stone of level 1 is saved.
  const engine::FileSystem files({resourceDir()}, folder / "data");
  ASSERT_EQ(Plist_Data_Fetch(files, 1), Level_Load::Loaded);
  const std::string saved = readText(folder / "store.json");
  EXPECT_NE(saved.find(savedInt(keys::View_Done_Counter(1), _Total_Diamond)), std::string::npos) << saved;
  for (int kind = 1; kind <= _Total_Diamond_Shape; ++kind) {
    const int total = _Total_Stone[static_cast<std::size_t>(kind)];
    EXPECT_NE(saved.find(savedInt(keys::Shape_Counter(1, kind), total)), std::string::npos) << "kind " << kind;
  }

  // Back on the level screen, level 1 is full and level 2 untouched.
  const std::string levels = readText(folder / "level-screen-again.json");
  EXPECT_EQ(percentShownFor(levels, 1), "100.00%");
  EXPECT_EQ(percentShownFor(levels, 2), "0.00%");
  EXPECT_EQ(occurrences(levels, "\"text\":\"100.00%\""), 1u);

  // The last dump: the main menu alone, its exit popup open.
  const std::string last = readText(folder / "leaving.json");
  EXPECT_EQ(last.rfind("{\"type\":\"engine::Scene\"", 0), 0u) << last.substr(0, 200);
  EXPECT_EQ(occurrences(last, "\"type\":\"gem::"), 2u) << "the menu and its overlay";
  EXPECT_NE(last.find("\"type\":\"gem::MainScreen\""), std::string::npos);
  EXPECT_NE(last.find("\"picture\":\"BT_EXIT_POPUP.png\",\"visible\":true,\"opacity\":255,\"scale\":[0.6,0.6]"),
            std::string::npos);
  // Yes ended the game a second later, before the script's last shot.
  EXPECT_FALSE(std::filesystem::exists(folder / "still-running.png"));
}

}  // namespace
}  // namespace gem::testing
