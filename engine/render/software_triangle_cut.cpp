#include "engine/render/software_triangle_cut.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// SDL's product is an int.
constexpr double kLargestProduct = 2147483647.0;
// Pieces aim at half of it: their corners land on whole pixels as well,
// which may make a piece a little larger than its share.
constexpr double kPieceProduct = kLargestProduct / 2.0;
// A triangle far larger than any screen would need more; SDL clips what
// lies off the screen anyway, and the few pieces it is given keep the
// drawing bounded.
constexpr int kMostPieces = 64;

// The corner as SDL places it: truncated to a whole pixel, in half pixels.
double halfPixels(float coordinate) { return std::trunc(static_cast<double>(coordinate)) * 2.0; }

double texel(float uv, int size) { return std::abs(std::trunc(static_cast<double>(uv) * size)); }

// SDL's product for the triangle, taking the largest texel coordinate of
// its corners (SDL takes the third's).
double mappingProduct(const Vertex& a, const Vertex& b, const Vertex& c, int textureWidth, int textureHeight) {
  const double abX = halfPixels(b.position.x) - halfPixels(a.position.x);
  const double abY = halfPixels(b.position.y) - halfPixels(a.position.y);
  const double acX = halfPixels(c.position.x) - halfPixels(a.position.x);
  const double acY = halfPixels(c.position.y) - halfPixels(a.position.y);
  const double area = std::abs(abX * acY - abY * acX);
  double largestTexel = 0.0;
  for (const Vertex* corner : {&a, &b, &c}) {
    largestTexel = std::max({largestTexel, texel(corner->uv.x, textureWidth), texel(corner->uv.y, textureHeight)});
  }
  return area * largestTexel;
}

// One edge level and one upright: half of a rectangle SDL may copy whole.
bool halfOfARectangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  const std::array<std::pair<Vec2, Vec2>, 3> edges{{{a.position, b.position}, {b.position, c.position},
                                                    {c.position, a.position}}};
  const bool level = std::any_of(edges.begin(), edges.end(), [](const auto& e) { return e.first.y == e.second.y; });
  const bool upright = std::any_of(edges.begin(), edges.end(), [](const auto& e) { return e.first.x == e.second.x; });
  return level && upright;
}

// The point of the triangle with whole weights wa + wb + wc == n on its
// corners. Each term is exact in double and the terms are added in one
// order, so a point of an edge, whose third weight is 0, comes out the same
// from either triangle of the edge, and a corner (weight n) as itself.
Vertex latticePoint(const Vertex& a, const Vertex& b, const Vertex& c, int wa, int wb, int wc) {
  const double n = wa + wb + wc;
  const auto mix = [&](double at, double bt, double ct) { return (wa * at + wb * bt + wc * ct) / n; };
  const auto place = [&](Vec2 Vertex::*field) {
    return Vec2{static_cast<float>(mix((a.*field).x, (b.*field).x, (c.*field).x)),
                static_cast<float>(mix((a.*field).y, (b.*field).y, (c.*field).y))};
  };
  const auto channel = [&](std::uint8_t Color4B::*part) {
    return static_cast<std::uint8_t>(std::lround(mix(a.color.*part, b.color.*part, c.color.*part)));
  };
  return {place(&Vertex::position), place(&Vertex::uv),
          {channel(&Color4B::r), channel(&Color4B::g), channel(&Color4B::b), channel(&Color4B::a)}};
}

// Appends the lattice of the triangle's points, i pieces towards b and j
// towards c from a, row after row of j, and the pieces between them.
void appendCutTriangle(const Vertex& a, const Vertex& b, const Vertex& c, int n, std::vector<Vertex>& vertices,
                       std::vector<int>& indices) {
  const int first = static_cast<int>(vertices.size());
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i + j <= n; ++i) vertices.push_back(latticePoint(a, b, c, n - i - j, i, j));
  }
  const auto at = [first, n](int i, int j) { return first + j * (n + 1) - j * (j - 1) / 2 + i; };
  // Each cell: the piece pointing as the triangle does and, inside, the one
  // pointing the other way; both turn as it does.
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i + j < n; ++i) {
      indices.insert(indices.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
      if (i + j + 1 < n) indices.insert(indices.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  }
}

}  // namespace

int softwarePiecesPerEdge(std::span<const Vertex> vertices, std::span<const int> indices, int textureWidth,
                          int textureHeight) {
  double worst = 0.0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vertex& a = vertices[static_cast<std::size_t>(indices[i])];
    const Vertex& b = vertices[static_cast<std::size_t>(indices[i + 1])];
    const Vertex& c = vertices[static_cast<std::size_t>(indices[i + 2])];
    if (halfOfARectangle(a, b, c)) continue;
    worst = std::max(worst, mappingProduct(a, b, c, textureWidth, textureHeight));
  }
  if (!(worst > kLargestProduct)) return 1;
  // Pieces of a triangle cut n ways along each edge have 1/n^2 of its area.
  return std::min(kMostPieces, static_cast<int>(std::ceil(std::sqrt(worst / kPieceProduct))));
}

void cutTriangles(std::span<const Vertex> vertices, std::span<const int> indices, int pieces,
                  std::vector<Vertex>& cutVertices, std::vector<int>& cutIndices) {
  cutVertices.clear();
  cutIndices.clear();
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    appendCutTriangle(vertices[static_cast<std::size_t>(indices[t])], vertices[static_cast<std::size_t>(indices[t + 1])],
                      vertices[static_cast<std::size_t>(indices[t + 2])], pieces, cutVertices, cutIndices);
  }
}

}  // namespace engine
