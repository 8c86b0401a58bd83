#pragma once
// One box of the level screen: the button the player taps for a necklace
// level, with the necklace frame, the design's outline or the player's saved
// photo of it, a progress bar with the share of the design already filled,
// the light on top, and over it all the design's number on a plate and, once
// every slot is filled, a tick and, at the lower left, the button that plays
// the design back.

#include <string>

#include "engine/core/geometry.hpp"
#include "shell/game_state.hpp"

namespace engine {
class Button;
class Label;
class Node;
class ProgressBar;
class Sprite;
struct Context;
}  // namespace engine

namespace gem {

class Level_Photo_Reader;

// Scale of a level box at rest; the press animation dips 0.1 below it.
inline constexpr float kLevelBoxScale = Item_Scale - 0.25f;
// Scale of a saved photo inside its box.
inline constexpr float kLevelBoxPhotoScale = 0.7f;

struct Level_Box {
  engine::Button* box = nullptr;  // tag: the level number
  engine::Sprite* picture = nullptr;
  engine::Sprite* progressBack = nullptr;
  engine::ProgressBar* progressBar = nullptr;
  engine::Label* percentLabel = nullptr;
  engine::Sprite* numberPlaque = nullptr;
  engine::Label* numberLabel = nullptr;    // the level number, on the plate
  engine::Sprite* doneMark = nullptr;      // only on the box of a finished level
  engine::Button* replayButton = nullptr;  // only on the box of a finished level
};

// Share of a level's slots filled, in percent: 100 / slots x filled, in
// single precision, kept within 0..100. A level without slots (or whose
// file could not be read) counts as 0 %, never as inf or nan.
float Level_Fill_Percentage(int filledSlots, int slotCount);

// Every slot of the level is filled. Counted in whole slots, not from the
// percentage, whose single precision falls a hair short of 100 for some
// levels (97 of 97 slots give 99.9999924); a level without slots is never
// finished.
bool Level_Is_Finished(int filledSlots, int slotCount);

// "12.50%" for 12.5.
std::string Percentage_Text(float percent);

// Builds the box of `level` with all its parts and adds it to `container`
// (the scroll view's inner container), at the origin until it is placed.
// The percentage comes from "View_Done_Counter_%d" and the level's slot
// count (necklace/level_slot_counts.hpp); the level's photo from `photos`,
// when there is one and it can be read, takes the place of the outline.
Level_Box Build_Level_Box(const engine::Context& context, int level, int slotCount, Level_Photo_Reader& photos,
                          engine::Node& container);

}  // namespace gem
