/*
 * Blends colours directly in RGB, but changes lightness by way of HSL so that hue and saturation
 * survive. shade converts with toHsl, moves the lightness and converts back with fromHsl; the
 * remaining functions hand a colour and its alpha to cairo.
 */
#include "colour.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

struct Hsl {
  double h = 0.0, s = 0.0, l = 0.0;
};

Hsl toHsl(Rgb c) {
  const double maxC = std::max({c.r, c.g, c.b});
  const double minC = std::min({c.r, c.g, c.b});
  Hsl out{0.0, 0.0, (maxC + minC) / 2.0};
  const double delta = maxC - minC;
  // A grey has no hue, and black or white would make the saturation divide by zero, so hue and
  // saturation stay 0.
  if (delta < 1e-9) {
    return out;
  }
  out.s = delta / (1.0 - std::abs(2.0 * out.l - 1.0));
  if (maxC == c.r) {
    // The added 6 keeps the hue from going negative: (1, 0, 1) gives -1 + 6 = 5, later 300
    // degrees.
    out.h = std::fmod((c.g - c.b) / delta + 6.0, 6.0);
  } else if (maxC == c.g) {
    out.h = (c.b - c.r) / delta + 2.0;
  } else {
    out.h = (c.r - c.g) / delta + 4.0;
  }
  out.h *= 60.0;
  return out;
}

Rgb fromHsl(Hsl c) {
  const double chroma = (1.0 - std::abs(2.0 * c.l - 1.0)) * c.s;
  const double hPrime = c.h / 60.0;
  const double x = chroma * (1.0 - std::abs(std::fmod(hPrime, 2.0) - 1.0));
  Rgb base;
  if (hPrime < 1) base = {chroma, x, 0};
  else if (hPrime < 2) base = {x, chroma, 0};
  else if (hPrime < 3) base = {0, chroma, x};
  else if (hPrime < 4) base = {0, x, chroma};
  else if (hPrime < 5) base = {x, 0, chroma};
  else base = {chroma, 0, x};
  const double m = c.l - chroma / 2.0;
  return {base.r + m, base.g + m, base.b + m};
}

}  // namespace

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb shade(Rgb colour, double amount) {
  Hsl hsl = toHsl(colour);
  // The amount is a share of the distance left: lightness 0.4 becomes 0.7 at amount 0.5 and 0.2 at
  // -0.5.
  hsl.l = amount >= 0 ? hsl.l + (1.0 - hsl.l) * amount : hsl.l * (1.0 + amount);
  hsl.l = std::clamp(hsl.l, 0.0, 1.0);
  return fromHsl(hsl);
}

void setSource(cairo_t* cr, Rgb colour, double alpha) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

void addStop(cairo_pattern_t* pattern, double offset, Rgb colour, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r, colour.g, colour.b, alpha);
}

}  // namespace assetgen
