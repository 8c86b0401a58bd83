// Designs 1 to 12: pendants, flowers, collars, fringes, the zodiac
// medallion, the peacock, the butterfly, the moon and the pearl rope.
#include <cmath>

#include "designs.hpp"
#include "motifs.hpp"

namespace assetgen {
namespace {

using O = Orient;

// 1: a pear pendant with a pearl halo on a strand of beads and gold spacers.
void simplePendant(Design& d) {
  const auto half = chainedNecklace(d, {60, 228}, 5);
  const Point pendant{0, -60};
  d.wire(line({0, 60}, {0, 0}), 2.4, true);
  d.put(5, {0, 30}, 20, 180);
  d.put(3, pendant, 62, 0);
  halo(d, Cut::Pear, 62, pendant, 1.32, 18, {4, 10});
  strand(d, half, {1, 15, O::Along}, 46, 46);
  strand(d, half, {2, 10, O::Along}, 46, 69);
}

// 2: a heart of rubies filled with pink stones, hung from a bow, a drop below.
void heartPendant(Design& d) {
  const auto half = chainedNecklace(d, {110, 222}, 5);
  const Point heart{0, -105};
  const double width = 160;
  d.wire(line({0, 110}, {0, -60}), 2.4, true);
  d.wire(heartHalf(heart, width * 1.1), 3.2);
  strand(d, heartHalf(heart, width), {2, 12, O::Along}, 15.5);
  fill(d, regionFromHalf(heartHalf(heart, width * 0.78)), {3, 13}, 16.5);
  for (const double angle : {58.0, 118.0}) {
    d.put(4, polar({0, -18}, 17, angle), 22, angle);
  }
  d.put(4, {0, -18}, 10, 0);
  d.put(5, {0, -238}, 34, 0);
  strand(d, half, {1, 14}, 30, 70);
}

// 3: a choker of baguettes with five daisies and their leaves.
void daisyChoker(Design& d) {
  const auto half = chainedNecklace(d, {170, 196}, 4.5);
  const auto daisy = [&](Point c, double scale) {
    rosette(d, c, 8, {2, 16 * scale, O::Outward}, 17 * scale, {3, 12 * scale});
    d.put(4, {c.x + 27 * scale, c.y - 16 * scale}, 16 * scale, 120);
    if (c.x > 0.01) d.put(4, {c.x - 27 * scale, c.y - 16 * scale}, 16 * scale, -120, false);
  };
  daisy({0, 136}, 1.4);
  for (const double s : {70.0, 140.0, 210.0}) {
    const Point on = half.at(s);
    daisy({on.x, on.y - 26}, 1.15 - s / 700);
  }
  d.put(5, half.at(half.length() - 12), 16, 0);
  strand(d, half, {1, 15, O::Along}, 17, 0, 20);
}

// 4: a line of diamonds with a sapphire every fifth stone and a ruby centre.
void tennisNecklace(Design& d) {
  const auto half = chainedNecklace(d, {70, 214}, 4);
  d.put(3, {0, 34}, 38, 0);
  d.put(4, half.at(half.length() - 12), 16, 0);
  strand(d, half, {2, 13, O::Along}, 14.5 * 5, 14.5 * 5);
  strand(d, half, {1, 12.5, O::Along}, 14.5, 14.5);
}

// 5: a garland of seven flowers, each in its own colour, with leaves.
void gardenOfFlowers(Design& d) {
  const auto half = chainedNecklace(d, {70, 226}, 5);
  d.wire(line({0, 70}, {0, -200}), 2.4, true);
  const auto flower = [&](Point c, int petalKind, double size, O orient, int petals) {
    rosette(d, c, petals, {petalKind, size, orient}, size * 0.95, {9, size * 0.8});
  };
  flower({0, 40}, 5, 16, O::Outward, 6);
  flower({0, -52}, 1, 24, O::Inward, 6);
  flower({0, -150}, 6, 17, O::Outward, 6);
  flower({0, -228}, 7, 15, O::Outward, 6);
  for (const double y : {-10.0, -104.0, -196.0}) {
    d.put(8, {30, y}, 18, 60);
  }
  const int sideKinds[] = {2, 3, 4};
  for (int i = 0; i < 3; ++i) {
    const Point on = half.at(120 + 85 * i);
    flower(on, sideKinds[i], 16 - i, sideKinds[i] == 4 ? O::Inward : O::Outward, 6);
  }
}

// 6: a collar of nine concentric arcs in the colours of the rainbow.
void rainbowCollar(Design& d) {
  const Point neck{0, 340};
  for (int k = 0; k < 9; ++k) {
    const double radius = 300 - 16.5 * k;
    const auto arc = ellipseArc(neck, radius * 1.02, radius, 0, 40);
    d.wire(arc, 2.0);
    strand(d, arc, {k + 1, 13, O::Along}, 15 + k * 0.6, k % 2 ? 7.5 : 0);
  }
  d.chain(ellipseArc(neck, 306, 300, 40, 62), 5);
}

// 7: a fringe of drops in three lengths with gold caps and a pearl centre drop.
void teardropFringe(Design& d) {
  const auto half = chainedNecklace(d, {120, 220}, 5);
  d.wire(line({0, 120}, {0, -30}), 2.2, true);
  d.put(5, {0, 108}, 9, 0);
  d.put(1, {0, 84}, 10, 0);
  d.put(1, {0, 62}, 10, 0);
  d.put(6, {0, -8}, 46, 180);
  const int kinds[] = {4, 4, 3, 3, 2, 2};
  for (int i = 1; i <= 6; ++i) {
    const Point top = half.at(24.0 * i);
    const double length = 150 - 19 * i;
    const Point end{top.x, top.y - length};
    d.wire(line(top, end), 1.8);
    d.put(5, {top.x, top.y - 12}, 8, 0);
    d.put(1, {top.x, top.y - length * 0.5}, 9, 0);
    d.put(kinds[i - 1], {end.x, end.y - 8}, 24 - i, 180);
  }
  strand(d, half, {1, 10.5, O::Along}, 12, 12 * 13);
}

// 8: twelve sign stones, each in a ring of its own kind, round a medallion.
void zodiacMedallion(Design& d) {
  const auto half = chainedNecklace(d, {90, 224}, 5);
  const Point centre{0, -70};
  d.metal([centre](cairo_t* cr, const MetalTone& tone) {
    drawRing(cr, centre, 128, tone, 7);
    drawRing(cr, centre, 64, tone, 4);
    drawRing(cr, centre, 30, tone, 5);
    drawRing(cr, {0, 66}, 10, tone, 3.5);
  }, true);
  for (int sign = 0; sign < 12; ++sign) {
    const double angle = 15 + 30 * sign;
    const Point c = polar(centre, 97, angle);
    d.putAsIs(sign + 1, c, 22, 0);
    for (int k = 0; k < 8; ++k) {
      d.putAsIs(sign + 1, polar(c, 17, 22.5 + 45.0 * k), 6.4, 0);
    }
  }
}

// 9: a peacock with its tail fanned out, its eyes ringed with blue.
void peacock(Design& d) {
  const auto half = beadedNecklace(d, {40, 228}, 5, {7, 11, O::Along}, 22, 22);
  const Point body{0, -214};
  d.wire(line({0, 40}, {0, -60}), 2.2, true);
  for (const double angle : {14.0, 34.0, 54.0, 74.0}) {
    const Point eye = polar(body, 152, angle);
    d.wire(line(polar(body, 36, angle), eye), 1.8);
    for (int k = 0; k < 3; ++k) {
      d.put(5, polar(body, 62 + 24 * k, angle), 17, angle, false);
    }
    d.put(3, eye, 16, angle, false);
    for (int k = 0; k < 6; ++k) {
      d.put(4, polar(eye, 15, k * 60 + angle), 11, k * 60 + angle, false);
    }
  }
  d.put(1, body, 40, 0);
  for (int k = 0; k < 4; ++k) d.put(2, {0, body.y + 34 + 18 * k}, 15, 0);
  d.put(6, {0, -78}, 15, 0);
  d.put(6, {11, -90}, 11, 20);
}

// 10: a butterfly with amethyst-edged wings, spots, drops and antennae.
void butterfly(Design& d) {
  const auto half = beadedNecklace(d, {60, 226}, 5, {7, 10, O::Along}, 22, 22);
  const auto upper = tiltedEllipse({78, -74}, 74, 48, 28);
  const auto lower = tiltedEllipse({58, -164}, 48, 36, -32);
  d.wire(upper, 2.4);
  d.wire(lower, 2.4);
  for (int i = 0; i < 26; ++i) d.put(1, upper.at(upper.length() * i / 26), 10, 0);
  for (int i = 0; i < 18; ++i) d.put(1, lower.at(lower.length() * i / 18), 10, 0);
  d.put(4, {86, -70}, 22, 28);
  d.put(4, {62, -166}, 18, -32);
  fill(d, tiltedEllipse({78, -74}, 62, 37, 28).points, {2, 14, O::Upright}, 17, 28);
  fill(d, tiltedEllipse({58, -164}, 37, 26, -32).points, {3, 12}, 15, -32);
  for (int k = 0; k < 4; ++k) d.put(5, {0, -60.0 - 34 * k}, 26, 0);
  d.wire(sampleCurve([](double t) { return Point{8 + 30 * t, -30 + 60 * t - 10 * t * t}; }), 1.6);
  d.put(6, {40, 22}, 12, 0);
  d.put(8, {40, -220}, 22, 200);
  d.wire(line({28, -196}, {40, -210}), 1.6);
}

// 11: a crescent moon holding a star, two more stars and a tassel.
void moonAndStars(Design& d) {
  const auto half = beadedNecklace(d, {110, 222}, 5, {5, 11, O::Along}, 22, 44);
  const Point outer{0, -96}, inner{0, -52};
  const double outerR = 100, innerR = 92;
  d.wire(ellipseArc(outer, outerR + 7, outerR + 7, 0, 110), 3.0);
  strand(d, ellipseArc(outer, outerR, outerR, 0, 106), {1, 13, O::Along}, 15);
  const auto inCrescent = [&](Point p) {
    return std::hypot(p.x - outer.x, p.y - outer.y) < outerR - 9 && std::hypot(p.x - inner.x, p.y - inner.y) > innerR;
  };
  fillWhere(d, inCrescent, -200, 0, 110, {2, 12}, 14.5);
  const auto star = [&](Point c, double size) {
    d.put(4, c, size * 0.42, 0, std::abs(c.x) < 0.01);
    for (int k = 0; k < 5; ++k) d.put(3, polar(c, size * 0.76, 72 * k), size, 72 * k, std::abs(c.x) < 0.01);
  };
  star({0, -60}, 22);
  star({138, 8}, 16);
  d.wire(line({0, 110}, {0, -34}), 2.0, true);
  for (const double x : {0.0, 16.0}) {
    d.wire(line({x, -198}, {x * 1.4, -246}), 1.6);
    d.put(6, {x * 1.4, -254}, 20, 0);
  }
}

// 12: a rope of large pearls over a strand of small pink pearls, gold spacers
// and a diamond clasp in front.
void pearlRope(Design& d) {
  const auto outer = necklaceHalf(10, 236);
  const auto inner = necklaceHalf(84, 206);
  d.wire(outer, 1.6);
  d.wire(inner, 1.6);
  neckChain(d, outer, 4);
  rosette(d, {0, 46}, 6, {4, 10}, 14, {4, 16});
  strand(d, outer, {3, 12}, 21 * 4, 21 * 3);
  strand(d, outer, {1, 18}, 21, 21 * 2);
  strand(d, inner, {3, 10}, 13 * 5, 13 * 4);
  strand(d, inner, {2, 11, O::Along}, 13, 13 * 3);
}

}  // namespace

const RecipeGroup kRecipes1To12 = {{
    {&kYellowGold, simplePendant},
    {&kRoseGold, heartPendant},
    {&kYellowGold, daisyChoker},
    {&kWhiteGold, tennisNecklace},
    {&kYellowGold, gardenOfFlowers},
    {&kYellowGold, rainbowCollar},
    {&kYellowGold, teardropFringe},
    {&kYellowGold, zodiacMedallion},
    {&kYellowGold, peacock},
    {&kRoseGold, butterfly},
    {&kWhiteGold, moonAndStars},
    {&kYellowGold, pearlRope},
}};

}  // namespace assetgen
