#pragma once
// Loading a necklace level from its level file into the level arrays of
// shell/game_state.hpp.
//
// A level file "Diamond_Data_Store_%d.plist" is a property list whose root
// holds the level record under "_Diamond_Level": the slot count N, the kind
// count K, the slot count of every kind under "Single_Stone_Store_No", and
// per slot i its position ("_Diamond_Position_%d" with "x" and "y"), scale,
// rotation and kind. Numbers are read through their text, so 7, 7.0 and
// "7.000000" all read 7.
//
// The loader reads the whole file and checks it before it touches any
// global: a file that is missing, unreadable, lacks a key, does not fit the
// level arrays, has a slot scale of 0 (or below the smallest) or breaks the
// kind counts is refused with a log line, and
// the arrays keep the level loaded before. Entries beyond a new, smaller N
// or K keep what an earlier level left there; nothing reads them.

#include <iosfwd>
#include <string>

#include "shell/game_state.hpp"

namespace engine {
class FileSystem;
}

namespace gem {

// Largest slot and kind counts a level may have: the slot arrays hold
// slots 1..1699 and the decoration scene has room for 49 stone kinds.
inline constexpr int kMaxLevelSlots = static_cast<int>(kSlotCapacity) - 1;
inline constexpr int kMaxLevelKinds = 49;
// Smallest scale a slot may draw its stone at: smaller ones cannot be seen
// (the level files use 0.02 and up), and the stone's sparkle, drawn at the
// inverse of the scale, stays of a finite size.
inline constexpr float kMinSlotScale = 0.001f;
// The one design whose border is part of its finished picture: every other
// border is a guide for filling and leaves once the design is finished.
inline constexpr int kLevelWithLastingBorder = 39;

// How loading a level went. Anything but Loaded means the level must not
// be opened.
enum class Level_Load {
  Loaded,
  Missing,       // no such file among the resources
  Unreadable,    // not a readable property list
  Incomplete,    // a key the level needs is absent or holds no number
  Out_Of_Range,  // N outside 1..1699, K outside 1..49, or a slot scale below kMinSlotScale
  Inconsistent,  // a slot's kind outside 1..K, or kind counts that disagree with the slots
};

std::ostream& operator<<(std::ostream& out, Level_Load result);

// "Diamond_Data_Store_7.plist" for level 7.
std::string Level_File_Name(int level);

// Loads `level` into _Total_Diamond, _Total_Diamond_Shape, _Total_Stone and
// the _Diamond_* slot arrays; on any refusal they stay as they were.
Level_Load Plist_Data_Fetch(const engine::FileSystem& files, int level);

// The slot count N of `level`, also stored into _Total_Diamond; 0 (and
// _Total_Diamond untouched) when the file or its count cannot be used.
int Total_Diamond_return(const engine::FileSystem& files, int level);

}  // namespace gem
