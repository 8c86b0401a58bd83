// The level loader on an arbitrary level file. Beyond not crashing:
//  - a refused file leaves every level array as the level before left it;
//  - a loaded one fits the arrays and keeps the kind counts: every slot's
//    kind lies in 1..K and _Total_Stone[k] is the number of slots of kind k;
//    every slot's scale is at least kMinSlotScale;
//  - the slot count alone (Total_Diamond_return) agrees with a full load.
// The file goes through a real resource folder, as the game reads it.

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "engine/services/file_system.hpp"
#include "necklace/level_data.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using namespace gem;

constexpr int kLevel = 1;

// A copy of everything the loader writes.
auto levelArrays() {
  return std::tuple(_Total_Diamond, _Total_Diamond_Shape, _Total_Stone, _Diamond_Position, _Diamond_Scale,
                    _Diamond_Rotation, _Diamond_Shape_Change);
}

// The same level before every input, so that each input runs alike: two
// kinds over three slots.
void loadPreviousLevel() {
  _Total_Diamond = 3;
  _Total_Diamond_Shape = 2;
  _Total_Stone.fill(0);
  _Total_Stone[1] = 2;
  _Total_Stone[2] = 1;
  _Diamond_Position.fill({});
  _Diamond_Scale.fill(0.0f);
  _Diamond_Rotation.fill(0.0f);
  _Diamond_Shape_Change.fill(0);
  _Diamond_Shape_Change[1] = _Diamond_Shape_Change[2] = 1;
  _Diamond_Shape_Change[3] = 2;
}

// A resource folder of its own for the whole run, in memory when the
// system has a memory file system: a file is written for every input.
class LevelFolder {
 public:
  LevelFolder() {
    const std::filesystem::path memory = "/dev/shm";
    const auto base = std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
    std::string name = (base / "gem-fuzz-level-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) fuzz::fail("cannot make a temporary folder");
    folder_ = name;
  }
  ~LevelFolder() { std::filesystem::remove_all(folder_); }

  engine::FileSystem write(std::string_view text) const {
    std::ofstream(folder_ / Level_File_Name(kLevel), std::ios::binary | std::ios::trunc) << text;
    return engine::FileSystem({folder_}, folder_);
  }

 private:
  std::filesystem::path folder_;
};

void requireLoadedLevelSound() {
  fuzz::require(_Total_Diamond >= 1 && _Total_Diamond <= kMaxLevelSlots, "a loaded level fits the slot arrays");
  fuzz::require(_Total_Diamond_Shape >= 1 && _Total_Diamond_Shape <= kMaxLevelKinds, "a loaded level has 1..49 kinds");
  std::array<int, kMaxLevelKinds + 1> slotsOfKind{};
  for (int slot = 1; slot <= _Total_Diamond; ++slot) {
    const int kind = _Diamond_Shape_Change[slot];
    fuzz::require(kind >= 1 && kind <= _Total_Diamond_Shape, "every slot's kind lies in 1..K");
    ++slotsOfKind[static_cast<std::size_t>(kind)];
    fuzz::require(std::isfinite(_Diamond_Position[slot].x) && std::isfinite(_Diamond_Position[slot].y) &&
                      std::isfinite(_Diamond_Scale[slot]) && std::isfinite(_Diamond_Rotation[slot]),
                  "every slot's position, scale and rotation are finite");
    fuzz::require(_Diamond_Scale[slot] >= kMinSlotScale, "every slot's scale is at least the smallest");
  }
  for (int kind = 1; kind <= _Total_Diamond_Shape; ++kind) {
    fuzz::require(_Total_Stone[kind] == slotsOfKind[static_cast<std::size_t>(kind)], "each kind's count is the number of its slots");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceEngineLog();
  static const LevelFolder kFolder;
  const engine::FileSystem files = kFolder.write(fuzz::textOf(data, size));
  loadPreviousLevel();
  const auto before = levelArrays();
  const Level_Load result = Plist_Data_Fetch(files, kLevel);
  if (result != Level_Load::Loaded) {
    fuzz::require(levelArrays() == before, "a refused level file leaves the level arrays as they were");
    const int slots = Total_Diamond_return(files, kLevel);
    fuzz::require(_Total_Diamond == (slots == 0 ? std::get<0>(before) : slots),
                  "the slot count is stored exactly when it can be used");
    return 0;
  }
  requireLoadedLevelSound();
  fuzz::require(Total_Diamond_return(files, kLevel) == _Total_Diamond, "the slot count agrees with the full load");
  return 0;
}
