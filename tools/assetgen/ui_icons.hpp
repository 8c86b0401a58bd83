#pragma once
// Icon outlines for the round buttons, each centred on (cx, cy) and about
// `size` pixels across, added to the current path (filled even-odd).

#include <cairo.h>

#include <array>
#include <initializer_list>

namespace assetgen::ui::icons {

// A closed outline through `points`, given relative to (cx, cy) in units of
// `scale`.
void polygon(cairo_t* cr, double cx, double cy, double scale, std::initializer_list<std::array<double, 2>> points);

// An arrow in the box (x, y, width, height) pointing up (or down): its head
// takes the fraction `head` of the height.
void blockArrow(cairo_t* cr, double x, double y, double width, double height, double head, bool down);

void gear(cairo_t* cr, double cx, double cy, double size);
void leftArrow(cairo_t* cr, double cx, double cy, double size);
void house(cairo_t* cr, double cx, double cy, double size);
void playTriangle(cairo_t* cr, double cx, double cy, double size);
void cross(cairo_t* cr, double cx, double cy, double size);
void tick(cairo_t* cr, double cx, double cy, double size);
void magnifier(cairo_t* cr, double cx, double cy, double size);
void wand(cairo_t* cr, double cx, double cy, double size);
void circularArrow(cairo_t* cr, double cx, double cy, double size);
void shield(cairo_t* cr, double cx, double cy, double size);
void speaker(cairo_t* cr, double cx, double cy, double size);
void note(cairo_t* cr, double cx, double cy, double size);
void star5(cairo_t* cr, double cx, double cy, double size);

}  // namespace assetgen::ui::icons
