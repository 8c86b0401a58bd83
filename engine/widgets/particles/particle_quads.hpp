#pragma once
// Textured quads of live particles, in pixels of the render target.

#include <span>
#include <vector>

#include "engine/widgets/particles/particle_emitter.hpp"

namespace engine {

// One quad per particle: its square (shaped by style.aspect) turned by its
// rotation around its position, mapped by referenceToTarget * birthFrame.
void appendParticleQuads(std::span<const Particle> particles, const AffineTransform& referenceToTarget,
                         const ParticleQuadStyle& style, std::vector<Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
