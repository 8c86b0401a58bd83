#pragma once
// A fast decoder for the PNGs the game ships: 8-bit RGBA, RGB, grey, grey
// with alpha or palette, not interlaced, holding no chunk that would change
// the pixels (gamma, colour profiles and the like). For those it gives the
// same RGBA bytes as the general PNG decoder, several times faster: one
// inflate call over all the pixel data, then the row filters undone in place.
//
// Anything else - another format, a chunk it does not know, a broken CRC,
// a short or garbled stream - gives nothing, and the caller hands the bytes
// to the general decoder, which decodes them or says what is wrong. It
// never reads outside `bytes`.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/image/image.hpp"
#include "engine/image/image_trim.hpp"

namespace engine {

std::optional<Image> readCommonPng(std::span<const std::uint8_t> bytes);

// A picture trimmed of its fully transparent margins while it is decoded.
struct TrimmedPng {
  TrimmedImage trimmed;  // as trimTransparentMargins gives it
  int width = 0;         // the whole picture, margins included
  int height = 0;
};

// The same files as readCommonPng, giving the same pixels and offsets as
// trimming its image, without ever holding the whole picture in RGBA: the
// margins are found in the decoded rows and only what lies between them is
// expanded. A mostly empty page-sized picture costs little more memory
// than its compressed rows.
std::optional<TrimmedPng> readCommonPngTrimmed(std::span<const std::uint8_t> bytes);

}  // namespace engine
