#pragma once
// Birth and ageing of one particle: the draws that give it its life, motion
// and looks, and the motion of the two emitter modes.

#include "engine/widgets/particles/particle_config.hpp"
#include "engine/widgets/particles/particle_emitter.hpp"
#include "engine/widgets/particles/particle_random.hpp"

namespace engine {

// A particle at age 0 in the given birth frame. The draws happen in a fixed
// order, so a seed decides every particle.
Particle bornParticle(const ParticleConfig& config, ParticleRandom& random, const AffineTransform& birthFrame);

// Ages by `seconds`: gravity mode integrates its accelerations over the step
// (semi-implicit Euler), radial mode and the looks follow from the age.
void ageParticle(Particle& particle, double seconds, const ParticleConfig& config);

inline bool isAlive(const Particle& particle) { return particle.age < particle.life; }

}  // namespace engine
