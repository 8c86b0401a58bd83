// The real program plays the whole game from a first run
// (tests/whole_game/whole_game.qa): level 1 filled by dragging is saved,
// the level-complete popup leads on to level 2, the level screen shows
// level 1's photo at 100.00 %, the settings popup's Home leads to the main
// menu, and the game ends through the main menu's Back and Yes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/image/image_file.hpp"
#include "engine/services/file_system.hpp"
#include "necklace/level_data.hpp"
#include "shell/game_state.hpp"
#include "shell/stored_keys.hpp"
#include "tests/support/program_run.hpp"
#include "tests/support/test_environment.hpp"

namespace gem::testing {
namespace {

// The `nth` value (from 0, the box's own) of the string field `field` in
// the level box tagged `level` and the nodes below it, in a tree dump of
// the level screen.
std::string boxField(const std::string& tree, int level, const std::string& field, int nth) {
  const std::string box = "\"type\":\"engine::Button\",\"name\":\"\",\"tag\":" + std::to_string(level) + ",";
  auto at = tree.find(box);
  if (at == std::string::npos) return "no box";
  const std::string key = "\"" + field + "\":\"";
  for (int i = 0; i <= nth; ++i) {
    at = tree.find(key, at);
    if (at == std::string::npos) return "no " + field;
    at += key.size();
  }
  return tree.substr(at, tree.find('"', at) - at);
}

// The box's percentage label and its picture: the outline or the photo.
std::string percentShownFor(const std::string& tree, int level) { return boxField(tree, level, "text", 0); }
std::string pictureShownFor(const std::string& tree, int level) { return boxField(tree, level, "picture", 2); }

TEST(WholeGame, FromTheFirstStartThroughAFilledDesignToTheWayOut) {
  TemporaryFolder folder;
  ASSERT_TRUE(playsScript(GEM_PROGRAM, folder, GEM_WHOLE_GAME_DIR "/whole_game.qa"));

  // Every stone of level 1 is saved.
  const engine::FileSystem files({resourceDir()}, folder / "data");
  ASSERT_EQ(Plist_Data_Fetch(files, 1), Level_Load::Loaded);
  const std::string saved = readText(folder / "store.json");
  EXPECT_NE(saved.find(savedInt(keys::View_Done_Counter(1), _Total_Diamond)), std::string::npos) << saved;
  for (int kind = 1; kind <= _Total_Diamond_Shape; ++kind) {
    const int total = _Total_Stone[kind];
    EXPECT_NE(saved.find(savedInt(keys::Shape_Counter(1, kind), total)), std::string::npos) << "kind " << kind;
  }

  // The last stone brought the level-complete popup; its Next button
  // opened level 2, the next in the list.
  EXPECT_NE(readText(folder / "level-complete.json")
                .find("\"picture\":\"BT_LCPopup.png\",\"visible\":true,\"opacity\":255,\"scale\":[0.6,0.6]"),
            std::string::npos);
  EXPECT_NE(readText(folder / "log.jsonl").find("host: screen Diamond_Move_2"), std::string::npos);

  // The finished design's photo, as large as the design area.
  const engine::ImageLoadResult photo = engine::loadImageFile(folder / "data" / "Nacklace_Photo_1.png");
  ASSERT_TRUE(photo.ok()) << photo.error;
  EXPECT_EQ(photo.image->width, 640);
  EXPECT_EQ(photo.image->height, 1136);

  // Back on the level screen, level 1 shows its photo, full, and level 2
  // nothing placed.
  const std::string levels = readText(folder / "level-screen-again.json");
  EXPECT_EQ(pictureShownFor(levels, 1), "Nacklace_Photo_1.png");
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
