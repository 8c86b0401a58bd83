/*
 * Advances a pool of particles step by step and hands it over for drawing. An update first works
 * out the births of the step from the pool as it stood at the start, then ages and removes the old
 * particles, and finally adds the newborns that survive. elapsed_ and nextInstant_ carry the
 * emission schedule from one step to the next, and they only make sense together.
 */
#include "engine/widgets/particles/particle_emitter.hpp"

// Sections: helpers, placement by position type, lifecycle, emission, drawing.

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

#include "engine/widgets/particles/particle_motion.hpp"
#include "engine/widgets/particles/particle_quads.hpp"

namespace engine {
namespace {

// Frame steps summed in double drift by far less than this; it keeps an
// instant that lands on the end of a step from slipping into the next one.
constexpr double kTimeTolerance = 1e-9;
// Just below the largest std::int64_t, about 9.22e18, so the cast below stays defined.
constexpr double kMostInstants = 9e18;

// How many emission instants k / rate lie before `time`.
std::int64_t instantsBefore(double time, double rate) {
  // At 10 per second, a time of 0.25 gives ceil(2.5) = 3 instants: 0, 0.1 and 0.2. A time of 0.3
  // also gives 3, as the instant at 0.3 belongs to the next step; without the tolerance, a sum
  // slightly above 0.3 would give 4.
  if (time <= 0.0) {
    return 0;
  }
  return static_cast<std::int64_t>(std::ceil(std::min(time * rate - kTimeTolerance, kMostInstants)));
}

// Moments (seconds into the current step) at which live particles die.
using DeathQueue = std::priority_queue<double, std::vector<double>, std::greater<>>;

DeathQueue deathsWithin(std::span<const Particle> particles, double seconds) {
  DeathQueue deaths;
  for (const Particle& p : particles) {
    // Ages are still those at the start of the step, so the remaining life is also the moment of
    // death within it.
    if (p.life - p.age <= seconds) {
      deaths.push(p.life - p.age);
    }
  }
  return deaths;
}

// The counterpart of referenceToWorld: for one placement, the two together make up the full
// emitter-to-world transform for each type. A change to one needs the matching change in the
// other.
AffineTransform emitterToReference(ParticlePositionType type, const EmitterPlacement& placement) {
  switch (type) {
    case ParticlePositionType::Free:
      return placement.parentToWorld * placement.emitterToParent;
    case ParticlePositionType::Relative:
      return placement.emitterToParent;
    case ParticlePositionType::Grouped:
      break;
  }
  return AffineTransform::identity();
}

}  // namespace

// ---- Placement by position type ---------------------------------------------------

AffineTransform ParticleEmitter::referenceToWorld(const EmitterPlacement& placement) const {
  switch (positionType_) {
    case ParticlePositionType::Free:
      break;
    case ParticlePositionType::Relative:
      return placement.parentToWorld;
    case ParticlePositionType::Grouped:
      return placement.parentToWorld * placement.emitterToParent;
  }
  return AffineTransform::identity();
}

// ---- Lifecycle ------------------------------------------------------------------

ParticleEmitter::ParticleEmitter(ParticleConfig config, std::uint32_t seed)
    : config_(std::move(config)), random_(seed) {}

void ParticleEmitter::setPositionType(ParticlePositionType type) {
  positionType_ = type;
  particles_.clear();
}

void ParticleEmitter::stop() { emitting_ = false; }

void ParticleEmitter::reset() {
  particles_.clear();
  elapsed_ = 0.0;
  nextInstant_ = 0;
  emitting_ = true;
}

void ParticleEmitter::update(double seconds, const EmitterPlacement& placement) {
  // Written as a negation so that NaN is turned away too.
  if (!(seconds > 0.0)) {
    return;
  }
  // Must come before the ageing and before elapsed_ moves on, because it reads both as they were
  // at the start of the step.
  std::vector<Newborn> newborns = emitDuring(seconds, emitterToReference(positionType_, placement));
  for (Particle& p : particles_) {
    ageParticle(p, seconds, config_);
  }
  std::erase_if(particles_, [](const Particle& p) { return !isAlive(p); });
  // Newborns are aged apart, by their own share of the step, and appended in birth order after the
  // survivors, which keeps the pool oldest first.
  for (Newborn& newborn : newborns) {
    ageParticle(newborn.particle, newborn.secondsLeft, config_);
    if (isAlive(newborn.particle)) {
      particles_.push_back(newborn.particle);
    }
  }
  elapsed_ += seconds;
  stopAfterDuration();
}

void ParticleEmitter::stopAfterDuration() {
  // Summed frame steps can end a hair short of the duration; the tolerance still counts that as
  // reached.
  if (config_.duration >= 0.0 && elapsed_ >= config_.duration - kTimeTolerance) {
    emitting_ = false;
  }
}

// ---- Emission -------------------------------------------------------------------

std::vector<ParticleEmitter::Newborn> ParticleEmitter::emitDuring(double seconds, const AffineTransform& birthFrame) {
  const double rate = config_.emissionRate();
  if (!emitting_ || rate <= 0.0) {
    return {};
  }
  const double stepEnd = elapsed_ + seconds;
  const double emissionEnd = config_.duration >= 0.0 ? std::min(stepEnd, config_.duration) : stepEnd;
  const std::int64_t endInstant = instantsBefore(emissionEnd, rate);
  // Whatever is born before this is dead by the end of the step. With 50 per second and a longest
  // life of 2 seconds, an hour-long first step starts at instant 179900 and handles only 100.
  const std::int64_t firstVisible = instantsBefore(stepEnd - config_.longestLife(), rate);
  std::int64_t instant = std::max(nextInstant_, firstVisible);
  // Moves past every instant of the step, including those a full pool skips; they are not made up
  // for later.
  nextInstant_ = std::max(nextInstant_, endInstant);

  DeathQueue deaths = deathsWithin(particles_, seconds);
  std::size_t live = particles_.size();
  const auto capacity = static_cast<std::size_t>(config_.maxParticles);
  std::vector<Newborn> newborns;
  for (; instant < endInstant; ++instant) {
    // Rounding can put an instant slightly before the step, hence the lower bound of zero.
    const double moment = std::max(0.0, static_cast<double>(instant) / rate - elapsed_);
    for (; !deaths.empty() && deaths.top() <= moment; deaths.pop()) {
      --live;
    }
    if (live >= capacity) {
      // The pool is full and nobody else dies in this step, so no further birth is possible.
      if (deaths.empty()) {
        break;
      }
      // Jump to the first instant at or after the next death; the loop's ++ lands on it.
      instant = std::max(instant, instantsBefore(elapsed_ + deaths.top(), rate) - 1);
      continue;
    }
    Newborn newborn{bornParticle(config_, random_, birthFrame), seconds - moment};
    ++live;
    // A newborn that dies within the step gives its slot back as well, so short lives can reuse it
    // several times in one long step.
    if (newborn.particle.life <= newborn.secondsLeft) {
      deaths.push(moment + newborn.particle.life);
    }
    newborns.push_back(newborn);
  }
  return newborns;
}

// ---- Drawing --------------------------------------------------------------------

void ParticleEmitter::appendQuads(const EmitterPlacement& placement, const AffineTransform& worldToTarget,
                                  const ParticleQuadStyle& style, std::vector<Vertex>& vertices,
                                  std::vector<int>& indices) const {
  // Transforms apply from right to left: reference space to world, then world to target.
  appendParticleQuads(particles_, worldToTarget * referenceToWorld(placement), style, vertices, indices);
}

}  // namespace engine
