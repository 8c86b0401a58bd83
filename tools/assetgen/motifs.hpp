#pragma once
// The motif builders the 48 designs are made of. Each puts stones into a
// design (through Design::put, so symmetry, spacing and the band hold) and
// may add the metal that carries them.

#include <functional>
#include <vector>

#include "design.hpp"

namespace assetgen {

// How a stone turns on its motif.
enum class Orient {
  Upright,  // as drawn
  Along,    // long side along the curve
  Outward,  // picture's top away from the motif's centre
  Inward,   // picture's top towards the motif's centre
};

struct StoneSpec {
  int kind = 1;
  double size = 10.0;  // longer side in points
  Orient orient = Orient::Upright;
};

// Stones every `spacing` along `half`, a curve that starts on the axis,
// beginning `offset` from its start; returns how many positions were used.
int strand(Design& d, const Curve& half, StoneSpec stone, double spacing, double offset = 0.0,
           double endMargin = 0.0);
// Same along a curve off the axis (mirrored as a whole).
int strandOffAxis(Design& d, const Curve& curve, StoneSpec stone, double spacing, double offset = 0.0);
// `count` stones round a circle; the first at `phaseDeg` clockwise from the top.
void ring(Design& d, Point centre, double radius, int count, StoneSpec stone, double phaseDeg = 0.0);
// Petals round a centre stone.
void rosette(Design& d, Point centre, int petals, StoneSpec petal, double radius, StoneSpec middle,
             double phaseDeg = 0.0);
// Hexagonal packing of stones where `inside` holds, within x 0..maxX and
// y minY..maxY (the left half is the mirror image).
using Inside = std::function<bool(Point)>;
void fillWhere(Design& d, const Inside& inside, double minY, double maxY, double maxX, StoneSpec stone,
               double spacing, double rotation = 0.0);
// The same inside a closed polygon.
using Region = std::vector<Point>;
void fill(Design& d, const Region& region, StoneSpec stone, double spacing, double rotation = 0.0);
// A closed region from a half outline that starts and ends on the axis.
Region regionFromHalf(const Curve& half);

// Point and direction helpers.
Point polar(Point centre, double radius, double clockwiseFromTopDeg);
bool insideRegion(const Region& region, Point p);


// The right half of a necklace that hangs from the neck: an elliptic arc from
// its lowest point (0, bottomY) up to (halfWidth, topY).
Curve necklaceHalf(double bottomY, double halfWidth, double topY = 326.0);
// A chain along `half` (and its mirror image) that runs on up to the top of
// the page, where it goes round the neck.
void neckChain(Design& d, const Curve& half, double link);
struct NecklaceShape {
  double bottomY = 0.0, halfWidth = 220.0, topY = 326.0;
};
// A necklace half drawn as a chain up to the neck. Returns the half.
Curve chainedNecklace(Design& d, NecklaceShape shape, double link);
// A necklace half on its chain, strung with stones every `spacing` from
// `offset`: the usual start of a design. Returns the half.
Curve beadedNecklace(Design& d, NecklaceShape shape, double link, StoneSpec stone, double spacing, double offset = 0.0);
// The outline of a stone of cut `cut` grown by `grow`, as a closed curve in
// layer points starting at the top of the stone.
Curve outlineCurve(Cut cut, double size, Point centre, double rotation, double grow);
// `count` stones evenly round the outline of a stone (a halo).
void halo(Design& d, Cut cut, double size, Point centre, double grow, int count, StoneSpec stone);
// `count` stones evenly along a closed curve that is symmetric about the
// axis and starts on it.
void evenlyRound(Design& d, const Curve& closed, int count, StoneSpec stone, bool onAxis = true);

}  // namespace assetgen
