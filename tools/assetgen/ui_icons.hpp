#pragma once
// Icon outlines for the round buttons, each centred on (cx, cy) and about
// `size` pixels across, added to the current path (filled even-odd).

#include <cairo.h>

namespace assetgen::ui::icons {

void gear(cairo_t* cr, double cx, double cy, double size);
void leftArrow(cairo_t* cr, double cx, double cy, double size);
void house(cairo_t* cr, double cx, double cy, double size);
void playTriangle(cairo_t* cr, double cx, double cy, double size);
void cross(cairo_t* cr, double cx, double cy, double size);
void magnifier(cairo_t* cr, double cx, double cy, double size);
void wand(cairo_t* cr, double cx, double cy, double size);
void circularArrow(cairo_t* cr, double cx, double cy, double size);
void shield(cairo_t* cr, double cx, double cy, double size);
void speaker(cairo_t* cr, double cx, double cy, double size);
void note(cairo_t* cr, double cx, double cy, double size);
void star5(cairo_t* cr, double cx, double cy, double size);

}  // namespace assetgen::ui::icons
