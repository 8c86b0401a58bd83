/*
 * Turns a Fixture_Level into a level file that the loader under test can read from a temporary
 * folder. The stone counts are derived from the slots, so an unmodified layout agrees with itself;
 * omitted and replaced keys are applied to the finished record, which lets a test break one entry
 * and keep the rest. The resulting tree is written under the name Level_File_Name gives, in the
 * same folder the FileSystem searches.
 */
#include "tests/necklace_data/level_fixture.hpp"

#include <cstdio>

#include "engine/services/plist_writer.hpp"
#include "necklace/level_data.hpp"

namespace gem::testing {
namespace {

// Six decimals hide float noise: 0.05f is written as 0.050000. Anything below half a millionth
// becomes zero.
engine::PlistValue realNumber(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.6f", value);
  return engine::PlistValue::scalar(engine::PlistValue::Kind::Real, text);
}

engine::PlistValue countNumber(const Fixture_Level& level, int count) {
  return level.integerElements ? engine::PlistValue::integer(count) : realNumber(count);
}

std::vector<int> stonesPerKind(const Fixture_Level& level) {
  std::vector<int> stones(static_cast<std::size_t>(level.kinds + level.extraStoneEntries), 0);
  for (const Fixture_Slot& slot : level.slots) {
    // Tests build slots with kinds such as 0 or 2000000000; the range check keeps those from
    // indexing outside the vector.
    if (slot.kind >= 1 && slot.kind <= level.kinds) ++stones[static_cast<std::size_t>(slot.kind - 1)];
  }
  // With 3 kinds and 2 extra entries these are the keys "4" and "5".
  for (int extra = 0; extra < level.extraStoneEntries; ++extra) stones[static_cast<std::size_t>(level.kinds + extra)] = 99;
  return stones;
}

void putSlot(engine::PlistValue& record, const Fixture_Level& level, int number, const Fixture_Slot& slot) {
  const std::string n = std::to_string(number);
  engine::PlistValue position;
  position.set("x", realNumber(slot.x));
  position.set("y", realNumber(slot.y));
  record.set("_Diamond_Position_" + n, position);
  record.set("_Diamond_Scale_" + n, realNumber(slot.scale));
  record.set("_Diamond_Rotation_" + n, realNumber(slot.rotation));
  record.set("_Diamond_Shape_" + n, countNumber(level, slot.kind));
}

}  // namespace

Fixture_Level roundRobinLevel(int slotCount, int kinds) {
  Fixture_Level level;
  level.kinds = kinds;
  for (int i = 1; i <= slotCount; ++i) {
    const auto f = static_cast<float>(i);
    level.slots.push_back({10.0f * f, -20.0f * f, f / 100.0f, 3.0f * f, (i - 1) % kinds + 1});
  }
  return level;
}

engine::PlistValue levelFileOf(const Fixture_Level& level) {
  engine::PlistValue record;
  record.set("_Total_Diamond", countNumber(level, static_cast<int>(level.slots.size())));
  record.set("_Total_Diamond_Shape", countNumber(level, level.kinds));
  engine::PlistValue stones;
  const std::vector<int> counts = stonesPerKind(level);
  for (std::size_t k = 0; k < counts.size(); ++k) stones.set(std::to_string(k + 1), countNumber(level, counts[k]));
  record.set("Single_Stone_Store_No", stones);
  for (std::size_t i = 0; i < level.slots.size(); ++i) putSlot(record, level, static_cast<int>(i + 1), level.slots[i]);
  // Replacements go in after the omissions, so a key named in both is written, and a replacement
  // may also add a key the record never had.
  engine::PlistValue kept;
  for (const auto& [key, value] : record.members()) {
    if (!level.omit.contains(key)) kept.set(key, value);
  }
  for (const auto& [key, value] : level.replace) kept.set(key, value);
  engine::PlistValue root;
  root.set("_Diamond_Level", kept);
  return root;
}

// The folder must exist before the FileSystem takes its path, which holds because folder_ is
// declared before files_.
Level_Folder::Level_Folder() : files_({folder_.path()}, folder_.path()) {}

void Level_Folder::write(int level, const Fixture_Level& layout) const {
  engine::writePlistFile(folder_ / Level_File_Name(level), levelFileOf(layout));
}

void Level_Folder::writeText(int level, std::string_view text) const {
  // Qualified because the member of the same name hides the free function. The text skips the
  // plist writer, so it may be malformed.
  gem::testing::writeText(folder_ / Level_File_Name(level), text);
}

}  // namespace gem::testing
