// The exact texts of the settings-store keys: progress saved under any other
// text is lost to the next start.
#include <gtest/gtest.h>

#include "shell/stored_keys.hpp"

namespace {

namespace keys = gem::keys;

// The texts are written out a second time on purpose: changing a constant, even just the spelling
// of Install_Defalut_Value, fails here.
TEST(StoredKeys, FixedKeysKeepTheirExactTexts) {
  const std::pair<std::string_view, const char*> cases[] = {
      {keys::First_Time, "First_Time"},
      {keys::SoundOn, "SoundOn"},
      {keys::MusicOn, "MusicOn"},
      {keys::HINT_COUNTER, "HINT_COUNTER"},
      {keys::Autofill_COUNTER, "Autofill_COUNTER"},
      {keys::Install_Defalut_Value, "Install_Defalut_Value"},
  };
  for (const auto& [key, text] : cases) EXPECT_EQ(key, text);
}

// Numbers follow in argument order, each after an underscore, without padding or grouping: 9 gives
// _9, 1699 gives _1699 and -1 gives _-1. The underscore between two numbers keeps Shape_Counter(1,
// 25), ending in _1_25, apart from (12, 5), which would end in _12_5.
TEST(StoredKeys, NumberedKeysFormatLikePrintfDecimal) {
  const std::pair<std::string, const char*> cases[] = {
      {keys::View_Done_Counter(1), "View_Done_Counter_1"},
      {keys::View_Done_Counter(48), "View_Done_Counter_48"},
      {keys::Shape_Counter(40, 3), "Shape_Counter_40_3"},
      {keys::Shape_Counter(1, 25), "Shape_Counter_1_25"},
      {keys::Diamond_Enable(7, 1), "Diamond_Enable_7_1"},
      {keys::Diamond_Enable(12, 1699), "Diamond_Enable_12_1699"},
      {keys::Diamond_Order(3, 236), "Diamond_Order_3_236"},
      {keys::FirstTime_Level_Open(9), "FirstTime_Level_Open_9"},
      {keys::FirstTime_Level_Open(10), "FirstTime_Level_Open_10"},
      {keys::View_Done_Counter(-1), "View_Done_Counter_-1"},
  };
  for (const auto& [key, text] : cases) EXPECT_EQ(key, text);
}

}  // namespace
