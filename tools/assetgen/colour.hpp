#pragma once
// Colour utilities shared by every drawing step: straight RGB(A) in 0..1,
// hex parsing, mixing and lightness changes in HSL, and setting a cairo
// source from a colour.

#include <cairo.h>

#include <cstdint>

namespace assetgen {

struct Rgb {
  double r = 0.0, g = 0.0, b = 0.0;
};

// 0xRRGGBB.
constexpr Rgb hexColour(std::uint32_t hex) {
  return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t);
// Moves the lightness towards white (amount > 0) or black (amount < 0), -1..1.
Rgb shade(Rgb colour, double amount);

void setSource(cairo_t* cr, Rgb colour, double alpha = 1.0);
void addStop(cairo_pattern_t* pattern, double offset, Rgb colour, double alpha = 1.0);

}  // namespace assetgen
