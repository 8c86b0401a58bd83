/*
 * Joins the picture table of stone_pictures with a hand-written table of cuts and tones, matching
 * the two by level and position. The result is built once, on first use, and is then read by the
 * lookups at the end. A picture that several levels share is stored once, and the levels refer to
 * it by index. The build checks that both tables have equally long rows and that a shared picture
 * has the same look wherever it appears; a mismatch throws std::logic_error from the first lookup.
 */
#include "stone_catalog.hpp"

#include <array>
#include <map>
#include <stdexcept>

namespace assetgen {
namespace {

// A colour together with the material that carries it, so a row of the table names both with one
// constant. Entries that give no material are Clear.
struct Tone {
  Rgb colour;
  Material material = Material::Clear;
};

// Changing a constant here restyles each stone that names it, in all levels at once. Similar names
// can differ in material as well as colour: kCoral is Clear, while kCoralStone is Opaque.
constexpr Tone kRuby{hexColour(0xD0103A)}, kGarnet{hexColour(0x8E1B3E)}, kPink{hexColour(0xF06FA5)},
    kRoseQuartz{hexColour(0xF2A0B6)}, kCoral{hexColour(0xFF7A45)}, kTopaz{hexColour(0xF08A12)},
    kCitrine{hexColour(0xF5CF2A)}, kPeridot{hexColour(0x9BCB2E)}, kEmeraldGreen{hexColour(0x12A055)},
    kJade{hexColour(0x58C08E), Material::Opaque}, kAqua{hexColour(0x78D4EA)}, kTeal{hexColour(0x129A98)},
    kSapphire{hexColour(0x2050D0)}, kTanzanite{hexColour(0x5B48C8)}, kAmethyst{hexColour(0x9B4DD0)},
    kFuchsia{hexColour(0xD83AB0)}, kDiamond{hexColour(0xD6E4F0)}, kSmoky{hexColour(0x8B6446)},
    kOnyx{hexColour(0x3C3C4C), Material::Opaque}, kTurquoise{hexColour(0x2EC4BE), Material::Opaque},
    kLapis{hexColour(0x2B3FA0), Material::Opaque}, kOpal{hexColour(0xE4ECF2), Material::Opaque},
    kMalachite{hexColour(0x1E8A5A), Material::Opaque}, kCoralStone{hexColour(0xF06A50), Material::Opaque},
    kGoldMetal{hexColour(0xE0B54A), Material::Metal}, kSilverMetal{hexColour(0xC4CAD4), Material::Metal},
    kPearlWhite{hexColour(0xF2ECE0), Material::Nacre}, kPearlPink{hexColour(0xF4D2CC), Material::Nacre},
    kPearlBlack{hexColour(0x5A6070), Material::Nacre}, kPearlGold{hexColour(0xEBD29A), Material::Nacre};

// One cell of the level table. It holds the look and not the picture, which comes from the cell's
// position when the catalogue is built.
struct Kind {
  Cut cut;
  Tone tone;
};

using C = Cut;
using Row = std::vector<Kind>;

// Kind 1..K of each level, in the order of the stone-picture table.
const std::array<Row, stone_pictures::kLevelCount>& levelRows() {
  // Row and cell positions carry the meaning: the first row is level 1, and its third cell, a ruby
  // pear, is kind 3. Swapping two cells keeps the row length, so the length check does not notice
  // it. A picture used by several levels needs the same cut and tone in each of their rows. Rows
  // are vectors because their lengths differ, from three to fourteen cells. A row left out at the
  // end would become an empty one, which the length check reports if that level has stones.
  static const std::array<Row, stone_pictures::kLevelCount> kRows = {{
      {{C::Round, kSapphire}, {C::FacetedBead, kGoldMetal}, {C::Pear, kRuby}, {C::Pearl, kPearlWhite}, {C::Trillion, kDiamond}},
      {{C::Pearl, kPearlPink}, {C::Round, kRuby}, {C::Cushion, kPink}, {C::Marquise, kAmethyst}, {C::Pear, kDiamond}},
      {{C::Baguette, kTeal}, {C::Marquise, kOpal}, {C::Round, kCitrine}, {C::Pear, kEmeraldGreen}, {C::Hexagon, kGoldMetal}},
      {{C::Round, kDiamond}, {C::Princess, kSapphire}, {C::Oval, kRuby}, {C::Hexagon, kGoldMetal}},
      {{C::Pear, kRuby}, {C::Marquise, kSapphire}, {C::Oval, kCitrine}, {C::Heart, kPink}, {C::Trillion, kAmethyst},
       {C::Cabochon, kCoralStone}, {C::Baguette, kAqua}, {C::Emerald, kEmeraldGreen}, {C::Round, kDiamond}},
      {{C::Round, kRuby}, {C::Oval, kCoral}, {C::Cushion, kCitrine}, {C::Princess, kPeridot}, {C::Emerald, kEmeraldGreen},
       {C::Hexagon, kAqua}, {C::Marquise, kSapphire}, {C::Trillion, kTanzanite}, {C::Pear, kAmethyst}},
      {{C::Round, kDiamond}, {C::Pear, kAqua}, {C::Marquise, kSapphire}, {C::Oval, kTanzanite}, {C::FacetedBead, kGoldMetal},
       {C::DropPearl, kPearlWhite}},
      {{C::Round, kGarnet}, {C::Oval, kAmethyst}, {C::Cushion, kAqua}, {C::Princess, kDiamond}, {C::Emerald, kEmeraldGreen},
       {C::Baguette, kOpal}, {C::Pear, kRuby}, {C::Marquise, kPeridot}, {C::Heart, kSapphire}, {C::Trillion, kPink},
       {C::Hexagon, kCitrine}, {C::Star, kTurquoise}},
      {{C::Cushion, kSapphire}, {C::Oval, kTeal}, {C::Cabochon, kTanzanite}, {C::Pear, kAqua}, {C::Marquise, kEmeraldGreen},
       {C::Star, kCitrine}, {C::FacetedBead, kGoldMetal}},
      {{C::Round, kAmethyst}, {C::Pear, kPink}, {C::Oval, kAqua}, {C::Cabochon, kCitrine}, {C::Emerald, kTopaz},
       {C::Pearl, kPearlBlack}, {C::FacetedBead, kGoldMetal}, {C::Marquise, kSapphire}},
      {{C::Oval, kCitrine}, {C::Cabochon, kOpal}, {C::Marquise, kSapphire}, {C::Round, kDiamond}, {C::FacetedBead, kGoldMetal},
       {C::Pear, kAmethyst}},
      {{C::Pearl, kPearlWhite}, {C::FacetedBead, kPearlPink}, {C::Hexagon, kGoldMetal}, {C::Round, kDiamond}},
      {{C::Baguette, kOnyx}, {C::Princess, kAqua}, {C::Emerald, kJade}, {C::Round, kDiamond}, {C::Cushion, kRuby},
       {C::Pear, kCitrine}},
      {{C::Marquise, kEmeraldGreen}, {C::Oval, kPeridot}, {C::Pear, kJade}, {C::Round, kTopaz}, {C::Princess, kTeal},
       {C::FacetedBead, kGoldMetal}, {C::Baguette, kCitrine}, {C::Cabochon, kGarnet}, {C::Pearl, kPearlWhite}},
      {{C::Princess, kDiamond}, {C::Cushion, kRuby}, {C::Emerald, kEmeraldGreen}, {C::Trillion, kCitrine},
       {C::Pearl, kPearlWhite}, {C::Marquise, kPeridot}, {C::Round, kSapphire}, {C::Pear, kAmethyst}},
      {{C::Pearl, kPearlWhite}, {C::Round, kAqua}, {C::Cabochon, kLapis}, {C::Heart, kRuby}, {C::FacetedBead, kGoldMetal},
       {C::Pear, kAmethyst}},
      {{C::Marquise, kAqua}, {C::Star, kDiamond}, {C::Hexagon, kSapphire}, {C::FacetedBead, kSilverMetal}},
      {{C::Round, kRuby}, {C::Oval, kCoral}, {C::Cushion, kCitrine}, {C::Princess, kPeridot}, {C::Emerald, kEmeraldGreen},
       {C::Baguette, kTeal}, {C::Pear, kAqua}, {C::Marquise, kSapphire}, {C::Heart, kTanzanite}, {C::Trillion, kAmethyst},
       {C::Hexagon, kFuchsia}, {C::Star, kDiamond}, {C::Cabochon, kTurquoise}, {C::Pearl, kPearlGold}},
      {{C::Marquise, kAqua}, {C::Pear, kSapphire}, {C::Baguette, kEmeraldGreen}, {C::Cabochon, kRuby},
       {C::FacetedBead, kGoldMetal}, {C::Cushion, kPeridot}, {C::DropPearl, kPearlWhite}},
      {{C::Pear, kPink}, {C::Marquise, kAmethyst}, {C::Round, kCitrine}, {C::Oval, kEmeraldGreen}, {C::Cabochon, kAqua},
       {C::FacetedBead, kGoldMetal}, {C::Hexagon, kDiamond}},
      {{C::Baguette, kDiamond}, {C::Marquise, kTopaz}, {C::Trillion, kCitrine}, {C::Cushion, kRuby}, {C::Round, kAqua},
       {C::Princess, kSapphire}, {C::Pear, kAmethyst}},
      {{C::Trillion, kAqua}, {C::Pear, kDiamond}, {C::Round, kSapphire}, {C::Oval, kAmethyst}, {C::Star, kCitrine},
       {C::Marquise, kPink}},
      {{C::Round, kDiamond}, {C::Princess, kSapphire}, {C::Hexagon, kGoldMetal}},
      {{C::Round, kAqua}, {C::Oval, kAmethyst}, {C::Princess, kSapphire}, {C::Pear, kDiamond}, {C::FacetedBead, kGoldMetal}},
      {{C::Round, kSapphire}, {C::Cushion, kCitrine}, {C::FacetedBead, kSilverMetal}, {C::Pear, kRuby}},
      {{C::Round, kRuby}, {C::Cushion, kCoral}, {C::Oval, kCitrine}, {C::Princess, kPeridot}, {C::Pear, kEmeraldGreen},
       {C::Marquise, kAqua}, {C::Hexagon, kSapphire}, {C::Trillion, kTanzanite}, {C::Heart, kAmethyst},
       {C::Pearl, kPearlWhite}},
      {{C::Pear, kPink}, {C::Round, kCitrine}, {C::Oval, kFuchsia}, {C::Baguette, kSmoky}, {C::Marquise, kEmeraldGreen},
       {C::FacetedBead, kGoldMetal}},
      {{C::Baguette, kLapis}, {C::Cabochon, kTurquoise}, {C::Round, kCoralStone}, {C::Pear, kCitrine},
       {C::Princess, kEmeraldGreen}, {C::Oval, kAmethyst}},
      {{C::Round, kAqua}, {C::Cushion, kTeal}, {C::Pearl, kPearlWhite}, {C::Pear, kCoral}, {C::Star, kTopaz},
       {C::Princess, kSapphire}},
      {{C::Baguette, kCitrine}, {C::Round, kRuby}, {C::Princess, kSapphire}, {C::Hexagon, kSmoky}, {C::Cushion, kDiamond},
       {C::Pear, kEmeraldGreen}},
      {{C::Round, kAmethyst}, {C::Marquise, kSapphire}, {C::Cushion, kCitrine}, {C::Star, kDiamond}, {C::Cabochon, kCoralStone},
       {C::FacetedBead, kSilverMetal}},
      {{C::Round, kDiamond}, {C::Pearl, kPearlWhite}, {C::Marquise, kGarnet}, {C::Cabochon, kCoralStone},
       {C::FacetedBead, kGoldMetal}},
      {{C::FacetedBead, kGoldMetal}, {C::Cushion, kRuby}, {C::Round, kSapphire}, {C::Pearl, kPearlWhite}, {C::Hexagon, kEmeraldGreen}},
      {{C::Marquise, kRuby}, {C::Pear, kTopaz}, {C::Oval, kGarnet}, {C::Star, kCitrine}, {C::Round, kFuchsia},
       {C::FacetedBead, kGoldMetal}},
      // 35 to 40: one family of pearls and gems (A 55 and A 58 to A 67).
      {{C::Pearl, kPearlWhite}, {C::Hexagon, kGoldMetal}, {C::Cushion, kDiamond}},
      {{C::Oval, kSapphire}, {C::Emerald, kEmeraldGreen}, {C::Pearl, kPearlWhite}, {C::Round, kRuby}, {C::Pear, kRoseQuartz}},
      {{C::Pearl, kPearlWhite}, {C::Oval, kSapphire}, {C::Cushion, kAmethyst}, {C::Emerald, kEmeraldGreen},
       {C::FacetedBead, kGoldMetal}, {C::Round, kRuby}},
      {{C::Pearl, kPearlWhite}, {C::FacetedBead, kGoldMetal}, {C::Round, kRuby}, {C::Oval, kSapphire}, {C::Emerald, kEmeraldGreen},
       {C::Cushion, kAmethyst}},
      {{C::Trillion, kCitrine}, {C::Baguette, kSapphire}, {C::Cabochon, kRuby}, {C::Princess, kDiamond},
       {C::Pearl, kPearlWhite}},
      {{C::Oval, kSapphire}, {C::FacetedBead, kGoldMetal}, {C::Round, kRuby}, {C::Emerald, kEmeraldGreen}, {C::Princess, kDiamond},
       {C::Pearl, kPearlWhite}},
      {{C::FacetedBead, kSilverMetal}, {C::Round, kDiamond}, {C::Oval, kSapphire}},
      {{C::Cabochon, kTanzanite}, {C::Round, kTeal}, {C::Marquise, kEmeraldGreen}, {C::Baguette, kCitrine},
       {C::FacetedBead, kGoldMetal}},
      {{C::Pear, kDiamond}, {C::Oval, kAqua}, {C::FacetedBead, kSilverMetal}},
      {{C::Hexagon, kEmeraldGreen}, {C::Cabochon, kRuby}, {C::Baguette, kCitrine}},
      {{C::Marquise, kEmeraldGreen}, {C::Round, kRuby}, {C::Baguette, kSmoky}, {C::Oval, kTopaz}, {C::Pearl, kPearlWhite}},
      {{C::Pearl, kPearlWhite}, {C::Marquise, kDiamond}, {C::Round, kSapphire}, {C::FacetedBead, kGoldMetal}},
      {{C::Marquise, kCitrine}, {C::Round, kSmoky}, {C::Pear, kEmeraldGreen}, {C::Baguette, kPeridot}, {C::FacetedBead, kGoldMetal}},
      {{C::Trillion, kCitrine}, {C::Cabochon, kSapphire}, {C::Baguette, kDiamond}, {C::Emerald, kRuby},
       {C::Cushion, kEmeraldGreen}, {C::FacetedBead, kGoldMetal}},
  }};
  return kRows;
}

// The size for pictures without an exception in sizeOf; the exceptions are fractions of it, so
// they follow when it changes.
constexpr int kStandardSize = 180;

// Level 41 shows its halo and centre stones at 1 and 1.5 in the panel
// (the others at 0.5), so those two pictures are drawn smaller to match.
int sizeOf(stone_pictures::Picture picture) {
  // With the panel scales above, the three sizes come out equal on screen: 180 at 0.5, 90 at 1 and
  // 60 at 1.5 all give 90. The size belongs to the picture, so another level that used A 69 or A
  // 70 would get the smaller one too.
  if (picture.family == stone_pictures::Family::A && picture.number == 69) return kStandardSize / 2;
  if (picture.family == stone_pictures::Family::A && picture.number == 70) return kStandardSize / 3;
  return kStandardSize;
}

// Decides whether two descriptions of one picture agree. A field added to GemStyle has to be
// compared here as well, or rows that differ in it would pass as equal. Exact comparison is
// enough, because rows that agree take their colours from the same constants.
bool sameStyle(const GemStyle& a, const GemStyle& b) {
  return a.cut == b.cut && a.material == b.material && a.sparkle == b.sparkle && a.colour.r == b.colour.r &&
         a.colour.g == b.colour.g && a.colour.b == b.colour.b;
}

// The finished table. `stones` holds each picture once, in the order in which the levels first use
// it. `levelKinds` is indexed by level - 1 and then kind - 1. It stores indices and not pointers
// because `stones` grows during the build, and growing can move its elements.
struct Catalog {
  std::vector<StoneEntry> stones;
  std::vector<std::vector<std::size_t>> levelKinds;  // index into stones
};

const Catalog& catalog() {
  // The lambda runs on the first call, and C++ makes other threads wait until it is done. If it
  // throws, the static stays uninitialised, so the error reaches the caller and the next call
  // tries again.
  static const Catalog kBuilt = [] {
    Catalog c;
    // Finds the entry of a picture already seen. It is needed during the build alone and is
    // dropped afterwards.
    std::map<std::string, std::size_t> byName;
    // Going through the levels in ascending order fixes the order of `stones`, and with it the
    // order that allStones returns.
    for (int level = 1; level <= stone_pictures::kLevelCount; ++level) {
      const auto& row = stone_pictures::levelStones(level);
      const Row& kinds = levelRows()[static_cast<std::size_t>(level - 1)];
      // This must come before the inner loop, which indexes `kinds` up to `row.count` without a
      // bounds check. A short row would be read past its end, and the extra cells of a long one
      // would be ignored silently.
      if (static_cast<int>(kinds.size()) != row.count) {
        throw std::logic_error("stone catalogue row " + std::to_string(level) + " has the wrong length");
      }
      // The reference stays valid through the inner loop, as `levelKinds` does not grow again
      // until the next level.
      auto& indices = c.levelKinds.emplace_back();
      for (int k = 0; k < row.count; ++k) {
        const auto picture = row.kinds[static_cast<std::size_t>(k)];
        const Kind& kind = kinds[static_cast<std::size_t>(k)];
        // The sparkle comes from the picture's family and not from the level table: pictures of
        // family C have it, the others do not.
        const GemStyle style{kind.cut, kind.tone.colour, kind.tone.material,
                             picture.family == stone_pictures::Family::C};
        // The name serves as the identity of a picture, so two cells with the same name share one
        // entry.
        const std::string name = stone_pictures::pictureName(picture);
        const auto found = byName.find(name);
        if (found == byName.end()) {
          // The size before the push is the index the new entry will get: with five stones stored,
          // the sixth gets 5. Both uses of it must therefore stay ahead of the push_back.
          byName.emplace(name, c.stones.size());
          indices.push_back(c.stones.size());
          c.stones.push_back({picture, style, sizeOf(picture)});
        } else if (!sameStyle(c.stones[found->second].style, style)) {
          throw std::logic_error(name + " is described twice with different looks");
        } else {
          // A repeated picture adds an index and no stone, so the level still has one index per
          // kind and stoneOf can count positions directly.
          indices.push_back(found->second);
        }
      }
    }
    return c;
  }();
  return kBuilt;
}

}  // namespace

// Both numbers count from 1. Out-of-range values throw std::out_of_range: level 0 becomes -1,
// which turns into a huge index that `at` rejects. The outer lookup needs no such check, since the
// build stores indices of existing stones.
const StoneEntry& stoneOf(int level, int kind) {
  const Catalog& c = catalog();
  return c.stones[c.levelKinds.at(static_cast<std::size_t>(level - 1)).at(static_cast<std::size_t>(kind - 1))];
}

// Gives each distinct picture once, however many levels use it, so a caller that walks the list
// handles no picture twice. The reference stays valid until the program ends.
const std::vector<StoneEntry>& allStones() { return catalog().stones; }

// Takes cut and size from the same entry, so the reductions made by sizeOf carry through to the
// picture's dimensions.
GemPictureSize pictureSize(const StoneEntry& stone) { return gemPictureSize(stone.style.cut, stone.size); }

}  // namespace assetgen
