/*
 * Builds property lists as text in memory; saving them is left to the caller. levelFileText counts
 * the slots of each kind first, because those totals stand ahead of the slots, then writes the
 * slots in design order. slotCountsText shares the opening but writes integers.
 */
#include "level_file.hpp"

#include <cstdio>
#include <map>
#include <string_view>

namespace assetgen {
namespace {

// A property list up to the opening of its top dictionary.
constexpr std::string_view kPlistOpening =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n";

std::string real(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.6f", value == 0.0 ? 0.0 : value);  // no "-0.000000"
  return text;
}

// Keys go in unescaped, so they must not contain characters special to XML.
void entry(std::string& out, const std::string& indent, const std::string& key, double value) {
  out += indent + "<key>" + key + "</key>\n" + indent + "<real>" + real(value) + "</real>\n";
}

}  // namespace

std::string levelFileText(const Design& design) {
  const auto& slots = design.slots();
  std::map<int, int> perKind;
  for (const Slot& slot : slots) ++perKind[slot.kind];

  std::string out = std::string(kPlistOpening) + "\t<key>_Diamond_Level</key>\n\t<dict>\n";
  const std::string in = "\t\t";
  entry(out, in, "_Total_Diamond", static_cast<double>(slots.size()));
  entry(out, in, "_Total_Diamond_Shape", design.kindCount());
  out += in + "<key>Single_Stone_Store_No</key>\n" + in + "<dict>\n";
  // Kinds count from 1. Looking up a kind without slots inserts 0, so it still gets an entry and
  // the numbering has no gaps.
  for (int k = 1; k <= design.kindCount(); ++k) entry(out, in + "\t", std::to_string(k), perKind[k]);
  out += in + "</dict>\n";
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Names count from 1: slots[0] becomes _Diamond_Position_1. Position is a nested dictionary,
    // while scale, rotation and shape are flat keys beside it.
    const std::string n = std::to_string(i + 1);
    const Slot& slot = slots[i];
    out += in + "<key>_Diamond_Position_" + n + "</key>\n" + in + "<dict>\n";
    entry(out, in + "\t", "x", slot.position.x);
    entry(out, in + "\t", "y", slot.position.y);
    out += in + "</dict>\n";
    entry(out, in, "_Diamond_Scale_" + n, slot.scale);
    entry(out, in, "_Diamond_Rotation_" + n, slot.rotation);
    entry(out, in, "_Diamond_Shape_" + n, slot.kind);
  }
  out += "\t</dict>\n</dict>\n</plist>\n";
  return out;
}

// The row's index plus one is its level number, so rows must come in level order without gaps. No
// rows give an empty dictionary.
std::string slotCountsText(const std::vector<SlotCountRow>& rows) {
  std::string out(kPlistOpening);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out += "\t<key>" + std::to_string(i + 1) + "</key>\n\t<dict>\n\t\t<key>slots</key>\n\t\t<integer>" +
           std::to_string(rows[i].slots) + "</integer>\n\t\t<key>bytes</key>\n\t\t<integer>" +
           std::to_string(rows[i].levelFileBytes) + "</integer>\n\t</dict>\n";
  }
  return out + "</dict>\n</plist>\n";
}

}  // namespace assetgen
