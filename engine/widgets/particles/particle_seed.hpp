#pragma once
// Where every particle system's random stream comes from, so that headless
// runs repeat: one process-wide seed, and a counter that hands each system
// made after it its own stream. The order in which systems are made decides
// which stream each one draws, whatever the frame steps.

#include <cstdint>

namespace engine {

// Sets the seed and restarts the counter; tests and the QA runner call it
// before they build a scene. Without a call the seed is 0.
void setParticleSeed(std::uint32_t seed);

// The seed of the next particle system's stream (advances the counter).
std::uint32_t nextParticleStreamSeed();

}  // namespace engine
