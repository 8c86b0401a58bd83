// Designs 25 to 36: the star chain, the mandala, the cherry branch, the
// Egyptian collar, the ocean wave, the cathedral window, the galaxy, the
// Victorian lace, the tassel, the phoenix and the first pearl designs.
#include <cmath>

#include "angles.hpp"
#include "designs.hpp"
#include "motifs.hpp"

namespace assetgen {
namespace {

using O = Orient;

// A closed five-pointed star outline starting at its top tip.
Curve starOutline(Point c, double outer, double inner) {
  std::vector<Point> corners;
  for (int i = 0; i <= 10; ++i) corners.push_back(polar(c, i % 2 ? inner : outer, 36.0 * i));
  return makeCurve(std::move(corners));
}

// The right half of a swag that hangs across the axis from (-a.x, a.y) to a.
Curve swagHalf(Point a, double sag) {
  return sampleCurve([=](double t) { return Point{a.x * t, a.y - sag * std::cos(kPi * t / 2)}; });
}

// 25: stars of sapphires with citrine centres on a silver chain, a ruby star below.
void starChain(Design& d) {
  const auto half = chainedNecklace(d, {60, 226}, 4.5);
  const Point pendant{0, -78};
  d.put(2, pendant, 18, 0);
  ring(d, pendant, 28, 5, {4, 26, O::Outward});
  const auto big = starOutline(pendant, 76, 34);
  d.wire(big, 2.2, true);
  evenlyRound(d, big, 30, {1, 9});
  d.wire(line({0, 60}, {0, -2}), 2.2, true);
  for (const double s : {90.0, 180.0, 270.0}) {
    const Point c = half.at(s);
    const auto outline = starOutline({c.x, c.y - 4}, 27, 12);
    d.wire(outline, 1.6);
    d.put(2, {c.x, c.y - 4}, 12, 0);
    evenlyRound(d, outline, 15, {1, 7}, false);
  }
  strand(d, half, {3, 8, O::Along}, 11, 11);
}

// 26: ten rings of a mandala, ruby at the heart to pearls at the rim.
void mandala(Design& d) {
  const auto half = chainedNecklace(d, {120, 220}, 5);
  const Point c{0, -70};
  d.wire(line({0, 120}, {0, 90}), 2.4, true);
  d.put(1, c, 20, 0);
  for (int k = 2; k <= 10; ++k) {
    const double radius = 8 + 17.0 * (k - 1);
    const double size = k == 10 ? 13 : 11 + (k % 3);
    const int count = static_cast<int>(2 * kPi * radius / (size + 5.5));
    const int even = count - count % 2;
    if (k % 3 == 0) d.wire(ellipseArc(c, radius + 8.5, radius + 8.5, 0, 360), 1.4, true);
    ring(d, c, radius, even, {k, size, O::Outward}, k % 2 ? 0 : 180.0 / even);
  }
}

// 27: an asymmetric branch of cherry blossom with buds and leaves.
void cherryBlossom(Design& d) {
  const auto half = beadedNecklace(d, {90, 224}, 5, {6, 10}, 14, 7);
  d.setAsymmetric(true);
  const auto branch = sampleCurve([](double t) { return Point{-200 + 380 * t, 10 - 190 * t + 60 * std::sin(kPi * t)}; });
  d.wire(branch, 3.2);
  const auto twig = sampleCurve([](double t) { return Point{-40 + 110 * t, -40 + 70 * t - 20 * t * t}; });
  d.wire(twig, 2.2);
  for (double s = 8; s < twig.length() - 10; s += 16) d.put(4, twig.at(s), 12, facing(twig.directionAt(s)));
  const Point twigEnd = twig.at(twig.length());
  d.put(2, twigEnd, 10, 0);
  ring(d, twigEnd, 14, 5, {1, 16, O::Inward}, 20);
  const double ts[] = {0.08, 0.22, 0.36, 0.5, 0.64, 0.78, 0.92};
  for (int i = 0; i < 7; ++i) {
    const Point on = branch.at(branch.length() * ts[i]);
    const Point c{on.x + (i % 2 ? 26 : -22), on.y + (i % 2 ? -24 : 30)};
    d.put(2, c, 11, 0);
    ring(d, c, 15, 5, {1, 17, O::Inward}, i * 13.0);
    d.put(3, {c.x + 36, c.y + (i % 2 ? -14 : 18)}, 13, 30);
    d.put(5, polar(on, 22, i % 2 ? 140 : 20), 18, i % 2 ? 140 : 20);
  }
  for (double s = 6; s < branch.length(); s += 18) d.put(4, branch.at(s), 15, facing(branch.directionAt(s)));
  d.setAsymmetric(false);
}

// 28: an Egyptian collar of five bands with a scarab in front.
void egyptianCollar(Design& d) {
  const Point neck{0, 360};
  const struct {
    int kind;
    double radius, size;
    O orient;
  } bands[] = {{1, 146, 16, O::Outward}, {2, 170, 13, O::Outward}, {3, 192, 12, O::Upright},
               {5, 214, 13, O::Outward}, {4, 240, 20, O::Outward}};
  for (const auto& band : bands) {
    const auto arc = ellipseArc(neck, band.radius, band.radius, 0, 58);
    d.wire(ellipseArc(neck, band.radius + 11, band.radius + 11, 0, 58), 2.0);
    strand(d, arc, {band.kind, band.size, band.orient}, band.size * (band.orient == O::Outward ? 0.78 : 1.15) + 3);
  }
  d.put(6, {0, 86}, 38, 0);
  d.chain(ellipseArc(neck, 150, 150, 58, 66), 4.5);
}

// 29: rolling waves of aqua and teal with foam pearls, a coral shell and
// topaz starfish.
void oceanWave(Design& d) {
  const auto half = beadedNecklace(d, {110, 222}, 4.5, {6, 10}, 13, 26);
  const auto wave = [](double x, double depth) { return -40 - depth + 22 * std::cos(x / 30.0); };
  const auto waveCurve = [&](double depth) {
    return sampleCurve([=](double t) { return Point{215 * t, wave(215 * t, depth)}; });
  };
  for (int k = 0; k <= 2; ++k) d.put(3, {60.0 * kPi * k, wave(60 * kPi * k, 0) + 16}, 12, 0);
  d.wire(waveCurve(-8), 2.2);
  strand(d, waveCurve(0), {1, 11, O::Along}, 13, 0);
  for (int row = 1; row <= 3; ++row) strand(d, waveCurve(14.0 * row), {2, 11, O::Along}, 13.5, row % 2 ? 6.5 : 0);
  d.wire(line({0, 110}, {0, -8}), 2.2, true);
  const Point shell{0, -180};
  d.put(4, shell, 16, 0);
  for (int k = 0; k < 7; ++k) d.put(4, polar(shell, 26, -72 + 24.0 * k), 26, -72 + 24.0 * k);
  d.wire(ellipseArc(shell, 44, 44, 95, 265), 2.0, true);
  for (const Point c : {Point{140, -196}, Point{70, -236}}) {
    d.put(5, c, 14, 0);
    for (int k = 0; k < 5; ++k) d.put(5, polar(c, 17, 72.0 * k), 18, 72.0 * k);
  }
}

// 30: a gothic window pendant with a rose, panes and lead lines.
void cathedralWindow(Design& d) {
  const auto half = beadedNecklace(d, {110, 222}, 4.5, {5, 11}, 15, 60);
  const double w = 76, spring = -60, bottom = -236;
  const auto outline = sampleCurve([=](double t) {
    if (t < 0.5) {
      const double a = kPi / 3 * (1 - t / 0.5);  // from the apex down to the springing line
      return Point{-w + 2 * w * std::cos(a), spring + 2 * w * std::sin(a)};
    }
    if (t < 0.8) return Point{w, spring + (bottom - spring) * (t - 0.5) / 0.3};
    return Point{w * (1 - (t - 0.8) / 0.2), bottom};
  });
  d.wire(outline, 3.2);
  strand(d, outline, {1, 14, O::Along}, 16, 8);
  const Point rose{0, 0};
  d.put(2, rose, 20, 0);
  ring(d, rose, 24, 12, {2, 9});
  d.wire(ellipseArc(rose, 36, 36, 0, 360), 2.0, true);
  for (const double x : {0.0, 40.0}) {
    for (double y = -70; y > bottom + 8; y -= 14) d.put(4, {x, y}, 9, 0);
  }
  fillWhere(d, [&](Point p) { return p.y < -72 && p.y > bottom + 10 && p.x < w - 11 && std::abs(p.x - 40) > 7.5 && p.x > 7.5; },
            bottom, -72, w, {3, 10}, 13, 45);
  d.put(6, {0, -262}, 22, 180);
  d.wire(line({0, 110}, {0, 140 - 2 * w}), 2.2, true);
}

// 31: a galaxy: two orbits of stars round a golden core, planets riding
// them and a scatter of diamond stars.
void galaxy(Design& d) {
  const auto half = beadedNecklace(d, {110, 224}, 4.5, {6, 9}, 12, 40);
  const Point core{0, -90};
  d.put(3, core, 30, 0);
  d.put(5, {0, -90 + 60}, 16, 0);
  d.put(5, {160, -90}, 18, 0);
  const auto outer = tiltedEllipse(core, 150, 58, 0);
  const auto inner = tiltedEllipse(core, 92, 34, 0);
  d.wire(outer, 1.6, true);
  d.wire(inner, 1.6, true);
  for (int i = 0; i < 40; ++i) {
    const double t = 2 * kPi * i / 40;
    d.put(1, {150 * std::cos(t), core.y + 58 * std::sin(t)}, 11, 0);
  }
  for (int i = 0; i < 26; ++i) {
    const double t = 2 * kPi * (i + 0.5) / 26;
    d.put(2, {92 * std::cos(t), core.y + 34 * std::sin(t)}, 14, facing(std::atan2(34 * std::cos(t), -92 * std::sin(t)) * 180 / kPi));
  }
  const Point stars[] = {{40, 40}, {150, 10}, {200, -170}, {96, -214}, {40, -170}, {0, 60}, {0, -210}, {230, -60}};
  for (const Point& p : stars) d.put(4, p, 15, 0);
  d.wire(line({0, 110}, {0, 72}), 2.2, true);
}

// 32: Victorian lace swags of diamonds knotted with pearls round a cameo.
void victorianLace(Design& d) {
  const auto half = chainedNecklace(d, {60, 224}, 4.5);
  const Point cameo{0, -120};
  d.put(4, cameo, 64, 0);
  halo(d, Cut::Cabochon, 64, cameo, 1.22, 22, {3, 12, O::Along});
  const double stations[] = {40, 100, 160, 220, 280};
  for (const double s : stations) d.put(2, half.at(s), 12, 0);
  const auto centre = swagHalf(half.at(stations[0]), 26);
  d.wire(centre, 1.4);
  strand(d, centre, {1, 9}, 11.5);
  for (int i = 0; i < 5; ++i) {
    const Point a = half.at(stations[i]);
    if (i + 1 < 5) {
      const auto loop = swag(a, half.at(stations[i + 1]), 28 - 3 * i);
      d.wire(loop, 1.4);
      strandOffAxis(d, loop, {1, 9}, 11.5, 11.5);
    }
    const auto lower = swag({a.x, a.y - 20}, {a.x + 24, a.y - 34}, 12);
    strandOffAxis(d, lower, {1, 7}, 9);
  }
  d.wire(line({0, 60}, {0, -80}), 2.2, true);
  strand(d, half, {5, 8, O::Along}, 11, 300, 4);
}

// 33: a tassel of sapphire strands under a ruby head and emerald cap.
void tasselNecklace(Design& d) {
  const auto half = beadedNecklace(d, {60, 224}, 4.5, {1, 9, O::Along}, 11.5, 40);
  const auto tassel = [&](Point top, double scale, int strands) {
    const bool onAxis = std::abs(top.x) < 0.01;
    ring(d, {top.x, top.y - 14 * scale}, 14 * scale, 8, {5, 8 * scale});
    fillWhere(d, [&](Point p) { return std::hypot(p.x - top.x, p.y - top.y + 46 * scale) < 20 * scale; },
              top.y - 70 * scale, top.y - 24 * scale, top.x + 20 * scale, {2, 10 * scale}, 12 * scale);
    for (int k = 0; k < strands; ++k) {
      const double x = top.x + (k - (strands - 1) / 2.0) * 15 * scale;
      if (onAxis && x < -0.01) continue;
      const double length = (110 - 12 * std::abs(k - (strands - 1) / 2.0)) * scale;
      d.wire(line({x, top.y - 66 * scale}, {x, top.y - 70 * scale - length}), 1.2, onAxis && x < 0.01);
      for (double y = top.y - 78 * scale; y > top.y - 70 * scale - length; y -= 13 * scale) d.put(3, {x, y}, 8 * scale, 0, onAxis);
      d.put(4, {x, top.y - 78 * scale - length}, 10 * scale, 0, onAxis);
    }
  };
  d.wire(line({0, 60}, {0, 30}), 2.2, true);
  tassel({0, 30}, 1.35, 7);
  const Point side = half.at(170);
  tassel({side.x, side.y - 6}, 0.8, 5);
}

// 34: a phoenix with ruby wings, a topaz tail and fuchsia flames.
void phoenix(Design& d) {
  const auto half = beadedNecklace(d, {90, 224}, 4.5, {6, 9}, 12, 40);
  for (int k = 0; k < 5; ++k) d.put(3, {0, -40.0 - 20 * k}, 17, 0);
  d.put(4, {0, -10}, 16, 0);
  d.put(4, {14, 4}, 11, 30);
  // Wings spread from the shoulder: long feathers up and out, shorter ones
  // sweeping down.
  for (int f = 0; f < 9; ++f) {
    const double angle = 20 + 14.0 * f;
    const Point shoulder{10, -62};
    const double length = f < 5 ? 150 - 12 * f : 102 - 14 * (f - 5);
    for (double r = 22; r < length; r += 17) d.put(1, polar(shoulder, r, angle), 15, angle);
    d.put(5, polar(shoulder, length + 6, angle), 10, 0);
  }
  for (int t = 0; t < 4; ++t) {
    const double angle = 180 - 10.0 * t;
    for (double r = 20; r < 130 - 18 * t; r += 22) d.put(2, polar({0, -134}, r, angle), 20, angle + 180);
  }
  d.wire(line({0, 90}, {0, 6}), 2.2, true);
}

// 35: opera-length pearls in two loops knotted with gold, diamond clasps.
void operaPearls(Design& d) {
  const auto outer = necklaceHalf(-230, 240);
  const auto inner = necklaceHalf(40, 198);
  d.wire(outer, 1.4);
  d.wire(inner, 1.4);
  neckChain(d, outer, 4);
  d.put(3, outer.at(outer.length() * 0.62), 22, 0);
  strand(d, outer, {1, 13}, 19);
  strand(d, outer, {2, 5}, 19, 9.5);
  strand(d, inner, {1, 12}, 18, 9);
  strand(d, inner, {2, 5}, 18, 0);
}

// 36: swags of pearls between ruby stations capped with sapphires and
// linked with emeralds, a rose drop under each station.
void pearlFestoon(Design& d) {
  const auto half = chainedNecklace(d, {110, 222}, 4.5);
  const double stations[] = {0, 62, 124, 186, 248};
  const auto lower = necklaceHalf(-40, 214, 300);
  d.wire(lower, 1.2);
  strand(d, lower, {3, 10}, 12.5);
  strand(d, half, {3, 10}, 13, stations[4] + 16);
  for (int i = 0; i < 5; ++i) {
    const Point a = half.at(stations[i]);
    d.put(4, a, 15, 0);
    d.put(1, {a.x, a.y + 15}, 12, 0);
    d.put(5, {a.x, a.y - 50 + 6 * i}, 16, 180);
    d.wire(line(a, {a.x, a.y - 40 + 6 * i}), 1.2, i == 0);
    if (i + 1 < 5) {
      const Point b = half.at(stations[i + 1]);
      for (int tier = 0; tier < 2; ++tier) {
        const auto loop = swag({a.x + 8, a.y - 6}, {b.x - 8, b.y - 6}, 20.0 + 22 * tier);
        d.wire(loop, 1.2);
        strandOffAxis(d, loop, {3, 10}, 12.5, 6);
      }
      d.put(2, half.at((stations[i] + stations[i + 1]) / 2), 12, facing(half.directionAt((stations[i] + stations[i + 1]) / 2)));
    }
  }
}

}  // namespace

const RecipeGroup kRecipes25To36 = {{
    {&kWhiteGold, starChain},
    {&kYellowGold, mandala},
    {&kRoseGold, cherryBlossom},
    {&kYellowGold, egyptianCollar},
    {&kWhiteGold, oceanWave},
    {&kYellowGold, cathedralWindow},
    {&kWhiteGold, galaxy},
    {&kYellowGold, victorianLace},
    {&kYellowGold, tasselNecklace},
    {&kYellowGold, phoenix},
    {&kYellowGold, operaPearls},
    {&kYellowGold, pearlFestoon},
}};

}  // namespace assetgen
