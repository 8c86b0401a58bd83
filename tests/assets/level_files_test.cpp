// Every level file has the structure the game reads, obeys the invariants
// the scene relies on to finish kinds and levels, matches its row of the
// stone-picture table, and every picture the level names exists.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <numeric>
#include <set>
#include <string>

#include "necklace/stone_pictures.hpp"
#include "tests/assets/resource_files.hpp"

namespace gem::assets {
namespace {

// Taken from the stone table, so adding a level there makes these tests demand its file and
// pictures.
constexpr int kLevels = stone_pictures::kLevelCount;

// Three fixed keys and four for each slot, numbered from 1: a level with 40 slots has 163 keys.
// Comparing the whole set catches both missing and unexpected names.
std::set<std::string> expectedKeys(int slots) {
  std::set<std::string> keys{"_Total_Diamond", "_Total_Diamond_Shape", "Single_Stone_Store_No"};
  for (int i = 1; i <= slots; ++i) {
    for (const char* prefix : {"_Diamond_Position_", "_Diamond_Scale_", "_Diamond_Rotation_", "_Diamond_Shape_"}) {
      keys.insert(prefix + std::to_string(i));
    }
  }
  return keys;
}

// Every value below `dict` that is not a dictionary must be a real element.
void expectRealsOnly(const pugi::xml_node& dict, const std::string& where) {
  // In a property list a key and its value are siblings, so the value is whatever element follows
  // the key. If none follows, pugixml returns an empty node whose name is "", and the check for
  // "real" fails.
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    const pugi::xml_node value = k.next_sibling();
    if (std::string(value.name()) == "dict") {
      // The path grows with each nested dictionary, so a failure names the full way to the bad
      // value.
      expectRealsOnly(value, where + "/" + k.child_value());
    } else {
      EXPECT_STREQ(value.name(), "real") << where << "/" << k.child_value();
    }
  }
}

TEST(LevelFiles, HaveTheStructureTheGameReads) {
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(resource("Diamond_Data_Store_" + std::to_string(level) + ".plist").c_str()));
    const pugi::xml_node root = doc.child("plist").child("dict");
    // The root holds exactly one key, and all level data sits in the dictionary after it.
    ASSERT_EQ(std::distance(root.children("key").begin(), root.children("key").end()), 1);
    ASSERT_STREQ(root.child("key").child_value(), "_Diamond_Level");
    const pugi::xml_node d = root.child("key").next_sibling("dict");
    // A missing dictionary gives an empty node, which tests as false; stopping here avoids a long
    // list of failures that follow from it.
    ASSERT_TRUE(d);
    std::set<std::string> keys;
    for (pugi::xml_node k = d.child("key"); k; k = k.next_sibling("key")) keys.insert(k.child_value());
    // The slot count comes from the file itself, so the keys must agree with the number of slots
    // the file claims.
    const Level parsed = readLevel(level);
    EXPECT_EQ(keys, expectedKeys(parsed.slotCount));
    expectRealsOnly(d, "D");
    for (pugi::xml_node k = d.child("key"); k; k = k.next_sibling("key")) {
      if (!std::string(k.child_value()).starts_with("_Diamond_Position_")) continue;
      std::set<std::string> xy;
      for (pugi::xml_node c = k.next_sibling("dict").child("key"); c; c = c.next_sibling("key")) xy.insert(c.child_value());
      // A position holds x and y and nothing else.
      EXPECT_EQ(xy, (std::set<std::string>{"x", "y"})) << k.child_value();
    }
  }
}

TEST(LevelFiles, ObeyTheInvariantsAndMatchTheStoneTable) {
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const Level parsed = readLevel(level);
    EXPECT_EQ(parsed.kindCount, stone_pictures::levelStones(level).count);
    EXPECT_EQ(parsed.slotCount, static_cast<int>(parsed.slots.size()));
    EXPECT_GE(parsed.slotCount, 40);
    EXPECT_LE(parsed.slotCount, 400);
    // Kinds count from 1 and the vector from 0, so kind k is counted at k - 1.
    std::vector<int> counted(static_cast<std::size_t>(parsed.kindCount), 0);
    for (const LevelSlot& slot : parsed.slots) {
      // These two checks are fatal because the kind is used as an index below; a kind of 0 or
      // above kindCount would write outside the vector.
      ASSERT_GE(slot.kind, 1);
      ASSERT_LE(slot.kind, parsed.kindCount);
      EXPECT_GT(slot.scale, 0.0);
      ++counted[static_cast<std::size_t>(slot.kind - 1)];
    }
    // Also compares the lengths, so the file must state one count for each kind.
    EXPECT_EQ(counted, parsed.stonesPerKind);
    EXPECT_EQ(std::accumulate(parsed.stonesPerKind.begin(), parsed.stonesPerKind.end(), 0), parsed.slotCount);
    // A kind without stones could pass the checks above if its stated count were also 0.
    for (int k = 0; k < parsed.kindCount; ++k) EXPECT_GT(counted[static_cast<std::size_t>(k)], 0) << "kind " << k + 1;
  }
}

TEST(LevelFiles, GrowRicherWithTheLevelNumber) {
  double previous = 0;
  // Compares the average slot count of each group of twelve levels with the group before, so
  // single levels may still go down. The number of levels must be a multiple of twelve, or the
  // last group would ask for levels that do not exist.
  for (int first = 1; first <= kLevels; first += 12) {
    double sum = 0;
    for (int level = first; level < first + 12; ++level) sum += readLevel(level).slotCount;
    EXPECT_GT(sum / 12, previous) << "levels " << first << " to " << first + 11;
    previous = sum / 12;
  }
}

TEST(LevelPictures, EveryNamedPictureExistsOnTheDesignCanvas) {
  // The page picture sets the canvas size that borders and overlays must share.
  const Picture page = readPng(resource("DM_Page.png"));
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string n = std::to_string(level);
    const Picture border = readPng(resource("DM_Nacklash_Border_" + n + ".png"));
    EXPECT_EQ(border.width, page.width);
    EXPECT_EQ(border.height, page.height);
    const auto& row = stone_pictures::levelStones(level);
    for (int k = 1; k <= row.count; ++k) {
      const Picture overlay = readPng(resource("DM_Nacklash_" + n + "_" + std::to_string(k) + ".png"));
      EXPECT_EQ(overlay.width, page.width);
      EXPECT_EQ(overlay.height, page.height);
      // An overlay can have the right size and still show nothing; its visible box then has no
      // width.
      EXPECT_GT(opaqueBox(overlay).width, 0) << "overlay of kind " << k << " is empty";
      // Overlay names count kinds from 1 while the table row counts from 0, hence k - 1. The stone
      // picture only has to load, and its size is not checked.
      EXPECT_NO_THROW(readPng(resource(stone_pictures::pictureName(row.kinds[static_cast<std::size_t>(k - 1)]))));
    }
  }
}

// The level screen's copy of each border: a quarter of the canvas each way,
// showing the same outline in the same place: its visible box spans the
// 4 x 4 blocks that hold the full border's visible pixels (a block of only
// faint pixels may round to clear, so each edge may lie one pixel inside).
TEST(LevelPictures, EveryBorderHasAQuarterSizeCopy) {
  const auto expectEdges = [](int smallStart, int smallLength, int fullStart, int fullLength) {
    // The start is rounded down and the end up to whole blocks. Visible pixels 10 to 29 (start 10,
    // length 20) touch blocks 2 to 7, so first is 2 and end is 33 / 4 = 8; the copy may then start
    // at 2 or 3 and end at 7 or 8.
    const int first = fullStart / 4, end = (fullStart + fullLength + 3) / 4;
    EXPECT_GE(smallStart, first);
    EXPECT_LE(smallStart, first + 1);
    EXPECT_LE(smallStart + smallLength, end);
    EXPECT_GE(smallStart + smallLength, end - 1);
  };
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string name = "DM_Nacklash_Border_" + std::to_string(level) + ".png";
    const Picture border = readPng(resource(name));
    const Picture reduced = readPng(resource("reduced/" + name));
    // Multiplying the small side instead of dividing the large one also catches a canvas that is
    // not a multiple of four, which division would round away.
    EXPECT_EQ(reduced.width * 4, border.width);
    EXPECT_EQ(reduced.height * 4, border.height);
    const PixelBox full = opaqueBox(border), small = opaqueBox(reduced);
    expectEdges(small.x, small.width, full.x, full.width);
    expectEdges(small.y, small.height, full.y, full.height);
  }
}

}  // namespace
}  // namespace gem::assets
