// The real program fills level 1 by dragging from a first run of the game
// (tests/decoration/fill_level_1.qa): every slot and count is saved, and the
// last stone finishes the level and saves its photo.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/decoration/decoration_fixture.hpp"
#include "tests/decoration/qa_program.hpp"

namespace gem::testing {
namespace {

using DecorationProgram = DecorationTest;

TEST_F(DecorationProgram, DraggingOverEveryKindFillsAndSavesLevel1) {
  loadLevel(1);
  TemporaryFolder folder;
  ASSERT_NO_FATAL_FAILURE(playQaScript(folder, "fill_level_1.qa"));

  const std::string saved = readText(folder / "store.json");
  EXPECT_NE(saved.find(savedInt(keys::View_Done_Counter(1), _Total_Diamond)), std::string::npos) << saved;
  for (int slot = 1; slot <= _Total_Diamond; ++slot) {
    EXPECT_NE(saved.find(savedInt(keys::Diamond_Enable(1, slot), 1)), std::string::npos) << "slot " << slot;
  }
  for (int kind = 1; kind <= _Total_Diamond_Shape; ++kind) {
    const int total = _Total_Stone[kind];
    EXPECT_NE(saved.find(savedInt(keys::Shape_Counter(1, kind), total)), std::string::npos) << "kind " << kind;
  }
  EXPECT_NE(readText(folder / "log.jsonl").find("level 1 finished"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "Nacklace_Photo_1.png"));
}

}  // namespace
}  // namespace gem::testing
