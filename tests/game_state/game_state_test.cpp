// The globals' first values: every scene relies on them before anything
// has written them (the main menu sees Selected_Level -1, the first
// necklace scene sees First_Hint false, ...).
#include <gtest/gtest.h>

#include <algorithm>

#include "host/host_methods.hpp"
#include "shell/game_state.hpp"

namespace {

template <typename Array>
bool allDefault(const Array& values) {
  return std::ranges::all_of(values, [](const auto& v) { return v == typename Array::value_type{}; });
}

TEST(GameState, GlobalsStartWithTheirFirstValues) {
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
  EXPECT_EQ(std::string_view(gem::AppActivityClassName), host::methods::activityClass);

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

}  // namespace
