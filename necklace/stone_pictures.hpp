#pragma once
// Which stone picture each kind of each necklace design shows.
//
// Kind k of level n (both from 1) is kStonePictures[n - 1].kinds[k - 1]. A
// picture is one of three families of files: DM_Stone_%d.png (the classic
// faceted stones), A_DM_Stone_%d.png (mixed jeweller's stones) and
// C_DM_Stone_%d.png (crystals). The table is shared by the game, which names
// its stone sprites from it, and by the resource generator, which draws
// exactly the pictures named here.

#include <array>
#include <cstddef>
#include <string>

namespace stone_pictures {

enum class Family { D, A, C };

struct Picture {
  Family family = Family::D;
  int number = 0;
};

constexpr std::size_t kMaxKindsPerLevel = 14;
constexpr int kLevelCount = 48;

struct LevelStones {
  int count = 0;
  std::array<Picture, kMaxKindsPerLevel> kinds{};
};

constexpr const char* familyPrefix(Family family) {
  switch (family) {
    case Family::D: return "DM_Stone_";
    case Family::A: return "A_DM_Stone_";
    case Family::C: return "C_DM_Stone_";
  }
  return "";
}

// "DM_Stone_12.png" and the like.
inline std::string pictureName(Picture picture) {
  return familyPrefix(picture.family) + std::to_string(picture.number) + ".png";
}

namespace detail {

// A row of consecutive numbers of one family: first, first + 1, ..., last.
constexpr LevelStones range(Family family, int first, int last) {
  LevelStones row;
  for (int n = first; n <= last; ++n) {
    row.kinds[static_cast<std::size_t>(row.count++)] = {family, n};
  }
  return row;
}

// A row of the A family listed number by number.
template <typename... Numbers>
constexpr LevelStones listA(Numbers... numbers) {
  LevelStones row;
  ((row.kinds[static_cast<std::size_t>(row.count++)] = {Family::A, numbers}), ...);
  return row;
}

constexpr LevelStones level15() {
  LevelStones row = range(Family::D, 87, 92);
  row.kinds[static_cast<std::size_t>(row.count++)] = {Family::D, 1};
  row.kinds[static_cast<std::size_t>(row.count++)] = {Family::D, 93};
  return row;
}

}  // namespace detail

inline constexpr std::array<LevelStones, kLevelCount> kStonePictures = {
    detail::range(Family::D, 1, 5),       // 1
    detail::range(Family::D, 6, 10),      // 2
    detail::range(Family::D, 15, 19),     // 3
    detail::range(Family::D, 11, 14),     // 4
    detail::range(Family::D, 20, 28),     // 5
    detail::range(Family::D, 29, 37),     // 6
    detail::range(Family::D, 38, 43),     // 7
    detail::range(Family::D, 44, 55),     // 8
    detail::range(Family::D, 56, 62),     // 9
    detail::range(Family::D, 63, 70),     // 10
    detail::range(Family::D, 71, 76),     // 11
    detail::range(Family::D, 77, 80),     // 12
    detail::range(Family::D, 81, 86),     // 13
    detail::range(Family::A, 1, 9),       // 14
    detail::level15(),                    // 15
    detail::range(Family::A, 10, 15),     // 16
    detail::range(Family::D, 94, 97),     // 17
    detail::range(Family::A, 16, 29),     // 18
    detail::range(Family::A, 30, 36),     // 19
    detail::range(Family::A, 37, 43),     // 20
    detail::range(Family::C, 1, 7),       // 21
    detail::range(Family::C, 8, 13),      // 22
    detail::range(Family::C, 14, 16),     // 23
    detail::range(Family::C, 17, 21),     // 24
    detail::range(Family::C, 22, 25),     // 25
    detail::range(Family::D, 98, 107),    // 26
    detail::range(Family::D, 108, 113),   // 27
    detail::range(Family::D, 114, 119),   // 28
    detail::range(Family::C, 26, 31),     // 29
    detail::range(Family::C, 32, 37),     // 30
    detail::range(Family::C, 38, 43),     // 31
    detail::range(Family::D, 120, 124),   // 32
    detail::range(Family::A, 44, 48),     // 33
    detail::range(Family::A, 49, 54),     // 34
    detail::range(Family::A, 55, 57),     // 35
    detail::listA(60, 59, 55, 58, 62),    // 36
    detail::listA(55, 60, 63, 59, 61, 58),  // 37
    detail::listA(55, 61, 58, 60, 59, 63),  // 38
    detail::listA(65, 66, 64, 67, 55),      // 39
    detail::listA(60, 61, 58, 59, 67, 55),  // 40
    detail::range(Family::A, 68, 70),     // 41
    detail::range(Family::A, 71, 75),     // 42
    detail::range(Family::A, 76, 78),     // 43
    detail::range(Family::A, 79, 81),     // 44
    detail::range(Family::A, 82, 86),     // 45
    detail::range(Family::A, 87, 90),     // 46
    detail::range(Family::A, 91, 95),     // 47
    detail::range(Family::A, 96, 101),    // 48
};

// The row of `level` (1..48).
constexpr const LevelStones& levelStones(int level) {
  return kStonePictures[static_cast<std::size_t>(level - 1)];
}

}  // namespace stone_pictures
