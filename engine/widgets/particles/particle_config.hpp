#pragma once
// What a particle effect looks like and how it moves: the values of one
// particle description, as particle editors write them, after reading and
// clamping (see particle_config_reader.hpp).
//
// Every value with a "variance" is drawn per particle as
// value + variance * u with u uniform in [-1, 1).
// Angles are degrees counter-clockwise from +x (90 points up), in the
// emitter's own y-up space; particle spin (rotation) is degrees clockwise,
// like node rotation.

#include <optional>
#include <string>

#include "engine/core/geometry.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

enum class EmitterMode {
  Gravity,  // particles fly off with a speed and feel gravity, radial and tangential acceleration
  Radial,   // particles circle the emitter, their radius moving from maxRadius to minRadius
};

struct ParticleConfig {
  // A finishSize of this value means: end as large as the particle started.
  static constexpr float kSizeSameAsStart = -1.0f;
  // Upper bound of emissionRate(), whatever the description says.
  static constexpr double kMaxEmissionRate = 100000.0;

  int maxParticles = 0;    // live particles at most, 0..10000
  double duration = -1.0;  // seconds of emission; -1: forever
  EmitterMode mode = EmitterMode::Gravity;

  float angle = 0.0f, angleVariance = 0.0f;
  float lifespan = 0.0f, lifespanVariance = 0.0f;  // seconds; lifespan >= 0

  // Gravity mode.
  float speed = 0.0f, speedVariance = 0.0f;                                    // units per second
  Vec2 gravity;                                                                // units per second squared
  float radialAcceleration = 0.0f, radialAccelerationVariance = 0.0f;          // away from the emitter's origin
  float tangentialAcceleration = 0.0f, tangentialAccelerationVariance = 0.0f;  // counter-clockwise
  Vec2 sourcePositionVariance;  // particles are born anywhere in this box around the origin

  // Radial mode.
  float maxRadius = 0.0f, maxRadiusVariance = 0.0f;              // radius at birth
  float minRadius = 0.0f, minRadiusVariance = 0.0f;              // radius at death
  float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;  // degrees counter-clockwise

  // Looks, interpolated linearly over each particle's life. Colour
  // components are 0..1 (clamped per particle); sizes are the side of the
  // particle's square in emitter units.
  Color4F startColour, startColourVariance{0, 0, 0, 0};
  Color4F finishColour, finishColourVariance{0, 0, 0, 0};
  float startSize = 0.0f, startSizeVariance = 0.0f;
  float finishSize = kSizeSameAsStart, finishSizeVariance = 0.0f;
  float rotationStart = 0.0f, rotationStartVariance = 0.0f;
  float rotationEnd = 0.0f, rotationEndVariance = 0.0f;

  // GL blend factors as the editors store them (770 = source alpha,
  // 771 = one minus source alpha, 1 = one, 0 = zero).
  int blendSource = 770;
  int blendDestination = 771;
  std::string textureFileName;
  // Particles per second when the description names it ("emissionRate", as
  // some editors write it); 0 means: derive it from the pool and the life.
  double statedEmissionRate = 0.0;

  // Particles per second: the stated rate when there is one, otherwise as
  // editors define it, maxParticles / lifespan, so that a steady emitter
  // just fills its pool. 0 when nothing can live.
  double emissionRate() const;
  // Longest life a particle can draw.
  double longestLife() const;
  BlendMode blendMode() const;
};

// How our renderer draws a GL blend-factor pair. Our textures carry straight
// alpha, so "one, one minus source alpha" (meant for premultiplied pictures)
// is drawn as plain alpha. nullopt for a pair with no counterpart.
std::optional<BlendMode> blendModeForFactors(int source, int destination);

}  // namespace engine
