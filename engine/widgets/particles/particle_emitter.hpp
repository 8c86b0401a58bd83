#pragma once
// The particle simulation behind a particle-system node: emission over exact
// time, the two motion modes, looks over each particle's life, the three
// position types, stop, reset and the textured quads of a frame.
//
// Spaces. A particle lives in its birth frame: the emitter's own space at the
// moment it was emitted (origin at the emitter, emitter units, y up). Its
// birthFrame maps that into the reference space of the position type:
//   Free      reference = world.   Particles stay where they were emitted,
//                                  whatever the emitter and its parents do later.
//   Relative  reference = the emitter's parent. Particles follow the parent but
//                                  not later moves of the emitter inside it.
//   Grouped   reference = the emitter itself. Particles move, turn and scale
//                                  with the emitter.
// The scene graph says where the emitter stands with an EmitterPlacement, at
// every update (for new particles) and when drawing.
//
// Time. Emission instants lie at k / emissionRate seconds after the (re)start,
// k = 0, 1, ..., before the configured duration. Each update handles every
// instant inside its step and ages a newborn by the rest of the step, so the
// same total time emits the same particles whatever the frame steps. A full
// pool skips an instant; a slot frees at the exact moment its particle dies.
// Instants whose particle could not live to the end of the step are skipped
// unseen, so even an hour-long step costs no more than the longest life.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/render/renderer.hpp"
#include "engine/widgets/particles/particle_config.hpp"
#include "engine/widgets/particles/particle_random.hpp"

namespace engine {

enum class ParticlePositionType { Free, Relative, Grouped };

struct EmitterPlacement {
  AffineTransform emitterToParent;  // the emitter node's own transform
  AffineTransform parentToWorld;    // its parent's node-to-world transform
};

struct Particle {
  // What a frame draws.
  Vec2 position;               // in the birth frame
  float size = 0.0f;           // side of the particle's square, emitter units
  float rotation = 0.0f;       // degrees clockwise
  Color4F colour;              // components 0..1
  AffineTransform birthFrame;  // birth frame -> reference space

  double age = 0.0;   // seconds since birth
  double life = 0.0;  // dies when age reaches life

  // Start and end of the looks.
  Color4F startColour, finishColour;
  float startSize = 0.0f, finishSize = 0.0f;
  float startRotation = 0.0f, finishRotation = 0.0f;

  // Gravity mode.
  Vec2 velocity;
  float radialAcceleration = 0.0f, tangentialAcceleration = 0.0f;
  // Radial mode.
  float angle = 0.0f;  // degrees counter-clockwise at birth
  float degreesPerSecond = 0.0f;
  float startRadius = 0.0f, finishRadius = 0.0f;
};

// How quads are coloured and shaped beyond the particle's own looks.
struct ParticleQuadStyle {
  Color4B tint;         // node colour and opacity, multiplied with each particle's colour
  float aspect = 1.0f;  // texture height / width; the longer side of a quad is the particle size
};

class ParticleEmitter {
 public:
  // Starts emitting at once, as a freshly created effect does.
  ParticleEmitter(ParticleConfig config, std::uint32_t seed);

  const ParticleConfig& config() const { return config_; }

  ParticlePositionType positionType() const { return positionType_; }
  // Clears the live particles: their birth frames belong to the old type.
  void setPositionType(ParticlePositionType type);

  // Advances by `seconds` (ignored unless positive). New particles are born
  // where `placement` puts the emitter.
  void update(double seconds, const EmitterPlacement& placement);

  // No new particles; the live ones play out.
  void stop();
  // Clears every particle and starts emitting again from the beginning. The
  // random source runs on, so each burst differs.
  void reset();

  bool isEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool isActive() const { return emitting_ || !particles_.empty(); }
  std::size_t particleCount() const { return particles_.size(); }
  // Oldest first.
  std::span<const Particle> particles() const { return particles_; }

  // Reference space of the position type -> world, for the given placement.
  AffineTransform referenceToWorld(const EmitterPlacement& placement) const;

  // Appends one quad per particle, oldest first: 4 vertices (top-left,
  // top-right, bottom-left, bottom-right of the picture) and 6 indices that
  // count from the start of `vertices`, so both are submitted together.
  void appendQuads(const EmitterPlacement& placement, const AffineTransform& worldToTarget,
                   const ParticleQuadStyle& style, std::vector<Vertex>& vertices, std::vector<int>& indices) const;

 private:
  struct Newborn {
    Particle particle;
    double secondsLeft;  // of the step it was born in
  };

  std::vector<Newborn> emitDuring(double seconds, const AffineTransform& birthFrame);
  void stopAfterDuration();

  ParticleConfig config_;
  ParticleRandom random_;
  ParticlePositionType positionType_ = ParticlePositionType::Free;
  std::vector<Particle> particles_;
  double elapsed_ = 0.0;          // since the (re)start
  std::int64_t nextInstant_ = 0;  // index of the next emission instant
  bool emitting_ = true;
};

}  // namespace engine
