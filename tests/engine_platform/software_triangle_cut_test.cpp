// Meshes cut for SDL's software renderer: a turned mesh whose texture
// mapping would wrap is cut into pieces none of which wraps, that cover
// the same area and meet edge to edge (the two triangles of a quad cut
// their shared edge at the same points); small meshes and unturned
// rectangles, which SDL copies whole, are left as they are.
#include "engine/render/software_triangle_cut.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include "tests/engine_platform/drawing_helpers.hpp"

namespace engine {
namespace {

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};

// A width x height rectangle of the screen turned by `degrees` about
// (cx, cy), showing the uv box from (0, 0) to `uvEnd`.
Mesh turnedQuad(float cx, float cy, float width, float height, float degrees, Vec2 uvEnd = {1, 1}) {
  const double angle = degrees * std::numbers::pi / 180.0;
  const auto corner = [&](float dx, float dy) {
    return Vec2{cx + static_cast<float>(dx * std::cos(angle) - dy * std::sin(angle)),
                cy + static_cast<float>(dx * std::sin(angle) + dy * std::cos(angle))};
  };
  const float w = width / 2;
  const float h = height / 2;
  testing::Quad quad =
      testing::quad({corner(-w, -h), corner(w, -h), corner(w, h), corner(-w, h)}, {255, 255, 255, 255});
  quad.vertices[1].uv.x = quad.vertices[2].uv.x = uvEnd.x;
  quad.vertices[2].uv.y = quad.vertices[3].uv.y = uvEnd.y;
  return {{quad.vertices.begin(), quad.vertices.end()}, {testing::Quad::kIndices.begin(), testing::Quad::kIndices.end()}};
}

struct CutCase {
  const char* what;
  Mesh mesh;
  int textureWidth;
  int textureHeight;
  bool cut;
};

const CutCase kCuts[] = {
    {"a title turned at a phone's scale", turnedQuad(540, 576, 965, 475, 6), 1300, 640, true},
    {"the same title at the design scale", turnedQuad(320, 400, 572, 282, 6), 1300, 640, false},
    {"a page turned a little, larger than the screen", turnedQuad(540, 960, 2400, 3600, 0.5f), 2048, 2048, true},
    {"a thin turned stripe of a wide picture", turnedQuad(540, 960, 1900, 40, 30), 8192, 16, true},
    {"a small turned part far into a large picture", turnedQuad(300, 300, 260, 260, 45, {0.98f, 0.98f}), 16384,
     16384, true},
    {"a large unturned rectangle", turnedQuad(540, 960, 3000, 3000, 0), 4096, 4096, false},
    {"a large rectangle turned upside down", turnedQuad(540, 960, 3000, 3000, 180), 4096, 4096, false},
};

double area(const Vertex& a, const Vertex& b, const Vertex& c) {
  return std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                  (b.position.y - a.position.y) * (c.position.x - a.position.x)) /
         2.0;
}

double meshArea(const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
  double total = 0.0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    total += area(vertices[static_cast<std::size_t>(indices[i])], vertices[static_cast<std::size_t>(indices[i + 1])],
                  vertices[static_cast<std::size_t>(indices[i + 2])]);
  }
  return total;
}

// Edges by the exact places of their ends, and how many pieces have each.
std::map<std::tuple<float, float, float, float>, int> edgeUses(const std::vector<Vertex>& vertices,
                                                               const std::vector<int>& indices) {
  std::map<std::tuple<float, float, float, float>, int> uses;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    for (std::size_t k = 0; k < 3; ++k) {
      Vec2 a = vertices[static_cast<std::size_t>(indices[t + k])].position;
      Vec2 b = vertices[static_cast<std::size_t>(indices[t + (k + 1) % 3])].position;
      if (std::tie(b.x, b.y) < std::tie(a.x, a.y)) std::swap(a, b);
      ++uses[{a.x, a.y, b.x, b.y}];
    }
  }
  return uses;
}

TEST(SoftwareTriangleCut, CutsOnlyWhatWouldWrapIntoPiecesThatDoNotAndMeetEdgeToEdge) {
  for (const CutCase& c : kCuts) {
    SCOPED_TRACE(c.what);
    const int pieces = softwarePiecesPerEdge(c.mesh.vertices, c.mesh.indices, c.textureWidth, c.textureHeight);
    EXPECT_EQ(pieces > 1, c.cut) << pieces << " pieces";
    if (pieces == 1) continue;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    cutTriangles(c.mesh.vertices, c.mesh.indices, pieces, vertices, indices);
    EXPECT_EQ(softwarePiecesPerEdge(vertices, indices, c.textureWidth, c.textureHeight), 1) << "a piece still wraps";
    EXPECT_EQ(indices.size(), c.mesh.indices.size() * static_cast<std::size_t>(pieces * pieces));
    const double whole = meshArea(c.mesh.vertices, c.mesh.indices);
    EXPECT_NEAR(meshArea(vertices, indices), whole, whole * 1e-5);
    // Inside, every edge is shared by two pieces; only the quad's outline,
    // four edges cut `pieces` ways, has one.
    int outline = 0;
    for (const auto& [edge, uses] : edgeUses(vertices, indices)) {
      EXPECT_LE(uses, 2);
      outline += uses == 1 ? 1 : 0;
    }
    EXPECT_EQ(outline, 4 * pieces);
  }
}

TEST(SoftwareTriangleCut, PiecesCarryTheirShareOfPictureAndColour) {
  Mesh mesh = turnedQuad(540, 576, 965, 475, 6);
  mesh.vertices[0].color = {255, 0, 0, 255};
  mesh.vertices[2].color = {0, 0, 255, 55};
  const int pieces = softwarePiecesPerEdge(mesh.vertices, mesh.indices, 1300, 640);
  ASSERT_GT(pieces, 1);
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  cutTriangles(mesh.vertices, mesh.indices, pieces, vertices, indices);
  // Every point of the quad's diagonal, from either triangle, lies at the
  // share of the way its place says.
  const Vertex& from = mesh.vertices[0];
  const Vertex& to = mesh.vertices[2];
  int onDiagonal = 0;
  for (const Vertex& v : vertices) {
    const float t = (v.position.x - from.position.x) / (to.position.x - from.position.x);
    const float expectedY = from.position.y + t * (to.position.y - from.position.y);
    if (std::abs(v.position.y - expectedY) > 1e-3f) continue;
    ++onDiagonal;
    EXPECT_NEAR(v.uv.x, t, 1e-5f);
    EXPECT_NEAR(v.uv.y, t, 1e-5f);
    EXPECT_TRUE(testing::colourNear(
        v.color, {static_cast<std::uint8_t>(std::lround(255 * (1 - t))), 0, static_cast<std::uint8_t>(std::lround(255 * t)),
                  static_cast<std::uint8_t>(std::lround(255 - 200 * t))},
        1));
  }
  EXPECT_EQ(onDiagonal, 2 * (pieces + 1)) << "each triangle's points along the shared edge";
}

}  // namespace
}  // namespace engine
