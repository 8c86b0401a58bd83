#pragma once
// Deterministic PNG encoding of a canvas: straight (non-premultiplied) RGBA,
// no time stamp or text chunks, fixed compression, so the same pixels always
// give the same bytes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "canvas.hpp"
#include "generator.hpp"

namespace assetgen {

std::vector<std::uint8_t> encodePng(const Canvas& canvas);
void writePng(const Output& output, std::string_view name, const Canvas& canvas);

}  // namespace assetgen
