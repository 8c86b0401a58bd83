#pragma once
// Every settings-store key of the game, with the exact text it is stored
// under. Keys with numbers are formatted as printf's "%d" would: decimal, no
// leading zeros.
//
// A key never written reads false (booleans) or 0 (integers).

#include <string>

namespace gem::keys {

inline constexpr char First_Time[] = "First_Time";              // bool: first-run defaults written
inline constexpr char SoundOn[] = "SoundOn";                    // bool: sound effects wanted
inline constexpr char MusicOn[] = "MusicOn";                    // bool: background music wanted
inline constexpr char HINT_COUNTER[] = "HINT_COUNTER";          // int: hints in stock
inline constexpr char Autofill_COUNTER[] = "Autofill_COUNTER";  // int: auto-fills in stock
// bool: install defaults written (the key is spelled so).
inline constexpr char Install_Defalut_Value[] = "Install_Defalut_Value";

// int "View_Done_Counter_%d": stones placed so far in a necklace level.
std::string View_Done_Counter(int level);
// int "Shape_Counter_%d_%d": stones of one kind placed in a level.
std::string Shape_Counter(int level, int kind);
// int "Diamond_Enable_%d_%d": a level's slot, -1 empty, 1 filled.
std::string Diamond_Enable(int level, int slot);
// bool "FirstTime_Level_Open_%d": the level has been opened before.
std::string FirstTime_Level_Open(int level);
// int "Diamond_Order_%d_%d": when a level's slot was filled, 1 for the first
// stone of the level; 0 for an empty slot or one filled before the order
// was kept.
std::string Diamond_Order(int level, int slot);

}  // namespace gem::keys
