// Designs 37 to 48: the pearl series (cascade, heart, crown collar,
// garland), the solitaire, the peacock fan, the waterfall, the serpent, the
// tree of life, the swans, the sunflowers and the royal jubilee.
#include <cmath>

#include "angles.hpp"
#include "designs.hpp"
#include "motifs.hpp"

namespace assetgen {
namespace {

using O = Orient;

// 37: five graduated rows of pearls, each row with its own gems.
void pearlCascade(Design& d) {
  const int gems[] = {6, 2, 3, 4, 6};
  for (int row = 0; row < 5; ++row) {
    // Each row lowers the first value by 44 and raises the second by 11: row 0 passes 118 and 190,
    // row 4 passes -58 and 234.
    const auto half = necklaceHalf(118 - 44.0 * row, 190 + 11.0 * row);
    d.wire(half, 1.2);
    if (row == 4) neckChain(d, half, 4);
    if (row > 0) {
      for (const double s : {0.0, 110.0}) d.put(gems[row], half.at(s), 16, facing(half.directionAt(s)));
    }
    // The accents use multiples of 13, the step of the pearls on the next line: 78 and 39. Change
    // the 13 in both calls together or the two series drift apart.
    strand(d, half, {5, 7}, 13 * 6, 13 * 3);
    strand(d, half, {1, 11}, 13, 13);
  }
}

// 38: a heart of pearls rimmed with gold beads and filled with rubies, on a
// sapphire chain with an emerald bow and an amethyst drop.
void pearlHeart(Design& d) {
  const auto half = beadedNecklace(d, {80, 222}, 4.5, {4, 11, O::Along}, 14, 60);
  const Point heart{0, -100};
  const double w = 200;
  d.put(6, {0, -262}, 18, 0);
  d.wire(heartHalf(heart, w * 1.14), 2.4);
  strand(d, heartHalf(heart, w * 1.14), {2, 8}, 11);
  strand(d, heartHalf(heart, w), {1, 12}, 14);
  fill(d, regionFromHalf(heartHalf(heart, w * 0.84)), {3, 10}, 12.5);
  for (const double angle : {62.0, 118.0}) d.put(5, polar({0, -38}, 15, angle), 16, angle);
  d.put(5, {0, -38}, 10, 0);
  d.wire(line({0, 80}, {0, -28}), 2.2, true);
}

// 39: a crown collar whose gold lines stay after the design is finished.
void pearlCrownCollar(Design& d) {
  const auto half = beadedNecklace(d, {140, 214}, 4.5, {5, 10}, 12.5, 0);
  const auto lower = necklaceHalf(96, 200, 300);
  d.wire(lower, 1.3);
  strand(d, lower, {5, 9}, 11.5, 23);
  // The crown hangs on this one height: both rails, the stones between and below them, the arches,
  // the lower end of the stem and the rings in the callback are offsets from it. The two collar
  // rows above do not move with it.
  const double band = -170;
  d.wire(line({0, band + 14}, {126, band + 14}), 4.0);
  d.wire(line({0, band - 14}, {126, band - 14}), 4.0);
  for (double x = 0; x <= 118; x += 15) d.put(2, {x, band}, 20, 0);
  for (const double x : {30.0, 90.0}) d.put(3, {x, band - 30}, 16, 0);
  d.put(3, {0, band - 30}, 18, 0);
  // Tips stand 54 apart and feet 27 to either side of a tip, so neighbouring arches share a foot
  // at 27 and at 81. The callback below repeats those two x values and has to change with them.
  const double tips[] = {0, 54, 108};
  const double heights[] = {150, 118, 92};
  for (int i = 0; i < 3; ++i) {
    const Point tip{tips[i], band + heights[i]};
    const Point leftFoot{tips[i] - 27, band + 16}, rightFoot{tips[i] + 27, band + 16};
    // The first half of t climbs from the left foot to the tip, the second descends to the right
    // foot. The sine term vanishes at the ends of a leg, so the legs meet at the tip, and lifts
    // its middle by 10. For the middle arch t = 0.25 gives u = 0.5, which is (-13.5, -87) raised
    // to -77.
    const auto rise = sampleCurve([=](double t) {
      const Point from = t < 0.5 ? leftFoot : tip, to = t < 0.5 ? tip : rightFoot;
      const double u = t < 0.5 ? t * 2 : t * 2 - 1;
      return Point{from.x + (to.x - from.x) * u, from.y + (to.y - from.y) * u + 10 * std::sin(kPi * u)};
    });
    d.wire(rise, 3.4, i == 0);
    d.put(1, {tip.x, tip.y + 4}, 18, 0);
    d.put(5, {tip.x, tip.y + 20}, 10, 0);
    // The height cancels out of the lower end: tip.y - 22 - (heights[i] - 56) is band + 34 for all
    // three tips, so the rows stop level above the band.
    strand(d, sampleCurve([=](double t) { return Point{tip.x + 2 + 20 * t, tip.y - 22 - (heights[i] - 56) * t}; }),
           {4, 9}, 12, 0);
  }
  d.wire(line({0, 140}, {0, band + 176}), 2.4, true);
  // The callback captures band by value, so it keeps its own copy and needs none of this
  // function's locals when it runs.
  d.metal([band](cairo_t* cr, const MetalTone& tone) {
    for (const double x : {27.0, 81.0}) {
      // Without a fresh path, cairo_arc would add a line from the current point to the start of
      // the new circle.
      cairo_new_path(cr);
      cairo_arc(cr, x, band + 26, 7, 0, 2 * kPi);
      strokeMetal(cr, tone, 3.0);
    }
  });
}

// 40: a garland of pearls with sapphire loops, ruby flowers and emerald leaves.
void pearlGarland(Design& d) {
  const auto half = chainedNecklace(d, {40, 226}, 4.5);
  const double stations[] = {0, 70, 140, 210, 280};
  for (int i = 0; i < 5; ++i) {
    const Point c = half.at(stations[i]);
    rosette(d, c, 6, {3, 9}, 11, {5, 9});
    d.put(4, {c.x + 22, c.y - 4}, 13, 60);
    // A station on the axis gets just the right-hand leaf. The 0.01 margin keeps a tiny rounding
    // error in x from counting as off the axis.
    if (c.x > 0.01) d.put(4, {c.x - 22, c.y - 4}, 13, -60, false);
    if (i + 1 < 5) {
      const Point next = half.at(stations[i + 1]);
      const auto loop = swag({c.x + 12, c.y - 16}, {next.x - 12, next.y - 16}, 34);
      d.wire(loop, 1.2);
      strandOffAxis(d, loop, {1, 10, O::Along}, 12.5, 8);
    }
  }
  const auto low = necklaceHalf(-60, 220, 300);
  d.wire(low, 1.2);
  strand(d, low, {6, 11}, 13.5);
  strand(d, half, {2, 7}, 12, 6);
  strand(d, half, {6, 10}, 12, 12);
}

// 41: a solitaire sapphire in three halos of diamonds on a fine silver chain.
void solitaireHalo(Design& d) {
  const auto half = chainedNecklace(d, {90, 226}, 3.5);
  const Point c{0, -80};
  d.put(3, c, 52, 0);
  // The count grows with the scale, 24 stones at 1.3 and 30 at 1.62. Both come to about 18.5
  // stones per unit of scale, which keeps the gaps alike.
  halo(d, Cut::Oval, 52, c, 1.3, 24, {2, 9});
  halo(d, Cut::Oval, 52, c, 1.62, 30, {2, 9});
  d.wire(line({0, 90}, {0, 8}), 2.0, true);
  for (int k = 0; k < 4; ++k) d.put(2, {0, 74.0 - 17 * k}, 11 - k, 0);
  strand(d, half, {1, 6.5, O::Along}, 8, 8);
  const auto second = necklaceHalf(40, 214, 312);
  d.chain(second, 3.5);
  strand(d, second, {1, 6.5, O::Along}, 8, 48);
}

// 42: a fan of seven peacock feathers: quills, barbs, ringed eyes.
void peacockFan(Design& d) {
  const auto half = beadedNecklace(d, {40, 226}, 4.5, {5, 9}, 11.5, 80);
  const Point pivot{0, -262};
  // Four angles give seven feathers: the one at 0 stands on the axis and the other three also
  // appear mirrored. The values are literals, so the exact comparisons with 0.0 below are
  // reliable.
  for (const double angle : {0.0, 20.0, 40.0, 60.0}) {
    for (int k = 0; k < 6; ++k) d.put(4, polar(pivot, 24 + 19 * k, angle), 16, angle);
    for (int k = 0; k < 5; ++k) {
      const Point q = polar(pivot, 40 + 20 * k, angle);
      d.put(3, polar(q, 11, angle + 62), 11, angle + 62, angle == 0.0);
      d.put(3, polar(q, 11, angle - 62), 11, angle - 62, angle == 0.0);
    }
    const Point eye = polar(pivot, 162, angle);
    d.put(1, eye, 18, angle, angle == 0.0);
    if (angle == 0.0) {
      ring(d, eye, 17, 10, {2, 8});
    } else {
      ring(d, eye, 17, 10, {2, 8}, angle);
    }
  }
  d.wire(line({0, 40}, {0, -80}), 2.2, true);
}

// 43: a waterfall of diamond drops on strands of silver beads.
void diamondWaterfall(Design& d) {
  const auto half = chainedNecklace(d, {100, 222}, 4);
  for (int i = 0; i <= 12; ++i) {
    const double s = 17.0 * i;
    const Point top = half.at(s);
    const bool longDrop = i % 2 == 0;
    // Even drops start from 150 and odd ones from 110, and both lose 7 per step outwards: 150,
    // 103, 136, 89 and so on to 66 at i = 12.
    const double length = (longDrop ? 150 : 110) - 7.0 * i;
    d.wire(line(top, {top.x, top.y - length}), 1.0, i == 0);
    for (double y = top.y - 12; y > top.y - length + 4; y -= 11) d.put(3, {top.x, y}, 6, 0);
    d.put(longDrop ? 1 : 2, {top.x, top.y - length - 8}, longDrop ? 20 : 14, 180);
  }
  // The value 213 is 9 past the last drop at 17 * 12 = 204, so a new drop count or spacing has to
  // be repeated here.
  strand(d, half, {3, 6, O::Along}, 8.5, 17 * 12 + 9);
}

// 44: two golden serpents of emerald scales meeting in front.
void goldSerpent(Design& d) {
  const Point neck{0, 330};
  const auto inOuter = [&](Point p, double a, double b) {
    const double u = p.x / a, v = (p.y - neck.y) / b;
    return u * u + v * v < 1.0;
  };
  // The body is the band inside the 236 x 300 ellipse and outside the 196 x 248 one. At neck
  // height x = 216 passes, as 216 / 236 is below 1 and 216 / 196 above it. The test x > 40 leaves
  // the front free for the head.
  fillWhere(d, [&](Point p) { return inOuter(p, 236, 300) && !inOuter(p, 196, 248) && p.x > 40; }, 20, 330, 236,
            {1, 12, O::Upright}, 13.5);
  const auto belly = ellipseArc(neck, 190, 242, 12, 88);
  strandOffAxis(d, belly, {3, 12, O::Along}, 14);
  // Both lines run 4 units clear of the scales, one outside the outer ellipse and one inside the
  // inner.
  d.wire(ellipseArc(neck, 240, 304, 8, 90), 2.4);
  d.wire(ellipseArc(neck, 192, 244, 8, 90), 2.4);
  const Point head{40, 12};
  d.put(2, {28, 20}, 9, 0);
  fillWhere(d, [&](Point p) { return std::hypot((p.x - head.x) / 1.3, p.y - head.y) < 20 && p.x > 18; }, -10, 34, 70,
            {1, 10}, 11.5);
}

// 45: a tree of life in a double ring of pearls.
void treeOfLife(Design& d) {
  const auto half = beadedNecklace(d, {80, 224}, 4.5, {5, 9}, 12, 60);
  const Point c{0, -100};
  d.wire(ellipseArc(c, 132, 132, 0, 360), 2.6, true);
  ring(d, c, 124, 62, {5, 10});
  d.put(2, {0, -48}, 12, 0);
  // The foliage is an ellipse reaching 75 sideways and 60 up and down from y = -55. That height is
  // a plain number and does not follow c, so moving the tree means changing it too.
  fillWhere(d, [&](Point p) { return std::hypot((p.x - c.x) / 1.25, p.y + 55) < 60; }, -120, 10, 100,
            {1, 13, O::Upright}, 14.5, 30);
  for (const Point& p : {Point{40, -30}, Point{70, -70}, Point{20, -90}, Point{0, -12}}) d.put(2, p, 11, 0);
  for (int k = 0; k < 5; ++k) d.put(3, {0, -122.0 - 18 * k}, 16, 0);
  for (int k = 0; k < 4; ++k) d.put(4, polar({0, -208}, 16 + 14 * k, 120 + 12.0 * k), 12, 120 + 12.0 * k);
  d.wire(line({0, 80}, {0, 32}), 2.2, true);
}

// 46: two swans facing each other, their necks forming a heart, over water.
void swanPair(Design& d) {
  const auto half = beadedNecklace(d, {90, 224}, 4.5, {4, 9}, 12, 50);
  const auto necks = heartHalf({0, -96}, 150);
  const double from = necks.length() * 0.3, to = necks.length() - 10;
  d.put(1, necks.at(to), 13, 0);
  for (double s = to - 13; s > from; s -= 12) d.put(1, necks.at(s), 10, 0);
  const Point body{92, -190};
  const auto inBody = [&](Point p) { return std::pow((p.x - body.x) / 62, 2) + std::pow((p.y - body.y) / 24, 2) < 1; };
  fillWhere(d, inBody, -214, -166, 154, {1, 11}, 12.5);
  // The wing ellipse reaches down to -172, and the cut at -160 keeps its feathers above the body,
  // whose top is at -166.
  const auto inWing = [&](Point p) {
    return std::pow((p.x - 112) / 46, 2) + std::pow((p.y + 150) / 22, 2) < 1 && p.y > -160 && !inBody(p);
  };
  fillWhere(d, inWing, -160, -128, 158, {2, 13, O::Upright}, 12.5, -60);
  d.wire(necks, 1.6);
  for (int row = 0; row < 3; ++row) {
    const auto water = sampleCurve([row](double t) {
      return Point{190 * t, -228 - 15.0 * row + 5 * std::cos(t * 12 + row)};
    });
    strand(d, water, {3, 9}, 12, row % 2 ? 6 : 0);
  }
}

// 47: a field of sunflowers on peridot stems with emerald leaves.
void sunflowerField(Design& d) {
  const auto half = beadedNecklace(d, {80, 226}, 4.5, {5, 9}, 12, 30);
  const auto sunflower = [&](Point c, double r) {
    fillWhere(d, [&](Point p) { return std::hypot(p.x - c.x, p.y - c.y) < r; }, c.y - r, c.y + r, c.x + r, {2, 7}, 8);
    // The count follows the circumference at about 8.4 per petal; the integer division by 2 and
    // the doubling round it down to an even number. A radius of 14 gives 17.2, then 17, then 16.
    ring(d, c, r + 9, static_cast<int>(2 * kPi * (r + 9) / 8.4) / 2 * 2, {1, 15, O::Outward});
  };
  const Point flowers[] = {{0, -66}, {122, -104}, {64, 8}};
  const double radii[] = {26, 18, 14};
  for (int i = 0; i < 3; ++i) {
    const Point c = flowers[i];
    sunflower(c, radii[i]);
    // Stems start 24 below the edge of the disc, at -116, -146 and -30, and all stop before -252,
    // so flowers of different heights share one ground line.
    const double top = c.y - radii[i] - 24;
    for (double y = top; y > -252; y -= 16) d.put(4, {c.x, y}, 15, 0);
    d.put(3, {c.x + 18, top - 36}, 20, 225);
    d.put(3, {c.x - 18, top - 56}, 20, 135);
  }
}

// 48: the royal jubilee: crown, orb and sceptres on a grand triple chain
// hung with ruby banners.
void royalJubilee(Design& d) {
  const auto top = necklaceHalf(120, 212);
  const auto middle = necklaceHalf(70, 226);
  const auto low = necklaceHalf(10, 238);
  neckChain(d, low, 4.5);
  for (const auto* strandCurve : {&top, &middle}) d.wire(*strandCurve, 1.3);
  strand(d, top, {6, 8}, 11, 0);
  strand(d, middle, {6, 8}, 11, 5.5);
  const double stations[] = {60, 130, 200, 270};
  for (int i = 0; i < 4; ++i) {
    const Point at = low.at(stations[i]);
    d.put(5, at, 15, 0);
    for (int k = 1; k <= 3; ++k) d.put(4, {at.x, at.y - 4 - 15.0 * k}, 13, 0);
  }
  strand(d, low, {6, 9}, 12, 0);
  const Point orb{0, -130};
  d.put(2, orb, 46, 0);
  ring(d, orb, 32, 14, {5, 10});
  d.wire(line({0, -98}, {0, -74}), 2.4, true);
  // The crown: five points on arches over a band.
  const double base = -70;
  d.wire(line({0, base}, {60, base}), 3.4);
  const double heights[] = {52, 38, 26};
  // Tips are 26 apart with feet 13 to either side, so the arches meet at 13 and 39. The stones set
  // over the band afterwards use the same spacing and stand above those feet.
  for (int k = 0; k < 3; ++k) {
    const Point tip{26.0 * k, base + heights[k]};
    d.wire(swag({tip.x - 13, base}, tip, -6), 2.6, k == 0);
    d.wire(swag(tip, {tip.x + 13, base}, -6), 2.6, k == 0);
    d.put(1, tip, 16, 0);
  }
  for (int k = 0; k < 3; ++k) d.put(5, {13.0 + 26 * k, base + 12}, 10, 0);
  // Two sceptres crossed behind the orb, each topped with a gem.
  const Point from{44, -106}, to{150, -232};
  d.wire(line(from, to), 2.2);
  for (int k = 0; k < 8; ++k) {
    // The half step centres the stones in eight equal parts, from t = 0.0625 to 0.9375, so none
    // lands on an end. The fixed 140 degrees is the heading of the shaft, 106 right and 126 down,
    // and must change with its end points.
    const double t = (k + 0.5) / 8;
    d.put(3, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, 14, 140);
  }
  d.put(5, {from.x - 8, from.y + 10}, 14, 0);
  d.wire(line({0, 10}, {0, -40}), 2.4, true);
}

}  // namespace

// Entries carry no number of their own, so their order is what matches them to the designs: 37
// comes first and 48 last.
const RecipeGroup kRecipes37To48 = {{
    {&kYellowGold, pearlCascade},
    {&kRoseGold, pearlHeart},
    {&kYellowGold, pearlCrownCollar},
    {&kYellowGold, pearlGarland},
    {&kWhiteGold, solitaireHalo},
    {&kYellowGold, peacockFan},
    {&kWhiteGold, diamondWaterfall},
    {&kYellowGold, goldSerpent},
    {&kYellowGold, treeOfLife},
    {&kWhiteGold, swanPair},
    {&kYellowGold, sunflowerField},
    {&kYellowGold, royalJubilee},
}};

}  // namespace assetgen
