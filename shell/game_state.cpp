/*
 * Defines the storage of the game's shared globals and the function that restores their first
 * values. Each initial value stands twice, once in its definition and once in the reset, so a
 * change to one needs the same change to the other.
 */
#include "shell/game_state.hpp"

#include "host/host_methods.hpp"

namespace gem {

engine::Size Device_SIZE{0.0f, 0.0f};
// The scales start at 1, the neutral factor, while the gaps start at 0.
float Max_ScaleX = 1.0f;
float Max_ScaleY = 1.0f;
float Max_Gap_WIDTH = 0.0f;
float Max_Gap_HEIGHT = 0.0f;

int Selected_Level = -1;
// Diamond_Value_Show loads whichever level number stands here, so set it before that call.
int _Diamond_Level = 1;
int Direction = 1;
bool PopupOpen = false;
bool AD_SHOW = false;
int PLAY_CNT = 0;
int Click_LVL = 0;
Level_Array<std::string, kLevelCapacity> LVL_Value;
bool Apply_Photo = false;
bool First_Hint = false;

Setting_Panel* DM_STN = nullptr;
Hand_Indication* DM_Hand = nullptr;
Setting_Panel* LS_STN = nullptr;
std::atomic<PromovaRewardListener*> promovaRewardListener{nullptr};
const char* AppActivityClassName = host::methods::kActivityClass.data();

int _Total_Diamond = 0;
int _Total_Diamond_Shape = 1;
Level_Array<int, kLevelCapacity> _Total_Stone{};
Level_Array<engine::Vec2, kSlotCapacity> _Diamond_Position{};
Level_Array<float, kSlotCapacity> _Diamond_Scale{};
Level_Array<float, kSlotCapacity> _Diamond_Rotation{};
Level_Array<int, kSlotCapacity> _Diamond_Shape_Change{};
Level_Array<std::string, kLevelCapacity> Stone_Name;

bool Start_Move = false;
bool _isHolding = false;
std::vector<engine::Touch*> _touches;

// The first values above, in the same order.
void Reset_Game_State() {
  Device_SIZE = {0.0f, 0.0f};
  Max_ScaleX = 1.0f;
  Max_ScaleY = 1.0f;
  Max_Gap_WIDTH = 0.0f;
  Max_Gap_HEIGHT = 0.0f;

  Selected_Level = -1;
  _Diamond_Level = 1;
  Direction = 1;
  PopupOpen = false;
  AD_SHOW = false;
  PLAY_CNT = 0;
  Click_LVL = 0;
  LVL_Value.fill({});
  Apply_Photo = false;
  First_Hint = false;

  // The pointers are only cleared; the objects belong to the scene graph and are not deleted here.
  DM_STN = nullptr;
  DM_Hand = nullptr;
  LS_STN = nullptr;
  // A reward event sink that is already installed stays in place, and its deliveries do nothing
  // once they find null.
  promovaRewardListener = nullptr;
  AppActivityClassName = host::methods::kActivityClass.data();

  _Total_Diamond = 0;
  _Total_Diamond_Shape = 1;
  _Total_Stone.fill(0);
  _Diamond_Position.fill({});
  _Diamond_Scale.fill(0.0f);
  _Diamond_Rotation.fill(0.0f);
  _Diamond_Shape_Change.fill(0);
  Stone_Name.fill({});

  Start_Move = false;
  _isHolding = false;
  // Drops the pointers without touching the touches themselves.
  _touches.clear();
}

}  // namespace gem
