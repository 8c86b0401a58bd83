/*
 * Collects the stones and metalwork of one level's necklace and draws its border from them. Unless
 * the design is asymmetric, stones and metal off the axis are mirrored to the other side as they
 * are added. Every stone passes fits before it is stored, which keeps it inside the band and clear
 * of earlier stones, so the order of the put calls decides who gets a contested place. Once all is
 * placed, check confirms that each kind is used, and drawBorder paints metal, sockets and
 * settings.
 */
#include "design.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "angles.hpp"
#include "layout.hpp"

namespace assetgen {
namespace {

constexpr double kAxisTolerance = 0.01;
// Footprints are tested at 86% of their size, so neighbours may sit close enough for their picture
// edges to overlap a little.
constexpr double kSpacingShrink = 0.86;

bool insideBand(const Footprint& f) {
  // Taking the longer semi-axis both ways makes the test independent of rotation, and a little
  // strict for slender stones.
  const double reach = std::max(f.a, f.b);
  return f.centre.x - reach >= layout::kBandLeft && f.centre.x + reach <= layout::kBandRight &&
         f.centre.y - reach >= layout::kBandBottom && f.centre.y + reach <= layout::kBandTop;
}

// Whether point q lies inside ellipse f.
bool insideEllipse(const Footprint& f, Point q) {
  const double r = f.rotation * kPi / 180.0;
  const double dx = q.x - f.centre.x, dy = q.y - f.centre.y;
  // Undo the clockwise turn: the picture's x axis points along (cos r, -sin r).
  const double u = dx * std::cos(r) - dy * std::sin(r);
  const double v = dx * std::sin(r) + dy * std::cos(r);
  return (u * u) / (f.a * f.a) + (v * v) / (f.b * f.b) < 1.0;
}

// The reverse of the turn in insideEllipse: a point at angle t on the unturned ellipse, turned
// clockwise and moved to the centre.
Point onEllipse(const Footprint& f, double t) {
  const double r = f.rotation * kPi / 180.0;
  const double u = f.a * std::cos(t), v = f.b * std::sin(t);
  return {f.centre.x + u * std::cos(r) + v * std::sin(r), f.centre.y - u * std::sin(r) + v * std::cos(r)};
}

bool someBoundaryInside(const Footprint& p, const Footprint& q) {
  constexpr int Samples = 32;
  for (int i = 0; i < Samples; ++i) {
    if (insideEllipse(q, onEllipse(p, 2 * kPi * i / Samples))) return true;
  }
  // Catches a small q lying over the middle of a larger p, where no sampled boundary point of p
  // falls inside q.
  return insideEllipse(q, p.centre);
}

// A stone on the axis is its own mirror image: it may lie along the axis or
// (when its cut looks the same turned half round) across it.
double axisTurn(Cut cut, double rotation) {
  const bool halfTurnSymmetric = cut != Cut::Pear && cut != Cut::Heart && cut != Cut::Trillion && cut != Cut::Star &&
                                 cut != Cut::DropPearl && cut != Cut::FlowerBead;
  const double step = halfTurnSymmetric ? 90.0 : 180.0;
  // Rounds to the nearest allowed turn: 50 degrees becomes 90 for a symmetric cut, but 0 for a
  // pear, which may only point up or down.
  return std::round(rotation / step) * step;
}

}  // namespace

Footprint footprintOf(const Slot& slot, const StoneEntry& stone, double shrink) {
  const auto size = pictureSize(stone);
  return {slot.position, size.width * slot.scale / 2 * shrink, size.height * slot.scale / 2 * shrink, slot.rotation};
}

bool footprintsOverlap(const Footprint& p, const Footprint& q) {
  // A cheap rejection first: centres further apart than both reaches on either axis can't overlap.
  // The sampling then runs both ways, since an ellipse wholly inside another contains none of the
  // outer one's boundary.
  const double reach = std::max(p.a, p.b) + std::max(q.a, q.b);
  if (std::abs(p.centre.x - q.centre.x) > reach || std::abs(p.centre.y - q.centre.y) > reach) return false;
  return someBoundaryInside(p, q) || someBoundaryInside(q, p);
}

Design::Design(int level, MetalTone tone) : level_(level), tone_(tone) {}

int Design::kindCount() const { return stone_pictures::levelStones(level_).count; }

Cut Design::cutOf(int kind) const { return stoneOf(level_, kind).style.cut; }

Slot Design::makeSlot(int kind, Point p, double size, double rotation) const {
  if (kind < 1 || kind > kindCount()) {
    throw std::logic_error("design " + std::to_string(level_) + " uses kind " + std::to_string(kind));
  }
  // The scale relates the wanted size to the stone's own: 30 for a stone of size 60 gives 0.5.
  return {kind, p, rotation, size / stoneOf(level_, kind).size, size};
}

bool Design::fits(const Slot& slot) const {
  const Footprint f = footprintOf(slot, stoneOf(level_, slot.kind), kSpacingShrink);
  if (!insideBand(f)) return false;
  for (const Slot& other : slots_) {
    if (footprintsOverlap(f, footprintOf(other, stoneOf(level_, other.kind), kSpacingShrink))) return false;
  }
  return true;
}

// Returns false and stores nothing when a stone doesn't fit, so a caller can try another place.
// Off the axis it is both stones or neither.
bool Design::put(int kind, Point p, double size, double rotation, bool onAxis) {
  if (asymmetric_) return putAsIs(kind, p, size, rotation);
  // With onAxis the caller's points may cross the axis. Those on the left are refused, because
  // mirroring the right side already fills them.
  if (onAxis && p.x < -kAxisTolerance) return false;
  if (onAxis && std::abs(p.x) <= kAxisTolerance) {
    // Snaps to x = 0 exactly, so that the single stone is truly its own mirror image.
    const Slot single = makeSlot(kind, {0.0, p.y}, size, axisTurn(cutOf(kind), rotation));
    if (!fits(single)) return false;
    slots_.push_back(single);
    return true;
  }
  const Slot right = makeSlot(kind, p, size, rotation);
  const Slot left = makeSlot(kind, {-p.x, p.y}, size, -rotation);
  // Both sides are tested before either is stored, so a failure leaves no half pair. fits sees
  // only stored slots, so the two must also be compared with each other, which matters close to
  // the axis.
  if (!fits(right) || !fits(left) ||
      footprintsOverlap(footprintOf(right, stoneOf(level_, kind), kSpacingShrink),
                        footprintOf(left, stoneOf(level_, kind), kSpacingShrink))) {
    return false;
  }
  slots_.push_back(right);
  slots_.push_back(left);
  return true;
}

bool Design::putAsIs(int kind, Point p, double size, double rotation) {
  const Slot slot = makeSlot(kind, p, size, rotation);
  if (!fits(slot)) return false;
  slots_.push_back(slot);
  return true;
}

void Design::metal(MetalWork work, bool onAxis) {
  if (!onAxis && !asymmetric_) {
    // The lambda copies work, so it has to be made before work is moved away below. Scaling x by
    // -1 draws the same metal on the other side.
    metal_.push_back([work](cairo_t* cr, const MetalTone& tone) {
      cairo_save(cr);
      cairo_scale(cr, -1.0, 1.0);
      work(cr, tone);
      cairo_restore(cr);
    });
  }
  metal_.push_back(std::move(work));
}

void Design::chain(const Curve& curve, double link, bool onAxis) {
  // Captures its own copy of the points, as the drawing happens later in drawBorder, when the
  // curve may be gone.
  metal([points = curve.points, link](cairo_t* cr, const MetalTone& tone) { drawChain(cr, points, tone, link); },
        onAxis);
}

void Design::wire(const Curve& curve, double width, bool onAxis) {
  metal([points = curve.points, width](cairo_t* cr, const MetalTone& tone) { drawWire(cr, points, tone, width); },
        onAxis);
}

void Design::drawBorder(cairo_t* cr) const {
  for (const auto& work : metal_) {
    work(cr, tone_);
  }
  // All sockets come before the first setting, so that no socket is cut into a neighbour's
  // finished setting.
  for (const Slot& slot : slots_) {
    cutSocket(cr, cutOf(slot.kind), slot.size, slot.position, slot.rotation);
  }
  for (const Slot& slot : slots_) {
    drawSetting(cr, cutOf(slot.kind), slot.size, slot.position, slot.rotation, tone_);
  }
}

void Design::check() const {
  // One entry more than there are kinds, so that kinds can index it from 1; entry 0 stays unused.
  std::vector<int> counts(static_cast<std::size_t>(kindCount()) + 1, 0);
  for (const Slot& slot : slots_) ++counts[static_cast<std::size_t>(slot.kind)];
  for (int k = 1; k <= kindCount(); ++k) {
    if (counts[static_cast<std::size_t>(k)] == 0) {
      throw std::logic_error("design " + std::to_string(level_) + " has no slot of kind " + std::to_string(k));
    }
  }
}

}  // namespace assetgen
