/*
 * Turns a particle configuration into single particles and moves them through their lives. Birth
 * draws the life and angle first, then the looks, then the motion of the configured mode, and ends
 * with a zero-length ageing step that fills in the current values. Ageing adds the step to the
 * age, moves the particle by the rule of its mode, and blends colour, size and rotation between
 * the drawn start and finish values. The random source is shared by the draws, so adding, dropping
 * or swapping one changes the values drawn after it.
 */
#include "engine/widgets/particles/particle_motion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

Vec2 direction(float degreesCounterClockwise) {
  const double radians = static_cast<double>(degreesCounterClockwise) * std::numbers::pi / 180.0;
  return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

float lerp(float from, float to, float t) { return from + (to - from) * t; }

Color4F lerp(const Color4F& from, const Color4F& to, float t) {
  return {lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t), lerp(from.a, to.a, t)};
}

float unitComponent(ParticleRandom& random, float value, float variance) {
  return std::clamp(random.vary(value, variance), 0.0f, 1.0f);
}

// Takes one draw per component in the order r, g, b, a, even where the variance is 0.
Color4F drawColour(ParticleRandom& random, const Color4F& value, const Color4F& variance) {
  const float r = unitComponent(random, value.r, variance.r);
  const float g = unitComponent(random, value.g, variance.g);
  const float b = unitComponent(random, value.b, variance.b);
  const float a = unitComponent(random, value.a, variance.a);
  return {r, g, b, a};
}

void drawLooks(Particle& p, const ParticleConfig& config, ParticleRandom& random) {
  p.startColour = drawColour(random, config.startColour, config.startColourVariance);
  p.finishColour = drawColour(random, config.finishColour, config.finishColourVariance);
  p.startSize = std::max(0.0f, random.vary(config.startSize, config.startSizeVariance));
  // Drawn even when the configured finish size is kSizeSameAsStart and the result is thrown away,
  // so both cases use up the same number of draws.
  const float finishSize = std::max(0.0f, random.vary(config.finishSize, config.finishSizeVariance));
  p.finishSize = config.finishSize == ParticleConfig::kSizeSameAsStart ? p.startSize : finishSize;
  p.startRotation = random.vary(config.rotationStart, config.rotationStartVariance);
  p.finishRotation = random.vary(config.rotationEnd, config.rotationEndVariance);
}

// Needs p.angle, which bornParticle draws beforehand, to point the velocity.
void drawGravityMotion(Particle& p, const ParticleConfig& config, ParticleRandom& random) {
  const float x = random.vary(0.0f, config.sourcePositionVariance.x);
  const float y = random.vary(0.0f, config.sourcePositionVariance.y);
  p.position = {x, y};
  const float speed = random.vary(config.speed, config.speedVariance);
  p.velocity = direction(p.angle) * speed;
  p.radialAcceleration = random.vary(config.radialAcceleration, config.radialAccelerationVariance);
  p.tangentialAcceleration = random.vary(config.tangentialAcceleration, config.tangentialAccelerationVariance);
}

void drawRadialMotion(Particle& p, const ParticleConfig& config, ParticleRandom& random) {
  // The circle runs from maxRadius at birth to minRadius at the end of life.
  p.startRadius = random.vary(config.maxRadius, config.maxRadiusVariance);
  p.finishRadius = random.vary(config.minRadius, config.minRadiusVariance);
  p.degreesPerSecond = random.vary(config.rotatePerSecond, config.rotatePerSecondVariance);
}

// Fraction of the life lived, 0..1.
float lifeFraction(const Particle& p) {
  // A life of 0 counts as fully lived, which avoids dividing by zero. Age 0.5 of a life of 2 gives
  // 0.25.
  return p.life > 0.0 ? static_cast<float>(std::min(p.age / p.life, 1.0)) : 1.0f;
}

void moveByGravity(Particle& p, float seconds, Vec2 gravity) {
  const float distance = p.position.length();
  // At the exact origin there is no outward direction, so both directions become zero and gravity
  // alone acts.
  const Vec2 radial = distance > 0.0f ? p.position * (1.0f / distance) : Vec2{};
  const Vec2 tangential{-radial.y, radial.x};
  const Vec2 acceleration = radial * p.radialAcceleration + tangential * p.tangentialAcceleration + gravity;
  // Velocity changes before position, so the move below already uses the new speed.
  p.velocity += acceleration * seconds;
  p.position += p.velocity * seconds;
}

void placeOnCircle(Particle& p, float t) {
  // Worked out from the total age, not added up step by step: angle 90 at 30 degrees a second is
  // 150 at age 2.
  const float degrees = p.angle + p.degreesPerSecond * static_cast<float>(p.age);
  p.position = direction(degrees) * lerp(p.startRadius, p.finishRadius, t);
}

}  // namespace

Particle bornParticle(const ParticleConfig& config, ParticleRandom& random, const AffineTransform& birthFrame) {
  Particle p;
  p.birthFrame = birthFrame;
  p.life = std::max(0.0f, random.vary(config.lifespan, config.lifespanVariance));
  p.angle = random.vary(config.angle, config.angleVariance);
  drawLooks(p, config, random);
  if (config.mode == EmitterMode::Gravity) {
    drawGravityMotion(p, config, random);
  } else {
    drawRadialMotion(p, config, random);
  }
  // A step of 0 leaves a gravity particle where it is, but sets the first colour, size and
  // rotation, and in radial mode the first position.
  ageParticle(p, 0.0, config);
  return p;
}

void ageParticle(Particle& p, double seconds, const ParticleConfig& config) {
  p.age += seconds;
  const float t = lifeFraction(p);
  if (config.mode == EmitterMode::Gravity) {
    moveByGravity(p, static_cast<float>(seconds), config.gravity);
  } else {
    placeOnCircle(p, t);
  }
  p.colour = lerp(p.startColour, p.finishColour, t);
  p.size = lerp(p.startSize, p.finishSize, t);
  p.rotation = lerp(p.startRotation, p.finishRotation, t);
}

}  // namespace engine
