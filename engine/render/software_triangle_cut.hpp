#pragma once
// Textured triangles cut small enough for SDL's software renderer.
//
// SDL's software renderer maps a picture onto a triangle through a 32-bit
// product: the triangle's doubled area, in half pixels, times the texel
// coordinates of one corner. Past 2^31 the product wraps and the whole
// triangle shows another part of the picture, or memory beside it: a
// title of 1300 texels turned at a phone's scale showed pieces of other
// columns and a stray row. Such a mesh is drawn as the same triangles,
// each cut into pieces x pieces smaller ones. A point on an edge comes from
// the edge's two corners alone, so two triangles that share an edge cut it
// at the same points and no pixel between them is left out or drawn twice.
// Triangles with a level and an upright edge are never counted: SDL draws
// such a pair as one copy of a rectangle, which maps no triangle.

#include <span>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

// How many pieces each edge of every triangle needs so that SDL maps the
// picture (of the given pixel size) onto none of them wrongly; 1 when the
// mesh can be drawn as it is.
int softwarePiecesPerEdge(std::span<const Vertex> vertices, std::span<const int> indices, int textureWidth,
                          int textureHeight);

// Every triangle of the mesh cut into pieces x pieces: the cut mesh
// replaces what `cutVertices` and `cutIndices` held.
void cutTriangles(std::span<const Vertex> vertices, std::span<const int> indices, int pieces,
                  std::vector<Vertex>& cutVertices, std::vector<int>& cutIndices);

}  // namespace engine
