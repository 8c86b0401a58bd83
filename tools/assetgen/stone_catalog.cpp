#include "stone_catalog.hpp"

#include <array>
#include <map>
#include <stdexcept>

namespace assetgen {
namespace {

struct Tone {
  Rgb colour;
  Material material = Material::Clear;
};

constexpr Tone Ruby{hexColour(0xD0103A)}, Garnet{hexColour(0x8E1B3E)}, Pink{hexColour(0xF06FA5)},
    RoseQuartz{hexColour(0xF2A0B6)}, Coral{hexColour(0xFF7A45)}, Topaz{hexColour(0xF08A12)},
    Citrine{hexColour(0xF5CF2A)}, Peridot{hexColour(0x9BCB2E)}, EmeraldGreen{hexColour(0x12A055)},
    Jade{hexColour(0x58C08E), Material::Opaque}, Aqua{hexColour(0x78D4EA)}, Teal{hexColour(0x129A98)},
    Sapphire{hexColour(0x2050D0)}, Tanzanite{hexColour(0x5B48C8)}, Amethyst{hexColour(0x9B4DD0)},
    Fuchsia{hexColour(0xD83AB0)}, Diamond{hexColour(0xD6E4F0)}, Smoky{hexColour(0x8B6446)},
    Onyx{hexColour(0x3C3C4C), Material::Opaque}, Turquoise{hexColour(0x2EC4BE), Material::Opaque},
    Lapis{hexColour(0x2B3FA0), Material::Opaque}, Opal{hexColour(0xE4ECF2), Material::Opaque},
    Malachite{hexColour(0x1E8A5A), Material::Opaque}, CoralStone{hexColour(0xF06A50), Material::Opaque},
    Gold{hexColour(0xE0B54A), Material::Metal}, Silver{hexColour(0xC4CAD4), Material::Metal},
    PearlWhite{hexColour(0xF2ECE0), Material::Nacre}, PearlPink{hexColour(0xF4D2CC), Material::Nacre},
    PearlBlack{hexColour(0x5A6070), Material::Nacre}, PearlGold{hexColour(0xEBD29A), Material::Nacre};

struct Kind {
  Cut cut;
  Tone tone;
};

using C = Cut;
using Row = std::vector<Kind>;

// Kind 1..K of each level, in the order of the stone-picture table.
const std::array<Row, stone_pictures::Level_Count>& levelRows() {
  static const std::array<Row, stone_pictures::Level_Count> rows = {{
      {{C::Round, Sapphire}, {C::FacetedBead, Gold}, {C::Pear, Ruby}, {C::Pearl, PearlWhite}, {C::Trillion, Diamond}},
      {{C::Pearl, PearlPink}, {C::Round, Ruby}, {C::Cushion, Pink}, {C::Marquise, Amethyst}, {C::Pear, Diamond}},
      {{C::Baguette, Teal}, {C::Marquise, Opal}, {C::Round, Citrine}, {C::Pear, EmeraldGreen}, {C::Hexagon, Gold}},
      {{C::Round, Diamond}, {C::Princess, Sapphire}, {C::Oval, Ruby}, {C::Hexagon, Gold}},
      {{C::Pear, Ruby}, {C::Marquise, Sapphire}, {C::Oval, Citrine}, {C::Heart, Pink}, {C::Trillion, Amethyst},
       {C::Cabochon, CoralStone}, {C::Baguette, Aqua}, {C::Emerald, EmeraldGreen}, {C::Round, Diamond}},
      {{C::Round, Ruby}, {C::Oval, Coral}, {C::Cushion, Citrine}, {C::Princess, Peridot}, {C::Emerald, EmeraldGreen},
       {C::Hexagon, Aqua}, {C::Marquise, Sapphire}, {C::Trillion, Tanzanite}, {C::Pear, Amethyst}},
      {{C::Round, Diamond}, {C::Pear, Aqua}, {C::Marquise, Sapphire}, {C::Oval, Tanzanite}, {C::FacetedBead, Gold},
       {C::DropPearl, PearlWhite}},
      {{C::Round, Garnet}, {C::Oval, Amethyst}, {C::Cushion, Aqua}, {C::Princess, Diamond}, {C::Emerald, EmeraldGreen},
       {C::Baguette, Opal}, {C::Pear, Ruby}, {C::Marquise, Peridot}, {C::Heart, Sapphire}, {C::Trillion, Pink},
       {C::Hexagon, Citrine}, {C::Star, Turquoise}},
      {{C::Cushion, Sapphire}, {C::Oval, Teal}, {C::Cabochon, Tanzanite}, {C::Pear, Aqua}, {C::Marquise, EmeraldGreen},
       {C::Star, Citrine}, {C::FacetedBead, Gold}},
      {{C::Round, Amethyst}, {C::Pear, Pink}, {C::Oval, Aqua}, {C::Cabochon, Citrine}, {C::Emerald, Topaz},
       {C::Pearl, PearlBlack}, {C::FacetedBead, Gold}, {C::Marquise, Sapphire}},
      {{C::Oval, Citrine}, {C::Cabochon, Opal}, {C::Marquise, Sapphire}, {C::Round, Diamond}, {C::FacetedBead, Gold},
       {C::Pear, Amethyst}},
      {{C::Pearl, PearlWhite}, {C::FacetedBead, PearlPink}, {C::Hexagon, Gold}, {C::Round, Diamond}},
      {{C::Baguette, Onyx}, {C::Princess, Aqua}, {C::Emerald, Jade}, {C::Round, Diamond}, {C::Cushion, Ruby},
       {C::Pear, Citrine}},
      {{C::Marquise, EmeraldGreen}, {C::Oval, Peridot}, {C::Pear, Jade}, {C::Round, Topaz}, {C::Princess, Teal},
       {C::FacetedBead, Gold}, {C::Baguette, Citrine}, {C::Cabochon, Garnet}, {C::Pearl, PearlWhite}},
      {{C::Princess, Diamond}, {C::Cushion, Ruby}, {C::Emerald, EmeraldGreen}, {C::Trillion, Citrine},
       {C::Pearl, PearlWhite}, {C::Marquise, Peridot}, {C::Round, Sapphire}, {C::Pear, Amethyst}},
      {{C::Pearl, PearlWhite}, {C::Round, Aqua}, {C::Cabochon, Lapis}, {C::Heart, Ruby}, {C::FacetedBead, Gold},
       {C::Pear, Amethyst}},
      {{C::Marquise, Aqua}, {C::Star, Diamond}, {C::Hexagon, Sapphire}, {C::FacetedBead, Silver}},
      {{C::Round, Ruby}, {C::Oval, Coral}, {C::Cushion, Citrine}, {C::Princess, Peridot}, {C::Emerald, EmeraldGreen},
       {C::Baguette, Teal}, {C::Pear, Aqua}, {C::Marquise, Sapphire}, {C::Heart, Tanzanite}, {C::Trillion, Amethyst},
       {C::Hexagon, Fuchsia}, {C::Star, Diamond}, {C::Cabochon, Turquoise}, {C::Pearl, PearlGold}},
      {{C::Marquise, Aqua}, {C::Pear, Sapphire}, {C::Baguette, EmeraldGreen}, {C::Cabochon, Ruby},
       {C::FacetedBead, Gold}, {C::Cushion, Peridot}, {C::DropPearl, PearlWhite}},
      {{C::Pear, Pink}, {C::Marquise, Amethyst}, {C::Round, Citrine}, {C::Oval, EmeraldGreen}, {C::Cabochon, Aqua},
       {C::FacetedBead, Gold}, {C::Hexagon, Diamond}},
      {{C::Baguette, Diamond}, {C::Marquise, Topaz}, {C::Trillion, Citrine}, {C::Cushion, Ruby}, {C::Round, Aqua},
       {C::Princess, Sapphire}, {C::Pear, Amethyst}},
      {{C::Trillion, Aqua}, {C::Pear, Diamond}, {C::Round, Sapphire}, {C::Oval, Amethyst}, {C::Star, Citrine},
       {C::Marquise, Pink}},
      {{C::Round, Diamond}, {C::Princess, Sapphire}, {C::Hexagon, Gold}},
      {{C::Round, Aqua}, {C::Oval, Amethyst}, {C::Princess, Sapphire}, {C::Pear, Diamond}, {C::FacetedBead, Gold}},
      {{C::Round, Sapphire}, {C::Cushion, Citrine}, {C::FacetedBead, Silver}, {C::Pear, Ruby}},
      {{C::Round, Ruby}, {C::Cushion, Coral}, {C::Oval, Citrine}, {C::Princess, Peridot}, {C::Pear, EmeraldGreen},
       {C::Marquise, Aqua}, {C::Hexagon, Sapphire}, {C::Trillion, Tanzanite}, {C::Heart, Amethyst},
       {C::Pearl, PearlWhite}},
      {{C::Pear, Pink}, {C::Round, Citrine}, {C::Oval, Fuchsia}, {C::Baguette, Smoky}, {C::Marquise, EmeraldGreen},
       {C::FacetedBead, Gold}},
      {{C::Baguette, Lapis}, {C::Cabochon, Turquoise}, {C::Round, CoralStone}, {C::Pear, Citrine},
       {C::Princess, EmeraldGreen}, {C::Oval, Amethyst}},
      {{C::Round, Aqua}, {C::Cushion, Teal}, {C::Pearl, PearlWhite}, {C::Pear, Coral}, {C::Star, Topaz},
       {C::Princess, Sapphire}},
      {{C::Baguette, Citrine}, {C::Round, Ruby}, {C::Princess, Sapphire}, {C::Hexagon, Smoky}, {C::Cushion, Diamond},
       {C::Pear, EmeraldGreen}},
      {{C::Round, Amethyst}, {C::Marquise, Sapphire}, {C::Cushion, Citrine}, {C::Star, Diamond}, {C::Cabochon, CoralStone},
       {C::FacetedBead, Silver}},
      {{C::Round, Diamond}, {C::Pearl, PearlWhite}, {C::Marquise, Garnet}, {C::Cabochon, CoralStone},
       {C::FacetedBead, Gold}},
      {{C::FacetedBead, Gold}, {C::Cushion, Ruby}, {C::Round, Sapphire}, {C::Pearl, PearlWhite}, {C::Hexagon, EmeraldGreen}},
      {{C::Marquise, Ruby}, {C::Pear, Topaz}, {C::Oval, Garnet}, {C::Star, Citrine}, {C::Round, Fuchsia},
       {C::FacetedBead, Gold}},
      // 35 to 40: one family of pearls and gems (A 55 and A 58 to A 67).
      {{C::Pearl, PearlWhite}, {C::Hexagon, Gold}, {C::Cushion, Diamond}},
      {{C::Oval, Sapphire}, {C::Emerald, EmeraldGreen}, {C::Pearl, PearlWhite}, {C::Round, Ruby}, {C::Pear, RoseQuartz}},
      {{C::Pearl, PearlWhite}, {C::Oval, Sapphire}, {C::Cushion, Amethyst}, {C::Emerald, EmeraldGreen},
       {C::FacetedBead, Gold}, {C::Round, Ruby}},
      {{C::Pearl, PearlWhite}, {C::FacetedBead, Gold}, {C::Round, Ruby}, {C::Oval, Sapphire}, {C::Emerald, EmeraldGreen},
       {C::Cushion, Amethyst}},
      {{C::Trillion, Citrine}, {C::Baguette, Sapphire}, {C::Cabochon, Ruby}, {C::Princess, Diamond},
       {C::Pearl, PearlWhite}},
      {{C::Oval, Sapphire}, {C::FacetedBead, Gold}, {C::Round, Ruby}, {C::Emerald, EmeraldGreen}, {C::Princess, Diamond},
       {C::Pearl, PearlWhite}},
      {{C::FacetedBead, Silver}, {C::Round, Diamond}, {C::Oval, Sapphire}},
      {{C::Cabochon, Tanzanite}, {C::Round, Teal}, {C::Marquise, EmeraldGreen}, {C::Baguette, Citrine},
       {C::FacetedBead, Gold}},
      {{C::Pear, Diamond}, {C::Oval, Aqua}, {C::FacetedBead, Silver}},
      {{C::Hexagon, EmeraldGreen}, {C::Cabochon, Ruby}, {C::Baguette, Citrine}},
      {{C::Marquise, EmeraldGreen}, {C::Round, Ruby}, {C::Baguette, Smoky}, {C::Oval, Topaz}, {C::Pearl, PearlWhite}},
      {{C::Pearl, PearlWhite}, {C::Marquise, Diamond}, {C::Round, Sapphire}, {C::FacetedBead, Gold}},
      {{C::Marquise, Citrine}, {C::Round, Smoky}, {C::Pear, EmeraldGreen}, {C::Baguette, Peridot}, {C::FacetedBead, Gold}},
      {{C::Trillion, Citrine}, {C::Cabochon, Sapphire}, {C::Baguette, Diamond}, {C::Emerald, Ruby},
       {C::Cushion, EmeraldGreen}, {C::FacetedBead, Gold}},
  }};
  return rows;
}

constexpr int Standard_Size = 180;

// Level 41 shows its halo and centre stones at 1 and 1.5 in the panel
// (the others at 0.5), so those two pictures are drawn smaller to match.
int sizeOf(stone_pictures::Picture picture) {
  if (picture.family == stone_pictures::Family::A && picture.number == 69) return Standard_Size / 2;
  if (picture.family == stone_pictures::Family::A && picture.number == 70) return Standard_Size / 3;
  return Standard_Size;
}

bool sameStyle(const GemStyle& a, const GemStyle& b) {
  return a.cut == b.cut && a.material == b.material && a.sparkle == b.sparkle && a.colour.r == b.colour.r &&
         a.colour.g == b.colour.g && a.colour.b == b.colour.b;
}

struct Catalog {
  std::vector<StoneEntry> stones;
  std::vector<std::vector<std::size_t>> levelKinds;  // index into stones
};

const Catalog& catalog() {
  static const Catalog built = [] {
    Catalog c;
    std::map<std::string, std::size_t> byName;
    for (int level = 1; level <= stone_pictures::Level_Count; ++level) {
      const auto& row = stone_pictures::levelStones(level);
      const Row& kinds = levelRows()[static_cast<std::size_t>(level - 1)];
      if (static_cast<int>(kinds.size()) != row.count) {
        throw std::logic_error("stone catalogue row " + std::to_string(level) + " has the wrong length");
      }
      auto& indices = c.levelKinds.emplace_back();
      for (int k = 0; k < row.count; ++k) {
        const auto picture = row.kinds[static_cast<std::size_t>(k)];
        const Kind& kind = kinds[static_cast<std::size_t>(k)];
        const GemStyle style{kind.cut, kind.tone.colour, kind.tone.material,
                             picture.family == stone_pictures::Family::C};
        const std::string name = stone_pictures::pictureName(picture);
        const auto found = byName.find(name);
        if (found == byName.end()) {
          byName.emplace(name, c.stones.size());
          indices.push_back(c.stones.size());
          c.stones.push_back({picture, style, sizeOf(picture)});
        } else if (!sameStyle(c.stones[found->second].style, style)) {
          throw std::logic_error(name + " is described twice with different looks");
        } else {
          indices.push_back(found->second);
        }
      }
    }
    return c;
  }();
  return built;
}

}  // namespace

const StoneEntry& stoneOf(int level, int kind) {
  const Catalog& c = catalog();
  return c.stones[c.levelKinds.at(static_cast<std::size_t>(level - 1)).at(static_cast<std::size_t>(kind - 1))];
}

const std::vector<StoneEntry>& allStones() { return catalog().stones; }

GemPictureSize pictureSize(const StoneEntry& stone) { return gemPictureSize(stone.style.cut, stone.size); }

}  // namespace assetgen
