#include "shell/game_state.hpp"

#include "host/host_methods.hpp"

namespace gem {

engine::Size Device_SIZE{0.0f, 0.0f};
float Max_ScaleX = 1.0f;
float Max_ScaleY = 1.0f;
float Max_Gap_WIDTH = 0.0f;
float Max_Gap_HEIGHT = 0.0f;

int Selected_Level = -1;
int _Diamond_Level = 1;
int Direction = 1;
bool PopupOpen = false;
bool AD_SHOW = false;
int PLAY_CNT = 0;
int Click_LVL = 0;
Level_Array<std::string, Level_Capacity> LVL_Value;
bool Apply_Photo = false;
bool First_Hint = false;

Setting_Panel* DM_STN = nullptr;
Hand_Indication* DM_Hand = nullptr;
Setting_Panel* LS_STN = nullptr;
std::atomic<PromovaRewardListener*> promovaRewardListener{nullptr};
const char* AppActivityClassName = host::methods::activityClass.data();

int _Total_Diamond = 0;
int _Total_Diamond_Shape = 1;
Level_Array<int, Level_Capacity> _Total_Stone{};
Level_Array<engine::Vec2, Slot_Capacity> _Diamond_Position{};
Level_Array<float, Slot_Capacity> _Diamond_Scale{};
Level_Array<float, Slot_Capacity> _Diamond_Rotation{};
Level_Array<int, Slot_Capacity> _Diamond_Shape_Change{};
Level_Array<std::string, Level_Capacity> Stone_Name;

bool Start_Move = false;
bool _isHolding = false;
std::vector<engine::Touch*> _touches;

}  // namespace gem
