/*
 * Turns a level's property list into the global level arrays in three steps: read everything into
 * a local Level_Layout, check it, then copy it out. The reading and checking helpers report
 * trouble by throwing Level_Refused, and the copy comes last, so a refused file leaves the globals
 * alone. Plist_Data_Fetch runs all three steps, while Total_Diamond_return reads just the slot
 * count and sets _Total_Diamond alone. After the latter, that count may belong to another level
 * than the arrays do, until Plist_Data_Fetch succeeds again. Both catch Level_Refused and nothing
 * else, so an exception such as std::bad_alloc passes through to the caller.
 */
#include "necklace/level_data.hpp"

// Sections: refusals; reading one level record; checking the kind counts;
// the two entry points.

#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "engine/services/plist_reader.hpp"
#include "shell/level_array.hpp"
#include "shell/resource_names.hpp"

namespace gem {
namespace {

// ---- Refusals ------------------------------------------------------------

// Thrown while a level is read; the entry points turn it into their result
// and one log line.
class Level_Refused : public std::runtime_error {
 public:
  // `why` becomes the caller's result, while `what` serves only the log line.
  Level_Refused(Level_Load why, const std::string& what) : std::runtime_error(what), why_(why) {}
  Level_Load why() const { return why_; }

 private:
  Level_Load why_;
};

// `consequence` says what the player sees of it.
void logRefusal(int level, const Level_Refused& refusal, const char* consequence) {
  engine::logf("level %d %s: %s: %s", level, consequence, Level_File_Name(level).c_str(), refusal.what());
}

// ---- Reading one level record ------------------------------------------

struct Slot_Layout {
  engine::Vec2 position;
  float scale = 0.0f;
  float rotation = 0.0f;
  int kind = 0;
};

// Holding area for a level that is not yet accepted. Mind the two ways of indexing: stonesOfKind
// is used from 1 and leaves entry 0 idle, whereas slotList starts at 0, so slot i sits at index i
// - 1.
struct Level_Layout {
  int slots = 0;
  int kinds = 0;
  Level_Array<int, kMaxLevelKinds + 1> stonesOfKind;  // by kind
  std::vector<Slot_Layout> slotList;                   // slot 1 first
};

// The root of the level file, which stays alive while its record is read.
engine::PlistValue openLevelFile(const engine::FileSystem& files, int level) {
  engine::PlistReadResult read = engine::readPlistResource(files, Level_File_Name(level));
  switch (read.status) {
    // The move is spelled out because returning a member of a local variable would otherwise copy
    // the whole tree.
    case engine::PlistStatus::Ok: return std::move(read.value);
    case engine::PlistStatus::Missing: throw Level_Refused(Level_Load::Missing, "the level file is missing");
    default: throw Level_Refused(Level_Load::Unreadable, "the level file is unreadable: " + read.message);
  }
}

// An absent key and a value of another type get the same refusal. The reference leads into the
// tree of the root, so it must not be used once the root is gone.
const engine::PlistValue& dictionaryAt(const engine::PlistValue& dictionary, std::string_view key) {
  const engine::PlistValue* member = dictionary.find(key);
  if (member == nullptr || !member->isDictionary()) {
    throw Level_Refused(Level_Load::Incomplete, "no dictionary '" + std::string(key) + "'");
  }
  return *member;
}

// Checks only that a number is there; 0 and negative values pass, and range is left to
// countInRange and checkKinds.
int integerAt(const engine::PlistValue& dictionary, std::string_view key) {
  const std::optional<int> number = dictionary.intAt(key);
  if (!number) throw Level_Refused(Level_Load::Incomplete, "no number '" + std::string(key) + "'");
  return *number;
}

float realAt(const engine::PlistValue& dictionary, std::string_view key) {
  const std::optional<double> number = dictionary.realAt(key);
  const float single = number ? static_cast<float>(*number) : 0.0f;
  // Tested after narrowing, since a value such as 1e39 is finite as a double but becomes infinity
  // in IEEE single precision.
  if (!number || !std::isfinite(single)) {
    throw Level_Refused(Level_Load::Incomplete, "no usable number '" + std::string(key) + "'");
  }
  return single;
}

int countInRange(const engine::PlistValue& record, std::string_view key, int most) {
  const int count = integerAt(record, key);
  if (count < 1 || count > most) {
    throw Level_Refused(Level_Load::Out_Of_Range,
                        std::string(key) + " is " + std::to_string(count) + ", not within 1.." + std::to_string(most));
  }
  return count;
}

// Both entry points take the count from here, so they accept the same range and refuse for the
// same reasons.
int slotCountOf(const engine::PlistValue& root) {
  return countInRange(dictionaryAt(root, "_Diamond_Level"), "_Total_Diamond", kMaxLevelSlots);
}

// The scene draws a slot's sparkle at the inverse of the slot's scale: a
// scale of 0 divides by zero, and a negative or vanishing one is no stone
// anyone could see.
float scaleAt(const engine::PlistValue& record, int slot) {
  const float scale = realAt(record, "_Diamond_Scale_" + std::to_string(slot));
  // At the limit of 0.001 the inverse is 1000. The negated comparison would also refuse a nan,
  // which a plain scale < kMinSlotScale would let through.
  if (!(scale >= kMinSlotScale)) {
    // A stream rather than std::to_string, which prints six decimals and would show a scale of
    // 0.0000001 as 0.000000.
    std::ostringstream why;
    why << "slot " << slot << " has scale " << scale << ", not at least " << kMinSlotScale;
    throw Level_Refused(Level_Load::Out_Of_Range, why.str());
  }
  return scale;
}

// The braces evaluate from left to right, so with several keys absent the log names the first in
// the order position, scale, rotation, kind. The kind is taken as it stands; checkKinds tests it
// later.
Slot_Layout readSlot(const engine::PlistValue& record, int slot) {
  const std::string number = std::to_string(slot);
  const engine::PlistValue& position = dictionaryAt(record, "_Diamond_Position_" + number);
  return {{realAt(position, "x"), realAt(position, "y")},
          scaleAt(record, slot),
          realAt(record, "_Diamond_Rotation_" + number),
          integerAt(record, "_Diamond_Shape_" + number)};
}

Level_Layout readLayout(const engine::PlistValue& root) {
  const engine::PlistValue& record = dictionaryAt(root, "_Diamond_Level");
  Level_Layout layout;
  // Both counts are checked against their limits before they bound a loop, which keeps the index
  // into stonesOfKind within its 50 entries.
  layout.slots = slotCountOf(root);
  layout.kinds = countInRange(record, "_Total_Diamond_Shape", kMaxLevelKinds);
  const engine::PlistValue& stones = dictionaryAt(record, "Single_Stone_Store_No");
  for (int kind = 1; kind <= layout.kinds; ++kind) {
    layout.stonesOfKind[kind] = integerAt(stones, std::to_string(kind));
  }
  for (int slot = 1; slot <= layout.slots; ++slot) {
    // Appending in ascending order is what ties a list index to its slot number; checkKinds and
    // storeLayout both rely on it.
    layout.slotList.push_back(readSlot(record, slot));
  }
  return layout;
}

// ---- Checking the kind counts -------------------------------------------
// A slot whose kind lies outside 1..K would index the per-kind arrays out of
// bounds; a kind count that differs from its slots makes a kind, and so the
// level, impossible to finish. Both are refused.

void checkKinds(const Level_Layout& layout) {
  Level_Array<int, kMaxLevelKinds + 1> slotsOfKind;
  for (std::size_t i = 0; i < layout.slotList.size(); ++i) {
    const int kind = layout.slotList[i].kind;
    if (kind < 1 || kind > layout.kinds) {
      throw Level_Refused(Level_Load::Inconsistent, "slot " + std::to_string(i + 1) + " has kind " +
                                                        std::to_string(kind) + ", not within 1.." +
                                                        std::to_string(layout.kinds));
    }
    // Only reached once the kind is known to lie within 1..K; before that test this index could
    // leave the array.
    ++slotsOfKind[kind];
  }
  for (int kind = 1; kind <= layout.kinds; ++kind) {
    const int stated = layout.stonesOfKind[kind];
    const int counted = slotsOfKind[kind];
    if (stated != counted) {
      throw Level_Refused(Level_Load::Inconsistent, "kind " + std::to_string(kind) + " states " +
                                                        std::to_string(stated) + " slots but has " +
                                                        std::to_string(counted));
    }
  }
}

// Call only with a layout that has passed checkKinds: the indices are not tested again here.
void storeLayout(const Level_Layout& layout) {
  _Total_Diamond = layout.slots;
  _Total_Diamond_Shape = layout.kinds;
  for (int kind = 1; kind <= layout.kinds; ++kind) _Total_Stone[kind] = layout.stonesOfKind[kind];
  int slot = 0;
  for (const Slot_Layout& from : layout.slotList) {
    // Raised before use, so the first list entry lands in element 1 and element 0 is left alone.
    ++slot;
    _Diamond_Position[slot] = from.position;
    _Diamond_Scale[slot] = from.scale;
    _Diamond_Rotation[slot] = from.rotation;
    _Diamond_Shape_Change[slot] = from.kind;
  }
}

}  // namespace

// ---- Entry points ----------------------------------------------------------

std::string Level_File_Name(int level) {
  return resources::formatName(resources::Diamond_Data_Store_Pattern, level);
}

Level_Load Plist_Data_Fetch(const engine::FileSystem& files, int level) {
  try {
    // The root is a temporary that lives until this statement ends, long enough for readLayout,
    // whose result holds copied numbers and no references into the tree.
    const Level_Layout layout = readLayout(openLevelFile(files, level));
    checkKinds(layout);
    storeLayout(layout);
    return Level_Load::Loaded;
  } catch (const Level_Refused& refusal) {
    logRefusal(level, refusal, "is not opened");
    return refusal.why();
  }
}

// Nothing but the slot count is checked, so a level that yields a count here can still be refused
// by Plist_Data_Fetch. The 0 returned on refusal is a value Level_Fill_Percentage accepts and
// shows as 0 %.
int Total_Diamond_return(const engine::FileSystem& files, int level) {
  try {
    _Total_Diamond = slotCountOf(openLevelFile(files, level));
    return _Total_Diamond;
  } catch (const Level_Refused& refusal) {
    logRefusal(level, refusal, "shows no progress");
    return 0;
  }
}

std::ostream& operator<<(std::ostream& out, Level_Load result) {
  // Indexed by the enumerator's value, so the names must keep the order of Level_Load; a new
  // enumerator without a name would read past the end.
  static constexpr const char* kNames[] = {"loaded", "missing", "unreadable", "incomplete", "out of range",
                                          "inconsistent"};
  return out << kNames[static_cast<int>(result)];
}

}  // namespace gem
