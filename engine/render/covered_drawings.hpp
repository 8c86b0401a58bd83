#pragma once
// Drawings of a frame that a later one overwrites whole are not drawn.
//
// A drawing that copies an unturned rectangle without blending (BlendMode
// None, no clip) replaces every pixel it covers, whatever lay beneath: the
// decoration screen's full-width panel art covers the panel picture drawn
// just before it. An earlier drawing whose pixels all lie inside such a
// rectangle is dropped, so the frame leaves the same pixels for less
// drawing. A pixel counts as covered by the rectangle only when it lies
// wholly inside (any rasteriser covers it), and an earlier drawing reaches
// every pixel its corners' box touches on the screen and inside its clip
// (on an accelerated renderer a stretched copy of the full-width panel
// picture spans a pixel past both edges of the screen). A drawing made of
// quads (a batch of a stretched copy's bands) is dropped when each of its
// quads lies inside one quad of the later copies. Clears stay: a frame's start is
// recognised by its clear (frame_start_cache.hpp). The plain way
// (GEM_PLAIN_RENDERER=1, engine/core/plain_renderer.hpp) drops none.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/frame_start_cache.hpp"

namespace engine {

// Drops the covered drawings among drawings [0, count) on a screen whose
// whole is `screen`, keeping the order of the rest, and returns how many
// are left.
std::size_t dropCoveredDrawings(std::vector<SdlDrawing>& drawings, std::size_t count, const SDL_Rect& screen);

// Rows of the screen, [top, bottom).
struct RowSpan {
  int top, bottom;
};

// The rows that plain copies among `drawings` overwrite whole across a
// screen `screenWidth` pixels wide, in order and merged.
std::vector<RowSpan> rowsOverwrittenWhole(std::span<const SdlDrawing> drawings, int screenWidth);

}  // namespace engine
