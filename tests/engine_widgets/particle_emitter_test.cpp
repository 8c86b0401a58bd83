/*
 * Advances emitters with fixed seeds and known time steps, then checks the ages, counts, positions
 * and quads that result. The helpers build a config, step an emitter through frames and read its
 * particles back, so the expected values can be worked out by hand from rate, lifespan and elapsed
 * time. The placement passed to update tells where the emitter is while time passes; the one
 * passed to appendQuads tells where it is when drawn.
 */
#include "engine/widgets/particles/particle_emitter.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine_widgets/print_colour.hpp"

namespace engine {
namespace {

// Frame counts below convert to time through this: 60 frames are one second, 18 are 0.3 s.
constexpr double kFrame = 1.0 / 60.0;

// maxParticles / lifespan particles per second, standing still.
ParticleConfig steady(int maxParticles, float lifespan, double duration = -1.0) {
  ParticleConfig config;
  config.maxParticles = maxParticles;
  config.lifespan = lifespan;
  config.duration = duration;
  config.startSize = 4.0f;
  return config;
}

// The placement stays the same for all the frames; a test that moves the emitter calls update
// itself.
void runFrames(ParticleEmitter& emitter, int frames, const EmitterPlacement& placement = {}) {
  for (int i = 0; i < frames; ++i) {
    emitter.update(kFrame, placement);
  }
}

std::vector<double> ages(const ParticleEmitter& emitter) {
  std::vector<double> result;
  for (const Particle& p : emitter.particles()) {
    result.push_back(p.age);
  }
  return result;
}

// Returns void because ASSERT_EQ needs that. A wrong count leaves this helper before the loop can
// index past the shorter list, but the calling test goes on.
void expectAges(const ParticleEmitter& emitter, const std::vector<double>& expected) {
  const auto actual = ages(emitter);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    // The tolerance absorbs the rounding that builds up over as many as 1000 small steps.
    EXPECT_NEAR(actual[i], expected[i], 1e-9) << "particle " << i;
  }
}

TEST(ParticleEmitter, EmitsAtItsRateOverExactTimeWhateverTheFrameSteps) {
  // Each list adds up to one second once the ignored steps are left out, so all of them must give
  // the same particles. A single step of 1.0 has to place its births inside the step, just as 1000
  // steps of a millisecond do.
  const std::vector<std::vector<double>> stepPatterns = {
      {1.0},
      std::vector<double>(60, 1.0 / 60.0),
      std::vector<double>(7, 1.0 / 7.0),
      std::vector<double>(1000, 0.001),
      {0.3, 0.05, 0.45, 0.2},
      {0.0, -0.5, 0.25, 0.75},  // zero and negative steps are ignored
  };
  for (const auto& steps : stepPatterns) {
    ParticleEmitter emitter(steady(20, 2.0f), 1);
    for (const double step : steps) {
      emitter.update(step, {});
    }
    // Ten per second, born at 0.0, 0.1, ..., 0.9 s and aged from that moment.
    expectAges(emitter, {1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1});
  }
}

TEST(ParticleEmitter, ABurstStopsEmittingAndTurnsInactiveWhenItsParticlesHaveDied) {
  ParticleEmitter emitter(steady(10, 1.0f, 0.5), 1);
  runFrames(emitter, 30);
  EXPECT_FALSE(emitter.isEmitting());
  EXPECT_TRUE(emitter.isActive());
  // Ten per second for 0.5 s gives births at 0.0, 0.1, 0.2, 0.3 and 0.4 s. With a life of 1 s none
  // has died yet, so the emitter is active although it no longer emits.
  EXPECT_EQ(emitter.particleCount(), 5u);
  runFrames(emitter, 51);  // 1.35 s: only the particle born at 0.4 s is left
  EXPECT_EQ(emitter.particleCount(), 1u);
  EXPECT_TRUE(emitter.isActive());
  // Now 87 frames or 1.45 s have passed, and the last particle died at 1.4 s.
  runFrames(emitter, 6);
  EXPECT_EQ(emitter.particleCount(), 0u);
  EXPECT_FALSE(emitter.isActive());
}

TEST(ParticleEmitter, StopEndsEmissionWhileLiveParticlesPlayOut) {
  ParticleEmitter emitter(steady(10, 1.0f), 1);
  runFrames(emitter, 18);
  emitter.stop();
  runFrames(emitter, 30);
  // Births came at 0.0, 0.1 and 0.2 s, before the stop at 0.3 s. At 0.8 s all three are still
  // alive; the last dies at 1.2 s.
  EXPECT_EQ(emitter.particleCount(), 3u);
  EXPECT_FALSE(emitter.isEmitting());
  EXPECT_TRUE(emitter.isActive());
  runFrames(emitter, 60);
  EXPECT_FALSE(emitter.isActive());
}

TEST(ParticleEmitter, ResetClearsAndStartsAgainFromTheBeginning) {
  ParticleEmitter emitter(steady(10, 1.0f, 0.5), 1);
  // A new emitter emits by itself, so stop has to come before the first update to keep the pool
  // empty.
  emitter.stop();  // as a burst waiting for its moment
  runFrames(emitter, 30);
  EXPECT_EQ(emitter.particleCount(), 0u);

  // This reset must also undo the stop, or the emitter would stay silent.
  emitter.reset();
  runFrames(emitter, 18);
  emitter.reset();
  EXPECT_EQ(emitter.particleCount(), 0u);
  EXPECT_TRUE(emitter.isActive());
  runFrames(emitter, 30);
  // All five births of the burst are there, so the 0.3 s played before the reset did not count
  // towards the 0.5 s duration.
  expectAges(emitter, {0.5, 0.4, 0.3, 0.2, 0.1});
  EXPECT_FALSE(emitter.isEmitting());

  // Two seconds let the burst die out completely, so the next reset starts from an inactive
  // emitter.
  runFrames(emitter, 120);
  emitter.reset();
  EXPECT_TRUE(emitter.isEmitting());
  runFrames(emitter, 3);
  // After 0.05 s only the birth at time 0 has happened; the next is due at 0.1 s.
  EXPECT_EQ(emitter.particleCount(), 1u);
}

// Spreads several properties at random, so that a different seed shows in the values sameParticles
// compares.
ParticleConfig varied() {
  ParticleConfig config = steady(50, 1.0f);
  config.lifespanVariance = 0.5f;
  config.angleVariance = 180.0f;
  config.speed = 100.0f;
  config.speedVariance = 50.0f;
  config.startColourVariance = {0.5f, 0.5f, 0.5f, 0.0f};
  config.startSizeVariance = 3.0f;
  config.sourcePositionVariance = {20.0f, 10.0f};
  return config;
}

// Compares with exact equality, without a tolerance: equal seeds and equal steps must repeat every
// draw and every sum. The order of the particles counts too.
bool sameParticles(const ParticleEmitter& a, const ParticleEmitter& b) {
  if (a.particleCount() != b.particleCount()) {
    return false;
  }
  for (std::size_t i = 0; i < a.particleCount(); ++i) {
    const Particle& p = a.particles()[i];
    const Particle& q = b.particles()[i];
    if (p.position != q.position || p.colour != q.colour || p.size != q.size || p.life != q.life) {
      return false;
    }
  }
  return true;
}

TEST(ParticleEmitter, TheSameSeedDrawsTheSameParticles) {
  ParticleEmitter first(varied(), 42);
  ParticleEmitter second(varied(), 42);
  ParticleEmitter other(varied(), 43);
  runFrames(first, 90);
  runFrames(second, 90);
  runFrames(other, 90);
  // Without this check two empty emitters would pass as equal.
  ASSERT_GT(first.particleCount(), 20u);
  EXPECT_TRUE(sameParticles(first, second));
  EXPECT_FALSE(sameParticles(first, other));
}

// One particle at a time (the pool holds one), watched at half its life.
ParticleEmitter halfLived(ParticleConfig config) {
  // These two lines override whatever the caller set. One particle per 2 s of life means a birth
  // at time 0 and the next not before 2 s, so after 60 frames the pool holds one particle aged 1
  // s.
  config.maxParticles = 1;
  config.lifespan = 2.0f;
  ParticleEmitter emitter(config, 1);
  runFrames(emitter, 60);
  return emitter;
}

TEST(ParticleEmitter, RadialModeMovesFromMaxToMinRadiusWhileTurning) {
  ParticleConfig config;
  config.mode = EmitterMode::Radial;
  config.angle = 0.0f;
  config.maxRadius = 100.0f;
  config.minRadius = 20.0f;
  config.rotatePerSecond = 90.0f;
  const ParticleEmitter emitter = halfLived(config);
  ASSERT_EQ(emitter.particleCount(), 1u);
  // Halfway from 100 to 20 the radius is 60, and one second at 90 degrees per second has turned
  // the particle from the x axis to straight up: (0, 60).
  EXPECT_NEAR(emitter.particles()[0].position.x, 0.0f, 1e-3f);
  EXPECT_NEAR(emitter.particles()[0].position.y, 60.0f, 1e-3f);
}

TEST(ParticleEmitter, LooksMoveFromStartToFinishOverTheLife) {
  ParticleConfig config;
  config.startColour = {1.0f, 0.0f, 0.0f, 1.0f};
  config.finishColour = {0.0f, 0.0f, 1.0f, 0.0f};
  config.startSize = 10.0f;
  config.finishSize = 30.0f;
  config.rotationEnd = 180.0f;
  const Particle p = halfLived(config).particles()[0];
  // At half life each value is the mean of its ends: red (1 + 0) / 2, size (10 + 30) / 2 = 20,
  // rotation 90 of 180 degrees.
  EXPECT_NEAR(p.colour.r, 0.5f, 1e-5f);
  EXPECT_NEAR(p.colour.g, 0.0f, 1e-5f);
  EXPECT_NEAR(p.colour.b, 0.5f, 1e-5f);
  EXPECT_NEAR(p.colour.a, 0.5f, 1e-5f);
  EXPECT_NEAR(p.size, 20.0f, 1e-4f);
  EXPECT_NEAR(p.rotation, 90.0f, 1e-4f);

  // The marker must be recognised before blending; otherwise the size would drift towards the
  // marker's own number.
  config.finishSize = ParticleConfig::kSizeSameAsStart;
  EXPECT_EQ(halfLived(config).particles()[0].size, 10.0f);
}

TEST(ParticleEmitter, GravityModeAppliesSpeedAngleAndAccelerations) {
  ParticleConfig upwards;
  upwards.angle = 90.0f;
  upwards.speed = 50.0f;
  const Particle rising = halfLived(upwards).particles()[0];
  EXPECT_NEAR(rising.position.x, 0.0f, 1e-3f);
  EXPECT_NEAR(rising.position.y, 50.0f, 1e-3f);

  ParticleConfig falling;
  falling.gravity = {0.0f, -100.0f};
  // The exact fall after one second is 100 / 2 = 50. Adding up 60 frame steps in the simplest way
  // misses that by about 0.83, which the tolerance of 1 allows.
  EXPECT_NEAR(halfLived(falling).particles()[0].position.y, -50.0f, 1.0f);

  // Radial pushes away from the emitter, tangential turns counter-clockwise.
  ParticleConfig spiral;
  // The speed carries the particle off the emitter's centre, where "away from the emitter" has no
  // direction yet.
  spiral.speed = 10.0f;
  spiral.radialAcceleration = 100.0f;
  spiral.tangentialAcceleration = 40.0f;
  const Particle p = halfLived(spiral).particles()[0];
  EXPECT_GT(p.position.x, 40.0f);
  EXPECT_GT(p.position.y, 5.0f);
}

TEST(ParticleEmitter, ThePoolNeverHoldsMoreThanMaxParticles) {
  ParticleConfig config = steady(4, 1.0f);
  config.lifespanVariance = 0.9f;
  ParticleEmitter emitter(config, 3);
  std::size_t most = 0;
  for (int frame = 0; frame < 600; ++frame) {
    emitter.update(kFrame, {});
    most = std::max(most, emitter.particleCount());
  }
  // Equality checks both sides: the limit holds, and the pool really does fill up during the ten
  // seconds.
  EXPECT_EQ(most, 4u);
}

TEST(ParticleEmitter, AnHourLongStepOnAHostileEmitterStaysBounded) {
  ParticleConfig config = steady(10000, 0.0001f);
  config.lifespanVariance = 3600.0f;
  ParticleEmitter emitter(config, 5);
  // The rate is 10000 / 0.0001, a hundred million per second, so this one step has about 7.2e11
  // births due. An update that went through them one by one would not finish in useful time.
  emitter.update(7200.0, {});
  EXPECT_GT(emitter.particleCount(), 0u);
  EXPECT_LE(emitter.particleCount(), 10000u);
}

// The mean of the four corners is the particle's position whatever its size or rotation. The list
// must hold at least quad * 4 + 4 vertices.
Vec2 quadCentre(const std::vector<Vertex>& vertices, std::size_t quad) {
  Vec2 sum;
  for (std::size_t i = quad * 4; i < quad * 4 + 4; ++i) {
    sum += vertices[i].position;
  }
  return sum * 0.25f;
}

TEST(ParticleEmitter, PositionTypesDecideWhatTheParticlesFollow) {
  struct Case {
    ParticlePositionType type;
    Vec2 expected;
  };
  // Born with the parent at x 100 and the emitter at x 10 inside it; then the
  // emitter moves to x 50 and the parent to x 200.
  const Case cases[] = {
      {ParticlePositionType::Free, {110, 0}},
      {ParticlePositionType::Relative, {210, 0}},
      {ParticlePositionType::Grouped, {250, 0}},
  };
  // Free keeps the birth point in the world, 100 + 10. Relative keeps the emitter's offset at
  // birth but follows the parent, 200 + 10. Grouped follows both, 200 + 50.
  for (const Case& c : cases) {
    ParticleEmitter emitter(steady(1, 10.0f), 1);
    emitter.setPositionType(c.type);
    emitter.update(kFrame, {AffineTransform::translation({10, 0}), AffineTransform::translation({100, 0})});
    const EmitterPlacement moved{AffineTransform::translation({50, 0}), AffineTransform::translation({200, 0})};
    emitter.update(kFrame, moved);
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    emitter.appendQuads(moved, AffineTransform::identity(), {}, vertices, indices);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_NEAR(quadCentre(vertices, 0).x, c.expected.x, 1e-3f) << static_cast<int>(c.type);
    EXPECT_NEAR(quadCentre(vertices, 0).y, c.expected.y, 1e-3f) << static_cast<int>(c.type);
  }
}

TEST(ParticleEmitter, QuadsAreTurnedShapedTintedAndIndexedAfterExistingVertices) {
  ParticleConfig config = steady(1, 10.0f);
  config.startSize = 10.0f;
  config.rotationStart = config.rotationEnd = 90.0f;
  config.startColour = config.finishColour = {1.0f, 0.5f, 0.0f, 1.0f};
  ParticleEmitter emitter(config, 1);
  emitter.setPositionType(ParticlePositionType::Grouped);
  const EmitterPlacement placement{AffineTransform::translation({100, 50}), {}};
  emitter.update(kFrame, placement);

  // World y up -> target pixels y down in a 200 pixel high target.
  const AffineTransform worldToTarget = AffineTransform::translation({0, 200}) * AffineTransform::scaling(1, -1);
  // One vertex is already in the list, so the new quad's indices must start at 1.
  std::vector<Vertex> vertices(1);
  std::vector<int> indices;
  emitter.appendQuads(placement, worldToTarget, {Color4B{255, 255, 255, 128}, 1.0f}, vertices, indices);
  ASSERT_EQ(vertices.size(), 5u);
  // Two triangles that share the edge between vertices 2 and 3.
  EXPECT_EQ(indices, (std::vector<int>{1, 2, 3, 3, 2, 4}));
  // A quarter turn clockwise: the picture's top edge now faces right.
  const Vec2 expectedCorners[] = {{105, 145}, {105, 155}, {95, 145}, {95, 155}};
  // The corners run top left, top right, bottom left, bottom right in the picture. The centre
  // (100, 50) lands at y 200 - 50 = 150, and half the size is 5, which gives 95 to 105 across and
  // 145 to 155 down.
  const Vec2 expectedUv[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(vertices[1 + i].position.x, expectedCorners[i].x, 1e-3f) << "corner " << i;
    EXPECT_NEAR(vertices[1 + i].position.y, expectedCorners[i].y, 1e-3f) << "corner " << i;
    EXPECT_EQ(vertices[1 + i].uv, expectedUv[i]);
    // Green 0.5 becomes 127.5 and rounds up to 128; the alpha of 128 comes from the tint.
    EXPECT_EQ(vertices[1 + i].color, (Color4B{255, 128, 0, 128}));
  }

  // A picture twice as tall as wide keeps its shape: 5 x 10 units, turned
  // on its side.
  vertices.clear();
  emitter.appendQuads(placement, AffineTransform::identity(), {Color4B{}, 2.0f}, vertices, indices);
  // The turn swaps the sides to 10 wide and 5 high around (100, 50), so x runs from 95 to 105 and
  // y from 47.5 to 52.5. The indices were not cleared, but only vertices are read here.
  EXPECT_NEAR(vertices[0].position.x, 105.0f, 1e-3f);
  EXPECT_NEAR(vertices[0].position.y, 52.5f, 1e-3f);
  EXPECT_NEAR(vertices[3].position.x, 95.0f, 1e-3f);
  EXPECT_NEAR(vertices[3].position.y, 47.5f, 1e-3f);
}

}  // namespace
}  // namespace engine
