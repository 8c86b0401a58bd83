#pragma once
// Naming the stone pictures of the level to play.
//
// Which picture each stone kind of each design shows is fixed in
// necklace/stone_pictures.hpp (shared with the resource generator).

#include "necklace/level_data.hpp"

namespace engine {
class FileSystem;
}

namespace gem {

// Loads level _Diamond_Level (Plist_Data_Fetch) and, for levels 1..48,
// names Stone_Name[1..K] from the table; other level numbers keep the
// names. A level whose file names more kinds than the table has pictures
// for is refused (Inconsistent), since kinds without a picture of their own
// could not be told apart. The result says whether the level may open.
Level_Load Diamond_Value_Show(const engine::FileSystem& files);

}  // namespace gem
