#pragma once
// Small level files written into a temporary resource folder, with a
// FileSystem that finds them there.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/file_system.hpp"
#include "engine/services/plist_value.hpp"
#include "tests/support/temporary_folder.hpp"

namespace gem::testing {

struct Fixture_Slot {
  float x = 0.0f;
  float y = 0.0f;
  float scale = 1.0f;
  float rotation = 0.0f;
  int kind = 1;
};

struct Fixture_Level {
  int kinds = 1;
  std::vector<Fixture_Slot> slots;
  // Counts and kinds as <integer> rather than <real> elements.
  bool integerElements = false;
  // Entries of "Single_Stone_Store_No" beyond the kinds.
  int extraStoneEntries = 0;
  // Keys of the level record to leave out, or to write with another value.
  std::set<std::string> omit;
  std::map<std::string, engine::PlistValue> replace;
};

// `slotCount` slots whose kinds go round 1..kinds; slot i lies at
// (10 i, -20 i) with scale i / 100 and rotation 3 i.
Fixture_Level roundRobinLevel(int slotCount, int kinds);

// The file's root: {"_Diamond_Level" = record}.
engine::PlistValue levelFileOf(const Fixture_Level& level);

class Level_Folder {
 public:
  Level_Folder();
  const engine::FileSystem& files() const { return files_; }
  void write(int level, const Fixture_Level& layout) const;
  void writeText(int level, std::string_view text) const;

 private:
  TemporaryFolder folder_;
  engine::FileSystem files_;
};

}  // namespace gem::testing
