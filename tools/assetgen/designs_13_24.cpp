// Designs 13 to 24: the art-deco fan, the bib of leaves, the royal crest,
// lockets, the snowflake, the mosaic bib, the dragonfly, the lotus, the
// sunburst, the ice princess, the riviera and the chandelier.
#include <cmath>

#include "angles.hpp"
#include "designs.hpp"
#include "motifs.hpp"

namespace assetgen {
namespace {

using O = Orient;

// One leaf: an outline of small stones with a vein and a fill either side.
void leaf(Design& d, Point base, double length, double rotation, int outline, int fillKind) {
  // The leaf grows from base along rotation, clockwise from straight up, and the rest is laid out
  // from its middle. A leaf of length 86 at {0, 108} turned 180 degrees has its middle at {0, 65}
  // and so hangs down.
  const Point middle = {base.x + length / 2 * std::sin(rotation * kDegree),
                        base.y + length / 2 * std::cos(rotation * kDegree)};
  // The sine of 180 degrees is not exactly zero in floating point, so the axis test needs a
  // tolerance. An exact comparison would treat the centre leaf as a mirrored pair lying on itself.
  const bool onAxis = std::abs(middle.x) < 0.01;
  evenlyRound(d, outlineCurve(Cut::Marquise, length, middle, rotation, 1.0), 14, {outline, 7.5, O::Along}, onAxis);
  for (const double t : {-0.2, 0.1}) d.put(7, polar(middle, length * t, rotation), 10, rotation, onAxis);
  // The fill stones sit 7.5 points either side of the vein and are staggered against it: -0.05
  // lies halfway between the vein stones at -0.2 and 0.1, 12.9 points from each on a leaf of 86.
  // On the axis, the left one of each two is skipped and comes back as the mirror image of the
  // right one.
  for (const double t : {-0.05, 0.22}) {
    d.put(fillKind, polar(polar(middle, length * t, rotation), 7.5, rotation + 90), 7, rotation, onAxis);
    d.put(fillKind, polar(polar(middle, length * t, rotation), 7.5, rotation - 90), 7, rotation, onAxis);
  }
}

// 13: a stepped fan of onyx ribs and aqua panes over a ruby.
void artDecoFan(Design& d) {
  const auto half = chainedNecklace(d, {60, 222}, 4.5);
  const Point pivot{0, -210};
  d.put(5, pivot, 32, 0);
  // Arc angles count from straight down, so 120 to 240 is the top third of the circle. It already
  // spans both sides and is drawn once.
  d.wire(ellipseArc(pivot, 176, 176, 120, 240), 2.6, true);
  d.wire(line({0, 60}, {0, -20}), 2.4, true);
  // Ribs at 0, 20, 40 and 60 degrees cover the right half, and mirroring makes seven of them.
  for (int r = 0; r <= 3; ++r) {
    const double angle = 20.0 * r;
    d.wire(line(polar(pivot, 24, angle), polar(pivot, 168, angle)), 1.8);
    for (int k = 0; k < 5; ++k) d.put(1, polar(pivot, 48 + 24 * k, angle), 17, angle);
  }
  // Panes lie halfway between ribs and start further out, at radius 68, where the neighbouring rib
  // lines are about 11.8 points from the pane's centre. The ribs are put first, so a pane that
  // would overlap one is left out.
  for (const double angle : {10.0, 30.0, 50.0}) {
    for (int k = 0; k < 4; ++k) d.put(2, polar(pivot, 68 + 23 * k, angle), 12, angle);
  }
  for (int k = 0; k <= 6; ++k) d.put(3, polar(pivot, 184, 10.0 * k), 14, 10.0 * k);
  d.put(6, {0, -258}, 20, 180);
  d.put(6, {26, -246}, 16, 160);
  strand(d, half, {4, 10, O::Along}, 12.5, 60);
}

// 14: a bib of leaves in three greens and gold with garnet berries.
void bibOfLeaves(Design& d) {
  const auto half = beadedNecklace(d, {120, 214}, 4.5, {9, 10}, 13, 6);
  // This curve is neither drawn nor set with stones; it only lends its direction to the side
  // leaves, which hang from half.
  const auto lower = necklaceHalf(70, 196, 300);
  leaf(d, {0, 108}, 86, 180, 5, 6);
  const int outlines[] = {1, 3, 1, 3};
  const int fills[] = {2, 4, 2, 4};
  for (int i = 0; i < 4; ++i) {
    const double s = 50 + 52 * i;
    const double direction = lower.directionAt(s);
    leaf(d, half.at(s + 10), 76 - 6 * i, 180 - direction, outlines[i], fills[i]);
  }
  // Berry clusters hang below 22, 74, 126 and 178 along the strand, clear of the leaf bases at 60,
  // 112, 164 and 216. Three stones of size 8 at radius 6.5 have centres about 11.3 apart, so they
  // don't touch each other.
  for (int i = 0; i < 4; ++i) {
    const Point p = half.at(22 + 52 * i);
    for (int k = 0; k < 3; ++k) d.put(8, polar({p.x, p.y - 30}, 6.5, 120 * k), 8, 0);
  }
}

// Right half of a shield: flat top, straight sides, a point at the bottom.
Curve shieldHalf(Point top, double w, double h) {
  // A quarter of the parameter runs along the top, a quarter down the side, and the rest follows a
  // quarter ellipse back to the axis. The pieces share end points: with top.y -20, w 62 and h 150
  // they meet at {62, -20} and {62, -87.5} and end at {0, -170}. The curve starts at x = 0
  // whatever top.x is, so the shield must be centred on the axis.
  return sampleCurve([=](double t) {
    if (t < 0.25) return Point{w * t / 0.25, top.y};
    if (t < 0.5) return Point{w, top.y - h * 0.45 * (t - 0.25) / 0.25};
    const double u = (t - 0.5) / 0.5;
    return Point{w * std::cos(u * kPi / 2), top.y - h * 0.45 - h * 0.55 * std::sin(u * kPi / 2)};
  });
}

// 15: a crowned shield in two fields within a laurel, on a sapphire chain.
void royalCrest(Design& d) {
  const auto half = chainedNecklace(d, {90, 222}, 5);
  const Point top{0, -20};
  const auto rim = shieldHalf(top, 62, 150);
  d.wire(rim, 3.0);
  strand(d, rim, {1, 10}, 12.5);
  const auto inside = regionFromHalf(shieldHalf({0, -30}, 50, 130));
  // The fields stop at -80 and -86, leaving a strip of 6 points for the dividing bar at -83. The
  // limits passed after the test may reach past the shield, as -170 does below its tip at -160,
  // because insideRegion trims the rest.
  fillWhere(d, [&](Point p) { return insideRegion(inside, p) && p.y > -80; }, -80, -30, 50, {2, 12}, 14);
  fillWhere(d, [&](Point p) { return insideRegion(inside, p) && p.y < -86; }, -170, -86, 50, {3, 12}, 14);
  d.wire(line({-50, -83}, {50, -83}), 2.0, true);
  for (const double x : {0.0, 24.0, 48.0}) {
    d.put(4, {x, 2}, 18, 0);
    d.put(5, {x, 19}, 9, 0);
  }
  d.wire(ellipseArc({0, -60}, 96, 120, 14, 150), 1.8);
  for (int k = 0; k < 9; ++k) {
    const double angle = 24 + 14.5 * k;
    // An arc with equal start and end angles yields a single point, which keeps the leaves on the
    // laurel wire above. They run from 24 to 140 degrees, inside the wire's 14 to 150.
    const Point at = ellipseArc({0, -60}, 96, 120, angle, angle).at(0);
    // 180 - angle turns an arc angle, counted from below, into a rotation counted from the top;
    // the further 40 degrees tilt the leaf off the radius.
    d.put(6, at, 16, 180 - angle + 40);
  }
  d.put(8, {0, -206}, 30, 0);
  strand(d, half, {7, 12, O::Along}, 16, 16 * 6);
}

// 16: a double strand, pearls and aqua, with three lockets and a drop.
void doubleStrandLockets(Design& d) {
  const auto outer = necklaceHalf(-40, 238);
  const auto inner = necklaceHalf(90, 204);
  neckChain(d, outer, 4);
  d.wire(inner, 1.5);
  const auto locket = [&](Point c, double w) {
    // The work is stored and runs only in drawBorder, after this lambda has returned, so c and w
    // must be captured by value.
    d.metal([c, w](cairo_t* cr, const MetalTone& tone) {
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      cairo_scale(cr, 1.0, 1.25);
      cairo_new_path(cr);
      cairo_arc(cr, 0, 0, w, 0, 6.2831853);
      // The path survives the restore but the scale does not. The outline is therefore an oval
      // 1.25 times as tall as wide, while its stroke keeps an even width.
      cairo_restore(cr);
      strokeMetal(cr, tone, 4.5);
    }, std::abs(c.x) < 0.01);
    d.put(4, c, w * 0.9, 0, std::abs(c.x) < 0.01);
    evenlyRound(d, tiltedEllipse(c, w * 1.32, w * 1.62, 90), 14, {3, w * 0.38}, std::abs(c.x) < 0.01);
  };
  locket({0, -92}, 28);
  locket(outer.at(150), 16);
  d.put(6, {0, -168}, 26, 0);
  // The sparse accents go first. Kind 5 takes 45, 105 and so on, and the kind 1 stone due at 45
  // then overlaps it and is left out. In the opposite order the accents would find their places
  // taken.
  strand(d, outer, {5, 10}, 15 * 4, 15 * 3);
  strand(d, outer, {1, 13}, 15, 15);
  strand(d, inner, {5, 9}, 12 * 5, 12 * 2);
  strand(d, inner, {2, 10}, 12);
}

// 17: a six-armed snowflake of aqua marquises with diamond star tips.
void snowflake(Design& d) {
  const auto half = beadedNecklace(d, {70, 224}, 4.5, {4, 10}, 12.5, 32);
  const Point c{0, -96};
  d.put(3, c, 28, 0);
  for (int arm = 0; arm < 6; ++arm) {
    const double angle = 60.0 * arm;
    // The loop visits arms on both sides, so each wire is drawn once, unmirrored. The stones need
    // no such care, since put() skips those left of the axis.
    d.wire(line(polar(c, 16, angle), polar(c, 110, angle)), 1.6, true);
    for (int k = 0; k < 4; ++k) d.put(1, polar(c, 30 + 19 * k, angle), 16, angle);
    for (const double side : {-48.0, 48.0}) {
      const Point from = polar(c, 58, angle);
      d.put(1, polar(from, 17, angle + side), 13, angle + side);
      d.put(1, polar(polar(c, 90, angle), 12, angle + side), 10, angle + side);
    }
    d.put(2, polar(c, 118, angle), 20, angle);
  }
  for (int arm = 0; arm < 6; ++arm) d.put(2, polar(c, 30, 30 + 60.0 * arm), 10, 0);
}

// 18: a stained-glass bib of fourteen fields under lead lines.
void mosaicBib(Design& d) {
  const Point neck{0, 360};
  const double radii[] = {150, 186, 222, 258, 294};
  const double sectors[] = {0, 9, 27, 46};
  // Gives the distance from the neck and the angle in degrees from straight down, positive to the
  // right.
  const auto polarOf = [neck](Point p) {
    return std::pair{std::hypot(p.x - neck.x, p.y - neck.y), std::atan2(p.x - neck.x, neck.y - p.y)/ kDegree};
  };
  for (int band = 0; band < 4; ++band) {
    for (int sector = 0; sector < 3; ++sector) {
      // Four bands of three sectors give kinds 1 to 12; the pendant and the inner row add 13 and
      // 14.
      const int kind = 1 + band * 3 + sector;
      const auto inside = [&](Point p) {
        const auto [r, a] = polarOf(p);
        // Taking the absolute angle covers both sides at once, and the middle sector has no inner
        // edge, so it runs across the axis. Stone centres stay 2 points off the band's wires and
        // 1.2 degrees short of the sector's outer edge.
        return r > radii[band] + 2 && r < radii[band + 1] - 2 && std::abs(a) >= sectors[sector] - (sector == 0 ? 99 : 0) &&
               std::abs(a) < sectors[sector + 1] - 1.2;
      };
      // The height limits must enclose the whole band. Band 0 reaches down to 360 - 186 = 174 and,
      // at 46 degrees, up to about 256, within the upper limit of 270.
      fillWhere(d, inside, neck.y - radii[band + 1], neck.y - radii[band] * 0.6, 250, {kind, 11}, 13.5);
    }
  }
  for (const double r : radii) d.wire(ellipseArc(neck, r, r, 0, 46), 2.2);
  // Sector angles count from below and polar() from above, hence 180 - angle. Sector edge 0 gets
  // no line because it is the middle of the centre field.
  for (int s = 1; s < 4; ++s) d.wire(line(polar(neck, radii[0], 180 - sectors[s]), polar(neck, radii[4], 180 - sectors[s])), 2.2);
  const Point pendant{0, -10};
  d.wire(ellipseArc(pendant, 52, 52, 0, 360), 2.6, true);
  fill(d, ellipseArc(pendant, 48, 48, 0, 360).points, {13, 13}, 15.5);
  strand(d, ellipseArc(neck, 136, 136, 0, 52), {14, 11}, 13.5);
  neckChain(d, ellipseArc(neck, 136, 136, 52, 60), 4);
}

// 19: a dragonfly with aqua and sapphire wings resting above two leaves.
void dragonfly(Design& d) {
  const auto half = beadedNecklace(d, {40, 226}, 5, {5, 10}, 14, 28);
  d.put(4, {9, 14}, 12, 0);
  for (int k = 0; k < 9; ++k) d.put(3, {0, -6.0 - 22 * k}, 18, 0);
  d.put(7, {0, -218}, 24, 180);
  const auto upper = tiltedEllipse({74, -34}, 66, 22, 14);
  const auto lower = tiltedEllipse({64, -82}, 58, 18, -16);
  d.wire(upper, 2.0);
  d.wire(lower, 2.0);
  // The stones are turned by the wing's tilt plus 90 degrees: 14 gives 104 here, and -16 gives 74
  // for the lower wing.
  fill(d, upper.points, {1, 12, O::Upright}, 12.5, 104);
  fill(d, lower.points, {2, 11, O::Upright}, 12.5, 74);
  evenlyRound(d, outlineCurve(Cut::Marquise, 82, {96, -176}, 58, 1.0), 16, {6, 8.5}, false);
  d.wire(line({52, -206}, {130, -150}), 1.5);
}

// 20: a lotus of pink petals on green leaves over water drops.
void lotus(Design& d) {
  const auto half = beadedNecklace(d, {80, 224}, 5, {6, 10}, 15, 45);
  d.put(7, {0, 60}, 18, 0);
  const Point base{0, -150};
  d.put(3, {0, -110}, 16, 0);
  d.put(3, {12, -124}, 12, 0);
  // The front petals, one on the axis and a mirrored pair, claim their places first; stones of the
  // petals behind that would overlap them are left out.
  for (const double angle : {0.0, 32.0}) {
    evenlyRound(d, outlineCurve(Cut::Pear, 90, polar(base, 52, angle), angle + 180, 1.0), 16, {2, 9, O::Along},
                angle == 0.0);
  }
  for (const double angle : {16.0, 52.0, 84.0}) {
    evenlyRound(d, outlineCurve(Cut::Pear, 100, polar(base, 62, angle), angle + 180, 1.0), 18, {1, 10, O::Along},
                false);
  }
  const auto leaves = ellipseArc({0, -150}, 160, 70, 30, 120);
  strandOffAxis(d, leaves, {4, 14, O::Along}, 15);
  for (int k = 0; k < 5; ++k) d.put(5, {24.0 * k, -232 - (k % 2) * 16.0}, 12, 0);
  d.wire(line({0, 80}, {0, -40}), 2.2, true);
}

// 21: a sunburst of crystal rays in three lengths round a ruby and its halo.
void crystalSunburst(Design& d) {
  const auto half = beadedNecklace(d, {70, 224}, 4.5, {6, 10}, 13, 52);
  const Point c{0, -86};
  d.put(4, c, 34, 0);
  ring(d, c, 28, 14, {5, 9});
  for (int ray = 0; ray < 16; ++ray) {
    const double angle = 22.5 * ray;
    // Rays at multiples of 90 degrees are the longest, those at the other multiples of 45 are
    // medium, and the eight between are short. Their last stones sit at radius 119, 92 and 67.
    const int kind = ray % 4 == 0 ? 1 : (ray % 2 == 0 ? 2 : 3);
    const int count = kind == 1 ? 4 : (kind == 2 ? 3 : 2);
    const double size = kind == 1 ? 20 : (kind == 2 ? 18 : 14);
    for (int k = 0; k < count; ++k) d.put(kind, polar(c, 50 + (size + 3) * k, angle), size, kind == 3 ? angle : angle);
  }
  d.wire(line({0, 70}, {0, -20}), 2.2, true);
  d.put(7, {0, -248}, 22, 180);
  d.put(7, polar(c, 156, 135), 18, 135);
}

// 22: a collar of sapphires with an icicle fringe, a snow crown, bows and an
// amethyst centre in sparkles.
void icePrincess(Design& d) {
  const auto half = chainedNecklace(d, {100, 218}, 4.5);
  const Point centre{0, -60};
  d.put(4, centre, 40, 0);
  ring(d, centre, 40, 10, {5, 12}, 18);
  // The angle works out as 24 * k, so these run from 0 to 96 degrees and mirroring completes the
  // crown.
  for (int k = 0; k < 5; ++k) d.put(1, polar({0, 60}, 46, -48 + 24.0 * k + 48), 14, 0);
  d.wire(line({0, 100}, {0, -20}), 2.2, true);
  for (int i = 1; i <= 11; ++i) {
    const Point top = half.at(22.0 * i);
    // The absolute value keeps lengths between 26 and 60 in an irregular rhythm: about 53, 59 and
    // 41 for the first three.
    const double length = 26 + 34 * std::abs(std::sin(i * 0.9));
    d.wire(line(top, {top.x, top.y - length}), 1.4);
    d.put(2, {top.x, top.y - length - 6}, 16, 180);
  }
  for (const double angle : {60.0, 120.0}) d.put(6, polar(half.at(256), 12, angle), 18, angle);
  strand(d, half, {3, 10, O::Along}, 11, 11);
}

// 23: a riviera of graduated crystals with small sapphires between.
void rhinestoneRiviera(Design& d) {
  const auto outer = necklaceHalf(50, 226);
  const auto inner = necklaceHalf(96, 206);
  neckChain(d, outer, 4);
  d.wire(inner, 1.4);
  d.put(3, outer.at(outer.length() - 12), 16, 0);
  double s = 0;
  for (int i = 0; s < outer.length() - 20; ++i) {
    // Sizes shrink from 22 to a floor of 11, reached at the eleventh stone. The floor also keeps
    // each step at 20 points or more, so the loop ends.
    const double size = std::max(11.0, 22 - 1.1 * i);
    d.put(1, outer.at(s), size, 0);
    // The small stone goes in the 9-point gap: after a first stone of 22 it sits at 15.5, and the
    // next large one at 31.
    d.put(2, outer.at(s + size * 0.5 + 4.5), 7.5, 45);
    s += size + 9;
  }
  strand(d, inner, {2, 8, O::Along}, 10, 5);
}

// 24: a chandelier of three tiers with crystal drops.
void chandelier(Design& d) {
  const auto half = beadedNecklace(d, {90, 222}, 5, {5, 10}, 14, 14);
  d.wire(line({0, 90}, {0, 40}), 2.4, true);
  d.metal([](cairo_t* cr, const MetalTone& tone) { drawRing(cr, {0, 34}, 8, tone, 3); }, true);
  for (int tier = 0; tier < 3; ++tier) {
    // Each tier's centre drops 34 points while its radii grow by 52 and 34, so the arcs nest, each
    // wider and lower than the last.
    const auto arc = ellipseArc({0, 20.0 - 34 * tier}, 60.0 + 52 * tier, 50.0 + 34 * tier, 0, 84);
    d.wire(arc, 2.0);
    const double spacing = 13 + tier;
    // Starting half a spacing out keeps the rhythm even across the axis: on the first tier the
    // innermost stones lie at 6.5 on either side, 13 apart.
    strand(d, arc, {tier + 1, 11.0 + tier, O::Along}, spacing, spacing / 2);
    // Starting at 1.5 spacings and stepping by 3 hangs a drop below every third stone position,
    // beginning with the second.
    for (double s = spacing * 1.5; s < arc.length() - 10; s += spacing * 3) {
      const Point at = arc.at(s);
      d.wire(line(at, {at.x, at.y - 18}), 1.3);
      d.put(4, {at.x, at.y - 26}, 15, 0);
    }
  }
}

}  // namespace

// The order sets the level: buildDesign() picks the entry at (level - 1) % 12, so level 18 takes
// index 5, the mosaic bib. Moving an entry changes which level gets that design.
const RecipeGroup kRecipes13To24 = {{
    {&kYellowGold, artDecoFan},
    {&kYellowGold, bibOfLeaves},
    {&kYellowGold, royalCrest},
    {&kRoseGold, doubleStrandLockets},
    {&kWhiteGold, snowflake},
    {&kYellowGold, mosaicBib},
    {&kYellowGold, dragonfly},
    {&kRoseGold, lotus},
    {&kWhiteGold, crystalSunburst},
    {&kWhiteGold, icePrincess},
    {&kWhiteGold, rhinestoneRiviera},
    {&kYellowGold, chandelier},
}};

}  // namespace assetgen
