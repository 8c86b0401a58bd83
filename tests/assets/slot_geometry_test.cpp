// Where the slots lie: inside the page, inside the band of the screen that
// the stone panel and the top buttons leave free at zoom 1, apart from each
// other (measured with the stone pictures' real sizes), mirrored about the
// vertical axis, and level 41's small panel pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "necklace/stone_pictures.hpp"
#include "tests/assets/resource_files.hpp"

namespace gem::assets {
namespace {

// The page, border and overlays are drawn at this scale with their centre at
// (0, 50) of the pan-and-zoom layer, whose origin is the screen centre
// (320, 568) at zoom 1.
constexpr double kCanvasScale = 0.31, kCanvasCentreY = 50.0;
// At zoom 1 the raised stone panel reaches up to about y = 250 on screen and
// the row of buttons at y = 970 down to about y = 920; stones stay between.
constexpr double kBandBottom = 285.0 - 568.0, kBandTop = 903.0 - 568.0;
constexpr double kBandSide = 290.0;

// A stone as an ellipse inscribed in its picture, scaled and turned.
struct Ellipse {
  double x, y, a, b, radians;

  // Value below 1 inside.
  double level(double px, double py) const {
    const double dx = px - x, dy = py - y;
    const double u = dx * std::cos(radians) - dy * std::sin(radians);
    const double v = dx * std::sin(radians) + dy * std::cos(radians);
    return (u / a) * (u / a) + (v / b) * (v / b);
  }
  double reach() const { return std::max(a, b); }
};

struct PictureSizes {
  std::map<std::string, std::pair<int, int>> known;
  std::pair<int, int> of(const std::string& name) {
    auto it = known.find(name);
    if (it == known.end()) {
      const Picture p = readPng(resource(name));
      it = known.emplace(name, std::pair{p.width, p.height}).first;
    }
    return it->second;
  }
};

PictureSizes& pictureSizes() {
  static PictureSizes sizes;
  return sizes;
}

Ellipse ellipseOf(int level, const LevelSlot& slot, double shrink) {
  const auto& row = stone_pictures::levelStones(level);
  const auto [w, h] = pictureSizes().of(stone_pictures::pictureName(row.kinds[static_cast<std::size_t>(slot.kind - 1)]));
  return {slot.x, slot.y, w * slot.scale / 2 * shrink, h * slot.scale / 2 * shrink, slot.rotation * std::numbers::pi / 180};
}

// Whether any of 48 points round p lies inside q, or the reverse.
bool overlap(const Ellipse& p, const Ellipse& q) {
  if (std::hypot(p.x - q.x, p.y - q.y) > p.reach() + q.reach()) return false;
  for (const auto& [outer, inner] : {std::pair{p, q}, std::pair{q, p}}) {
    for (int i = 0; i < 48; ++i) {
      const double t = 2 * std::numbers::pi * i / 48;
      const double u = outer.a * std::cos(t), v = outer.b * std::sin(t);
      const double px = outer.x + u * std::cos(outer.radians) + v * std::sin(outer.radians);
      const double py = outer.y - u * std::sin(outer.radians) + v * std::cos(outer.radians);
      if (inner.level(px, py) < 1.0) return true;
    }
  }
  return false;
}

TEST(SlotGeometry, EveryStoneLiesInsideTheBandAndThePage) {
  const Picture page = readPng(resource("DM_Page.png"));
  const auto opaqueAt = [&](double x, double y) {
    const int px = static_cast<int>(page.width / 2.0 + x / kCanvasScale);
    const int py = static_cast<int>(page.height / 2.0 - (y - kCanvasCentreY) / kCanvasScale);
    return px >= 0 && py >= 0 && px < page.width && py < page.height && page.alphaAt(px, py) == 255;
  };
  for (int level = 1; level <= stone_pictures::kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    for (const LevelSlot& slot : readLevel(level).slots) {
      const Ellipse e = ellipseOf(level, slot, 1.0);
      EXPECT_GE(slot.y - e.reach(), kBandBottom) << slot.x << ", " << slot.y;
      EXPECT_LE(slot.y + e.reach(), kBandTop) << slot.x << ", " << slot.y;
      EXPECT_LE(std::abs(slot.x) + e.reach(), kBandSide) << slot.x << ", " << slot.y;
      for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {e.reach(), 0.0}, {-e.reach(), 0.0}, {0.0, e.reach()}, {0.0, -e.reach()}}) {
        EXPECT_TRUE(opaqueAt(slot.x + dx, slot.y + dy)) << "off the page at " << slot.x << ", " << slot.y;
      }
    }
  }
}

TEST(SlotGeometry, StonesDoNotOverlap) {
  // The pictures carry a margin for glow and shadow; 20 % of the picture's
  // size is allowed to touch.
  constexpr double Tolerance = 0.8;
  for (int level = 1; level <= stone_pictures::kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const auto slots = readLevel(level).slots;
    std::vector<Ellipse> ellipses;
    for (const LevelSlot& slot : slots) ellipses.push_back(ellipseOf(level, slot, Tolerance));
    for (std::size_t i = 0; i < ellipses.size(); ++i) {
      for (std::size_t j = i + 1; j < ellipses.size(); ++j) {
        EXPECT_FALSE(overlap(ellipses[i], ellipses[j])) << "slots " << i + 1 << " and " << j + 1;
      }
    }
  }
}

TEST(SlotGeometry, DesignsAreMirroredAboutTheVerticalAxis) {
  // Level 27 is an asymmetric branch; level 8 has twelve different signs on
  // a symmetric ring, so only its positions are mirrored. Turns are compared
  // modulo half a turn: a stone on the axis lies across it or along it.
  for (int level = 1; level <= stone_pictures::kLevelCount; ++level) {
    if (level == 27) continue;
    SCOPED_TRACE("level " + std::to_string(level));
    const auto slots = readLevel(level).slots;
    for (const LevelSlot& slot : slots) {
      const bool mirrored = std::any_of(slots.begin(), slots.end(), [&](const LevelSlot& other) {
        return std::abs(other.x + slot.x) < 0.01 && std::abs(other.y - slot.y) < 0.01 &&
               (level == 8 || (other.kind == slot.kind && std::abs(std::remainder(other.rotation + slot.rotation, 180.0)) < 0.01));
      });
      EXPECT_TRUE(mirrored) << "slot at " << slot.x << ", " << slot.y;
    }
  }
}

TEST(StonePictures, Level41PanelIconsMatchTheirLargerScales) {
  // The panel shows icons at 0.5, except level 41's kinds 2 and 3 at 1 and 1.5.
  const auto& row = stone_pictures::levelStones(41);
  const auto size = [&](int kind) {
    const auto [w, h] = pictureSizes().of(stone_pictures::pictureName(row.kinds[static_cast<std::size_t>(kind - 1)]));
    return std::max(w, h);
  };
  const double standard = size(1) * 0.5;
  EXPECT_NEAR(size(2) * 1.0, standard, standard * 0.25);
  EXPECT_NEAR(size(3) * 1.5, standard, standard * 0.25);
}

}  // namespace
}  // namespace gem::assets
