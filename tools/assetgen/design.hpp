#pragma once
// One necklace design under construction: its slots (stone kind, position,
// rotation, scale) and its metal work (chains, wires, ornaments), from which
// the level file, the border picture and the kind overlays are all made, so
// that they agree by construction.
//
// Designs are symmetric about the vertical axis: a stone put at x > 0 is put
// at -x as well (turned the other way), and metal work is drawn twice,
// mirrored, unless it is marked as lying on the axis.

#include <cairo.h>

#include <functional>
#include <vector>

#include "curves.hpp"
#include "metal.hpp"
#include "stone_catalog.hpp"

namespace assetgen {

struct Slot {
  int kind = 1;
  Point position;
  double rotation = 0.0;  // degrees, clockwise
  double scale = 1.0;     // of the stone picture
  double size = 0.0;      // longer side of the gem in layer points
};

using MetalWork = std::function<void(cairo_t*, const MetalTone&)>;

class Design {
 public:
  Design(int level, MetalTone tone);

  int level() const { return level_; }
  int kindCount() const;
  const MetalTone& tone() const { return tone_; }
  const std::vector<Slot>& slots() const { return slots_; }
  Cut cutOf(int kind) const;

  // Puts a stone of `kind` (longer side `size` points) at p. For a motif on
  // the axis (`onAxis`), stones left of the axis are skipped (their mirror
  // images come from the right) and a stone on the axis is put once; off the
  // axis the stone and its mirror image are put together. Stones that would
  // overlap others or leave the allowed band are left out (in pairs).
  // Returns whether the stone was put.
  bool put(int kind, Point p, double size, double rotation, bool onAxis = true);

  // While set, put() places stones as given, without mirror images: for
  // the asymmetric parts of a design.
  void setAsymmetric(bool asymmetric) { asymmetric_ = asymmetric; }

  // Puts one stone without its mirror image (asymmetric designs, or kinds
  // that differ from one side to the other).
  bool putAsIs(int kind, Point p, double size, double rotation);

  // Metal drawn in layer points below the settings; mirrored unless `onAxis`.
  void metal(MetalWork work, bool onAxis = false);
  void chain(const Curve& curve, double link, bool onAxis = false);
  void wire(const Curve& curve, double width, bool onAxis = false);

  // Draws the metal work and a setting under every slot.
  void drawBorder(cairo_t* cr) const;
  // Every kind must have slots; throws otherwise.
  void check() const;

 private:
  bool fits(const Slot& slot) const;
  Slot makeSlot(int kind, Point p, double size, double rotation) const;

  int level_;
  MetalTone tone_;
  bool asymmetric_ = false;
  std::vector<Slot> slots_;
  std::vector<MetalWork> metal_;
};

// Ellipse of a slot's stone picture, used to keep stones apart: the picture's
// half sizes times the slot's scale times `shrink`.
struct Footprint {
  Point centre;
  double a = 0, b = 0, rotation = 0;  // half axes across and along, degrees
};
Footprint footprintOf(const Slot& slot, const StoneEntry& stone, double shrink);
bool footprintsOverlap(const Footprint& p, const Footprint& q);

}  // namespace assetgen
