#pragma once
// Deterministic PNG encoding of a canvas: straight (non-premultiplied) RGBA,
// no time stamp or text chunks, fixed compression, so the same pixels always
// give the same bytes.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "canvas.hpp"
#include "generator.hpp"

namespace assetgen {

std::vector<std::uint8_t> encodePng(const Canvas& canvas);
void writePng(const Output& output, std::string_view name, const Canvas& canvas);

// A colour with straight alpha, 0..255 each.
struct PaletteEntry {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};
// An 8-bit alpha canvas (CAIRO_FORMAT_A8) written as an indexed PNG: each
// alpha value picks its entry of `palette`. A quarter of the bytes of full
// colour, for pictures that are one colour ramp (glows, silhouettes).
std::vector<std::uint8_t> encodeIndexedPng(const Canvas& mask, const std::array<PaletteEntry, 256>& palette);

}  // namespace assetgen
