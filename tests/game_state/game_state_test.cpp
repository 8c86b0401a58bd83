// The globals' first values: every scene relies on them before anything
// has written them (the main menu sees Selected_Level -1, the first
// necklace scene sees First_Hint false, ...), and the reset that tests
// start from gives every one of them back.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/host_methods.hpp"
#include "shell/game_state.hpp"

namespace {

template <typename Array>
bool allDefault(const Array& values) {
  return std::ranges::all_of(values, [](const auto& v) { return v == typename Array::value_type{}; });
}

void expectFirstValues() {
  EXPECT_FLOAT_EQ(gem::Item_Scale, 0.6f);
  EXPECT_EQ(gem::Device_SIZE, (engine::Size{0, 0}));
  EXPECT_EQ(gem::Max_ScaleX, 1.0f);
  EXPECT_EQ(gem::Max_ScaleY, 1.0f);
  EXPECT_EQ(gem::Max_Gap_WIDTH, 0.0f);
  EXPECT_EQ(gem::Max_Gap_HEIGHT, 0.0f);

  EXPECT_EQ(gem::Selected_Level, -1);
  EXPECT_EQ(gem::_Diamond_Level, 1);
  EXPECT_EQ(gem::Direction, 1);
  EXPECT_FALSE(gem::PopupOpen);
  EXPECT_FALSE(gem::AD_SHOW);
  EXPECT_EQ(gem::PLAY_CNT, 0);
  EXPECT_EQ(gem::Click_LVL, 0);
  EXPECT_TRUE(allDefault(gem::LVL_Value));
  EXPECT_FALSE(gem::Apply_Photo);
  EXPECT_FALSE(gem::First_Hint);

  EXPECT_EQ(gem::DM_STN, nullptr);
  EXPECT_EQ(gem::DM_Hand, nullptr);
  EXPECT_EQ(gem::LS_STN, nullptr);
  EXPECT_EQ(gem::promovaRewardListener.load(), nullptr);
  EXPECT_EQ(std::string_view(gem::AppActivityClassName), host::methods::kActivityClass);

  EXPECT_EQ(gem::_Total_Diamond, 0);
  EXPECT_EQ(gem::_Total_Diamond_Shape, 1);
  EXPECT_TRUE(allDefault(gem::_Total_Stone));
  EXPECT_TRUE(allDefault(gem::_Diamond_Position));
  EXPECT_TRUE(allDefault(gem::_Diamond_Scale));
  EXPECT_TRUE(allDefault(gem::_Diamond_Rotation));
  EXPECT_TRUE(allDefault(gem::_Diamond_Shape_Change));
  EXPECT_TRUE(allDefault(gem::Stone_Name));
  EXPECT_FALSE(gem::Start_Move);
  EXPECT_FALSE(gem::_isHolding);
  EXPECT_TRUE(gem::_touches.empty());
}

// Run on its own (as CTest runs every test), this sees the values the
// process starts with.
TEST(GameState, GlobalsStartWithTheirFirstValues) { expectFirstValues(); }

// Another value in every global, as a played game leaves them.
void scribbleOnEveryGlobal() {
  using namespace gem;
  Device_SIZE = {1080, 1920};
  Max_ScaleX = 0.5f;
  Max_ScaleY = 0.75f;
  Max_Gap_WIDTH = 12.0f;
  Max_Gap_HEIGHT = 34.0f;
  Selected_Level = 7;
  _Diamond_Level = 7;
  Direction = 4;
  PopupOpen = true;
  AD_SHOW = true;
  PLAY_CNT = 3;
  Click_LVL = 9;
  LVL_Value[1] = "7";
  Apply_Photo = true;
  First_Hint = true;
  static int scene;  // any address will do: the pointers are never followed
  DM_STN = reinterpret_cast<Setting_Panel*>(&scene);
  DM_Hand = reinterpret_cast<Hand_Indication*>(&scene);
  LS_STN = reinterpret_cast<Setting_Panel*>(&scene);
  promovaRewardListener = reinterpret_cast<PromovaRewardListener*>(&scene);
  AppActivityClassName = "org/gematelier/app/Elsewhere";
  _Total_Diamond = 120;
  _Total_Diamond_Shape = 6;
  _Total_Stone[2] = 20;
  _Diamond_Position[5] = {10, 20};
  _Diamond_Scale[5] = 0.4f;
  _Diamond_Rotation[5] = 30.0f;
  _Diamond_Shape_Change[5] = 2;
  Stone_Name[2] = "A_DM_Stone_2.png";
  Start_Move = true;
  _isHolding = true;
  _touches.push_back(nullptr);
}

TEST(GameState, TheResetGivesEveryGlobalItsFirstValueBack) {
  scribbleOnEveryGlobal();
  gem::Reset_Game_State();
  expectFirstValues();
}

}  // namespace
