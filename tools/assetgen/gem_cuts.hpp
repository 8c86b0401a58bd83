#pragma once
// The cuts a stone can have and the geometry of each: its box (width and
// height relative to the longer side) and its outline as a polygon around
// the gem's centre, y pointing down as in a picture. Pointed cuts (pear,
// marquise, trillion) point up; the heart's point is at the bottom.

#include <vector>

namespace assetgen {

enum class Cut {
  Round,        // round brilliant
  Oval,
  Cushion,
  Princess,     // square
  Emerald,      // stepped rectangle with cut corners
  Baguette,     // long narrow stepped rectangle
  Pear,
  Marquise,
  Heart,
  Trillion,
  Hexagon,
  Star,
  Cabochon,     // smooth oval dome
  Pearl,
  DropPearl,
  FlowerBead,   // enamel flower with a centre
  FacetedBead,  // rondelle with facet stripes
};

enum class Finish { Brilliant, Step, Smooth, Pearly, Flower, Bead };

struct Point {
  double x = 0.0, y = 0.0;
};

struct CutShape {
  double width = 1.0;   // relative to the longer side
  double height = 1.0;
  Finish finish = Finish::Brilliant;
};

CutShape cutShape(Cut cut);
// Outline of a gem whose longer side is `size`, centred on (0, 0).
std::vector<Point> cutOutline(Cut cut, double size);

}  // namespace assetgen
