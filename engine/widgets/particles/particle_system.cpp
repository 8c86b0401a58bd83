/*
 * Connects the particle emitter to the node tree. Creation reads a description and its picture,
 * and the constructor gives the emitter its seed and schedules updates. Each update passes the
 * elapsed time and the node's current placement to the emitter, which holds the particles. Drawing
 * asks the emitter for quads, fits them to the picture and submits them together.
 */
#include "engine/widgets/particles/particle_system.hpp"

// Sections: loading, playing, drawing.

#include "engine/core/draw_context.hpp"
#include "engine/services/log.hpp"
#include "engine/widgets/particles/particle_description.hpp"
#include "engine/widgets/particles/particle_picture_fit.hpp"

namespace engine {
namespace {

TextureFrame loadPicture(const Context& context, std::string_view descriptionName, const ParticleConfig& config) {
  const std::string quoted = "particle description \"" + std::string(descriptionName) + "\": ";
  // Without a name the texture cache is not asked at all, and the empty frame returned has no
  // size, so quadStyle falls back to a square.
  if (config.textureFileName.empty()) {
    log(quoted + "no textureFileName; particles are drawn as plain squares");
    return {};
  }
  const std::string name = particleTextureName(context.files, descriptionName, config.textureFileName);
  TextureFrame picture = context.textures.get(name);
  if (picture.missing) {
    log(quoted + "texture \"" + name + "\" is missing or broken; drawing the stand-in picture");
  }
  return picture;
}

}  // namespace

// ---- Loading ------------------------------------------------------------------

ParticleSystem::ParticleSystem(ParticleConfig config, TextureFrame picture, bool hasDescription)
    : emitter_(std::move(config), nextParticleStreamSeed()),
      picture_(std::move(picture)),
      blend_(emitter_.config().blendMode()),
      hasDescription_(hasDescription) {
  // Stopped here because the emitter would otherwise run on default settings; resetSystem checks
  // the same flag.
  if (!hasDescription_) {
    emitter_.stop();
  }
  scheduleUpdate();
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(const Context& context, std::string_view descriptionName) {
  std::optional<ParticleConfig> config = loadParticleDescription(context.files, descriptionName);
  if (!config) {
    return std::make_unique<ParticleSystem>(ParticleConfig{}, TextureFrame{}, false);
  }
  // Must come before the config is moved into the system below, as it reads the texture name from
  // it.
  TextureFrame picture = loadPicture(context, descriptionName, *config);
  return std::make_unique<ParticleSystem>(std::move(*config), std::move(picture), true);
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(ParticleConfig config, TextureFrame picture) {
  return std::make_unique<ParticleSystem>(std::move(config), std::move(picture), true);
}

// ---- Playing ------------------------------------------------------------------

void ParticleSystem::resetSystem() {
  if (hasDescription_) {
    emitter_.reset();
  }
}

// Keeps the node's own transform apart from its parent's world transform; a node without a parent
// uses identity for the latter.
EmitterPlacement ParticleSystem::placement() const {
  const Node* holder = parent();
  return {nodeToParentTransform(), holder != nullptr ? holder->nodeToWorldTransform() : AffineTransform::identity()};
}

void ParticleSystem::update(double seconds) {
  emitter_.update(seconds, placement());
  // Checked after the emitter has moved on, so the step that ends the last particle also removes
  // the node. Removal stays last, as the parent owns its children and may destroy this one.
  if (autoRemoveOnFinish_ && !emitter_.isActive() && parent() != nullptr) {
    removeFromParent();
  }
}

// ---- Drawing ------------------------------------------------------------------

ParticleQuadStyle ParticleSystem::quadStyle() const {
  const Size picture = picture_.logicalSize;
  // A picture 64 wide and 128 high gives 2.
  const float aspect = picture.width > 0.0f ? picture.height / picture.width : 1.0f;
  return {vertexColor(), aspect};
}

// The node's world transform goes unused because placement() already brings it into the quads;
// applying it again would move them twice.
void ParticleSystem::draw(DrawContext& context, const AffineTransform&) {
  if (emitter_.particleCount() == 0) {
    return;
  }
  // The buffers must start empty, since appendQuads adds to them and the fitting below rewrites
  // every quad they hold.
  vertices_.clear();
  indices_.clear();
  // Quads in world space, moved to the target by the context.
  emitter_.appendQuads(placement(), AffineTransform::identity(), quadStyle(), vertices_, indices_);
  fitQuadsToPicture(vertices_, picture_);
  context.drawTriangles(picture_.texture.get(), blend_, vertices_, indices_, AffineTransform::identity());
}

}  // namespace engine
