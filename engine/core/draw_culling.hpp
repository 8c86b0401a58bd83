#pragma once
// Which submissions can leave a mark on the target. Drawing nothing costs
// the software renderer as much as drawing: a shade at opacity 0 still
// blends every pixel it covers, a popup scaled to 0 still rasterises its
// empty triangles, a picture off the screen is still scaled into a
// scratch surface. Such submissions are dropped before they reach the
// renderer; everything else is drawn exactly as before.

#include <span>

#include "engine/core/geometry.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// False only when the triangles cannot change a pixel of `bounds` (target
// pixels): every vertex fully transparent under a blending mode, a box of
// no width or height, or a box more than a pixel outside `bounds`.
bool mayCoverPixels(std::span<const Vertex> targetVertices, BlendMode blend, const Rect& bounds);

}  // namespace engine
