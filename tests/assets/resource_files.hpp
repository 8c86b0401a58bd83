#pragma once
// Reading what the generator wrote: level files (as slot lists, keeping the
// exact structure checks to the tests) and PNG pictures.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gem::assets {

std::filesystem::path resource(const std::string& name);

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, row by row

  std::uint8_t alphaAt(int x, int y) const {
    return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 + 3];
  }
};

// Throws std::runtime_error when the file is missing or not a PNG.
Picture readPng(const std::filesystem::path& path);

struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
};
// The pixels that are not fully transparent.
PixelBox opaqueBox(const Picture& picture);

struct LevelSlot {
  int kind = 0;
  double x = 0, y = 0, scale = 0, rotation = 0;
};

struct Level {
  int slotCount = 0;
  int kindCount = 0;
  std::vector<int> stonesPerKind;  // index 0 is kind 1
  std::vector<LevelSlot> slots;
};

// Reads "Diamond_Data_Store_<level>.plist"; throws when a key is missing.
Level readLevel(int level);

}  // namespace gem::assets
