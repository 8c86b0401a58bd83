#pragma once
// Particle quads for pictures trimmed of their transparent margins: the
// texture covers only part of the logical picture, so each quad shrinks to
// the part of its square where that texture lies, and the particle looks as
// large as the untrimmed picture would.

#include <span>

#include "engine/render/renderer.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

// `vertices` holds whole quads as appendParticleQuads writes them (top-left,
// top-right, bottom-left, bottom-right of the picture). Leaves them alone
// when the texture fills the whole picture.
void fitQuadsToPicture(std::span<Vertex> vertices, const TextureFrame& picture);

}  // namespace engine
