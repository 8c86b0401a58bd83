#pragma once
// A node that plays a particle effect from a particle description file.
//
// Sections of this header: creation, the configured duration, playing,
// position type, looks.
//
// The node emits at its own origin (position, with no content size) and
// updates itself every frame while on the stage, with the frame's exact
// seconds. It draws its live particles in one submission: one texture, one
// blend mode. Node scale, rotation, colour and opacity apply to the
// particles; the position type decides which later moves they follow (see
// ParticlePositionType in particle_emitter.hpp).
//
// Each system draws its own random stream, taken in creation order from the
// process-wide seed of particle_seed.hpp, so a headless run repeats.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/context.hpp"
#include "engine/core/node.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/widgets/particles/particle_emitter.hpp"
#include "engine/widgets/particles/particle_seed.hpp"

namespace engine {

class ParticleSystem : public Node {
 public:
  // The value of duration() for an effect that emits until it is stopped.
  static constexpr double kForever = -1.0;

  // --- Creation --------------------------------------------------------------
  // Reads `descriptionName` through context.files and loads the texture its
  // textureFileName names through context.textures, looking beside the
  // description first. The system starts emitting at once. Problems go to the
  // log: values the reader had to default, a missing texture (the cache's
  // stand-in picture is drawn), no texture name (plain coloured squares). A
  // missing or broken description gives an inactive system that draws
  // nothing and that resetSystem() cannot start. Never nullptr.
  static std::unique_ptr<ParticleSystem> create(const Context& context, std::string_view descriptionName);
  // An effect built in code (benchmarks, tests); `picture` may be empty.
  static std::unique_ptr<ParticleSystem> create(ParticleConfig config, TextureFrame picture);

  // False when the description could not be read.
  bool hasDescription() const { return hasDescription_; }
  const ParticleConfig& config() const { return emitter_.config(); }

  // --- Configured duration ----------------------------------------------------
  // Seconds of emission after each (re)start as the description says, or
  // kForever (-1) for an effect that emits until stopSystem(). Callers that
  // wait "duration plus a margin" must check emitsForever() first: adding to
  // -1 would wait for the margin less one second, not forever. The last
  // particle of a finite effect dies at most config().longestLife() seconds
  // after the duration.
  double duration() const { return config().duration; }
  bool emitsForever() const { return duration() < 0.0; }

  // --- Playing ------------------------------------------------------------------
  // No new particles; the live ones play out.
  void stopSystem() { emitter_.stop(); }
  // Clears every particle and starts emitting again from the beginning.
  void resetSystem();
  // Emitting, or particles still alive.
  bool isActive() const { return emitter_.isActive(); }
  std::size_t particleCount() const { return emitter_.particleCount(); }
  // When set, the system removes itself from its parent at the first update
  // that finds it inactive (emission over and every particle gone).
  void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
  bool autoRemoveOnFinish() const { return autoRemoveOnFinish_; }

  // --- Position type ------------------------------------------------------------
  // Free (the default) until set. Changing it clears the live particles.
  ParticlePositionType positionType() const { return emitter_.positionType(); }
  void setPositionType(ParticlePositionType type) { emitter_.setPositionType(type); }

  // --- Looks --------------------------------------------------------------------
  // Replaces the picture every particle shows (live ones included) and holds
  // its texture.
  void setTexture(const TextureFrame& picture) { picture_ = picture; }
  const TextureFrame& texture() const { return picture_; }
  NodeDetails details() const override { return {picture_.name, std::nullopt}; }
  BlendMode blendMode() const { return blend_; }
  void setBlendMode(BlendMode blend) { blend_ = blend; }

  // Use create(); public for std::make_unique.
  ParticleSystem(ParticleConfig config, TextureFrame picture, bool hasDescription);

 protected:
  void update(double seconds) override;
  void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

 private:
  EmitterPlacement placement() const;
  ParticleQuadStyle quadStyle() const;

  ParticleEmitter emitter_;
  TextureFrame picture_;
  BlendMode blend_;
  bool hasDescription_;
  bool autoRemoveOnFinish_ = false;
  // Reused between frames.
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
