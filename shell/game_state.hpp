#pragma once
// Every process-wide global of the game, with its first value.
//
// Scenes never pass state to each other through arguments: a scene writes
// these globals (and the settings store, see stored_keys.hpp) and replaces
// itself; the next scene reads them while it is built. They are plain
// globals, read and written by name, on the frame thread only; the one
// exception is promovaRewardListener, which the host's reward callbacks
// read on their own thread (host_bridge.hpp).
//
// The names are the game's own and keep its spelling. They live in
// namespace gem: names that begin with an underscore are reserved at global
// scope, and inside a namespace only a macro could still collide with them,
// which the checks at the end of this file rule out.
//
// Sections: screen fit; scene context and menus; scene objects; necklace
// data; gesture flags.

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/geometry.hpp"
#include "shell/level_array.hpp"

namespace engine {
class Touch;
}

namespace gem {

class Setting_Panel;
class Hand_Indication;
class PromovaRewardListener;

// Room in the level and stone arrays, which are indexed from 1.
inline constexpr std::size_t kLevelCapacity = 70;  // LVL_Value, Stone_Name, _Total_Stone
inline constexpr std::size_t kSlotCapacity = 1700;  // _Diamond_* per-slot arrays

// ---- Screen fit (written once at start-up) ------------------------------
inline constexpr float Item_Scale = 0.6f;  // scale of buttons, titles and popups; never changes
extern engine::Size Device_SIZE;           // window size before the design size applies; (0, 0)
extern float Max_ScaleX;                   // horizontal scale of each scene's root layer; 1
extern float Max_ScaleY;                   // vertical scale of each scene's root layer; 1
extern float Max_Gap_WIDTH;                // design points freed on each side by the root scale; 0
extern float Max_Gap_HEIGHT;               // vertical margin pushing top-row buttons to the edge; 0

// ---- Scene context and menus ---------------------------------------------
extern int Selected_Level;  // where the player is: -1 main menu, 0 level screen, n necklace level n; -1
extern int _Diamond_Level;  // necklace level whose data is loaded, 0 after the main menu; 1
extern int Direction;       // settings overlay layout: 1 necklace and level screen, 4 main menu; 1
extern bool PopupOpen;      // a popup is open and scenes ignore their own touches; false
extern bool AD_SHOW;        // the top banner may show in this scene (the necklace scene only); false
extern int PLAY_CNT;        // level-complete popups opened in this process; 0
extern int Click_LVL;       // place (1..48) in LVL_Value of the necklace level last started; 0
extern Level_Array<std::string, kLevelCapacity> LVL_Value;  // level numbers as text, in level-screen order; empty
extern bool Apply_Photo;    // save the necklace photo at the scene's next timer; false
extern bool First_Hint;     // the necklace scene has been built before in this process; false

// ---- Scene objects (not owned: the scene graph owns them) ---------------
extern Setting_Panel* DM_STN;      // settings overlay of the necklace scene; null
extern Hand_Indication* DM_Hand;   // tutorial hand of the necklace scene; null
extern Setting_Panel* LS_STN;      // settings overlay of the level screen; null
// Registered rewarded-ad listener, or null; set through Promova. Atomic
// because the host's callbacks read it on their own thread.
extern std::atomic<PromovaRewardListener*> promovaRewardListener;
extern const char* AppActivityClassName;  // class path of the host activity for every host-activity call

// ---- Necklace data of the current level (indexed from 1) ----------------
extern int _Total_Diamond;        // slots of the level; 0
extern int _Total_Diamond_Shape;  // stone kinds of the level; 1
extern Level_Array<int, kLevelCapacity> _Total_Stone;               // slots per stone kind; zeros
extern Level_Array<engine::Vec2, kSlotCapacity> _Diamond_Position;  // slot centres on the page; zeros
extern Level_Array<float, kSlotCapacity> _Diamond_Scale;            // slot stone scale; zeros
extern Level_Array<float, kSlotCapacity> _Diamond_Rotation;         // slot stone rotation, degrees; zeros
extern Level_Array<int, kSlotCapacity> _Diamond_Shape_Change;       // stone kind each slot accepts; zeros
extern Level_Array<std::string, kLevelCapacity> Stone_Name;         // picture of each stone kind; empty

// ---- Gesture flags of the necklace scene and its pan-and-zoom layer -----
extern bool Start_Move;                     // a stone-placing drag is under way; false
extern bool _isHolding;                     // a finger holds the page; false
extern std::vector<engine::Touch*> _touches;  // touches currently on the page; empty

// Puts every global above back to its first value, as a new process of the
// game has it: tests start each case from there.
void Reset_Game_State();

}  // namespace gem

// Only a macro could collide with the names above inside namespace gem.
#if defined(_Diamond_Level) || defined(_Total_Diamond) || defined(_Total_Diamond_Shape) || \
    defined(_Total_Stone) || defined(_Diamond_Position) || defined(_Diamond_Scale) ||     \
    defined(_Diamond_Rotation) || defined(_Diamond_Shape_Change) || defined(_isHolding) || \
    defined(_touches)
#error "a macro shadows one of the game's globals"
#endif
