/*
 * Builds the triangles for a set of particles and appends them to the caller's buffers. Each
 * particle's size and aspect give an extent, its rotation turns the four corner offsets, and the
 * combined transform places them. Corner order ties the offsets, texture coordinates and indices
 * together, so they must change as one.
 */
#include "engine/widgets/particles/particle_quads.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

std::uint8_t channel(float unit, std::uint8_t tint) {
  const float scaled = std::clamp(unit, 0.0f, 1.0f) * static_cast<float>(tint);
  // Rounds to nearest: 0.5 of a tint of 255 is 127.5 and becomes 128.
  return static_cast<std::uint8_t>(std::lround(scaled));
}

Color4B vertexColour(const Color4F& colour, Color4B tint) {
  return {channel(colour.r, tint.r), channel(colour.g, tint.g), channel(colour.b, tint.b), channel(colour.a, tint.a)};
}

// Aspect is height over width, and the longer side gets `size`: size 10 gives 5 by 10 at aspect 2,
// and 10 by 5 at aspect 0.5. An aspect that is not positive gives a square.
Size quadExtent(float size, float aspect) {
  if (!(aspect > 0.0f)) {
    return {size, size};
  }
  return aspect >= 1.0f ? Size{size / aspect, size} : Size{size, size * aspect};
}

// Corners top-left, top-right, bottom-left, bottom-right (y up) turned
// clockwise by `degrees`.
std::array<Vec2, 4> corners(Size extent, float degrees) {
  const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  const auto cosine = static_cast<float>(std::cos(radians));
  const auto sine = static_cast<float>(std::sin(radians));
  const float w = extent.width * 0.5f;
  const float h = extent.height * 0.5f;
  const auto turn = [&](float x, float y) { return Vec2{x * cosine + y * sine, y * cosine - x * sine}; };
  return {turn(-w, h), turn(w, h), turn(-w, -h), turn(w, -h)};
}

// V grows downwards, so the top corners have v = 0.
constexpr std::array<Vec2, 4> kCornerUv{Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}};
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 2, 1, 3};

}  // namespace

void appendParticleQuads(std::span<const Particle> particles, const AffineTransform& referenceToTarget,
                         const ParticleQuadStyle& style, std::vector<Vertex>& vertices, std::vector<int>& indices) {
  vertices.reserve(vertices.size() + particles.size() * 4);
  indices.reserve(indices.size() + particles.size() * 6);
  for (const Particle& p : particles) {
    const AffineTransform toTarget = referenceToTarget * p.birthFrame;
    const Color4B colour = vertexColour(p.colour, style.tint);
    // Read before the corners are pushed, so indices stay right when the buffer already holds
    // vertices: base 4 gives 4, 5, 6, 6, 5, 7.
    const auto base = static_cast<int>(vertices.size());
    const auto offsets = corners(quadExtent(p.size, style.aspect), p.rotation);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      vertices.push_back({toTarget.apply(p.position + offsets[i]), kCornerUv[i], colour});
    }
    for (const int index : kQuadIndices) {
      indices.push_back(base + index);
    }
  }
}

}  // namespace engine
