// The particle-system node over the real headless platform: reading
// description files, bad input, the life of a burst, position types,
// pictures, seeded repetition and the single draw call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/geometry.hpp"
#include "tests/engine_widgets_particles/particle_stage.hpp"

namespace engine::testing {
namespace {

// Builds particle systems from description files written by each test and checks them through
// their state, their particle counts, the captured log, the drawn pixels and the renderer's
// triangle and call counts. Most tests start from the one still particle of stillDescription and
// change a few keys. The files have to be written before the system is created from them. Time
// passes only by running frames, 60 to the second, and drawFrame counts as one more. Tests that
// read pixels add a black background first, while those that count triangles or draw calls leave
// it out, so that the numbers come from the particles alone.
constexpr Vec2 kCentre{32, 32};

TEST_F(ParticleStage, ReadsADescriptionWithItsTextureBesideItAndItsBlend) {
  writePicture("fx/red.png", solidPicture(4, 4, kRed));
  // This replaces the fixture's red picture of that name, so a lookup that ignores the
  // description's own folder would show blue.
  writePicture("red.png", solidPicture(4, 4, kBlue));  // the same name elsewhere on the search path
  PlistValue description = stillDescription();
  description.set("maxParticles", PlistValue::string("12.000000"));  // numbers are read through their text
  description.set("duration", PlistValue::real(0.5));
  description.set("emitterType", PlistValue::integer(1));
  description.set("blendFuncSource", PlistValue::integer(770));
  description.set("blendFuncDestination", PlistValue::integer(1));
  writeDescription("fx/burst.plist", description);
  addBackground();

  ParticleSystem* system = addSystem("fx/burst.plist", kCentre);
  EXPECT_TRUE(system->hasDescription());
  EXPECT_EQ(system->config().maxParticles, 12);
  EXPECT_EQ(system->config().mode, EmitterMode::Radial);
  EXPECT_EQ(system->duration(), 0.5);
  EXPECT_FALSE(system->emitsForever());
  EXPECT_EQ(system->blendMode(), BlendMode::Additive);
  EXPECT_FALSE(system->texture().missing);
  // Additive blending on the black background leaves red unchanged, so the exact colour can be
  // compared.
  EXPECT_EQ(pixelAt(drawFrame(), kCentre), kRed);
}

TEST_F(ParticleStage, AMissingOrBrokenDescriptionIsLoggedAndDrawsNothingEvenWhenReset) {
  writeText("broken.plist", "<plist><dict><key>maxParticles</key>");
  writeText("list.plist", "<plist><array><integer>1</integer></array></plist>");
  struct Case {
    const char* name;
    const char* logged;
  };
  // The three failures differ: no file at all, a file cut off in the middle, and a well-formed
  // list whose root is an array instead of a dictionary.
  for (const Case& bad : {Case{"absent.plist", "absent.plist"}, Case{"broken.plist", "broken.plist"},
                          Case{"list.plist", "no dictionary"}}) {
    // A new capture for each case, made before the system, so a message from an earlier case
    // cannot satisfy the check.
    LogCapture captured;
    ParticleSystem* system = addSystem(bad.name, kCentre);
    system->resetSystem();
    runFrames(3);
    EXPECT_TRUE(captured.contains(bad.logged)) << bad.name;
    EXPECT_FALSE(system->hasDescription()) << bad.name;
    EXPECT_FALSE(system->isActive()) << bad.name;
    EXPECT_EQ(system->particleCount(), 0u) << bad.name;
    EXPECT_EQ(system->duration(), ParticleSystem::kForever) << bad.name;
  }
  drawFrame();
  // All three failed systems are still in the scene here, and together they add no triangle.
  EXPECT_EQ(platform.renderer().frameStats().triangles, 0);
}

TEST_F(ParticleStage, AMissingTextureIsLoggedAndTheStandInIsDrawn) {
  PlistValue description = stillDescription();
  description.set("textureFileName", PlistValue::string("nowhere.png"));
  writeDescription("lost.plist", description);
  LogCapture captured;
  ParticleSystem* system = addSystem("lost.plist", kCentre);
  drawFrame();
  EXPECT_TRUE(captured.contains("\"nowhere.png\" is missing"));
  EXPECT_TRUE(system->texture().missing);
  EXPECT_TRUE(system->isActive());
  // One particle is one square of two triangles, so the system with the missing picture still
  // draws.
  EXPECT_EQ(platform.renderer().frameStats().triangles, 2);
}

TEST_F(ParticleStage, ADescriptionWithoutTextureNameDrawsPlainSquares) {
  PlistValue description = stillDescription();
  description.set("textureFileName", PlistValue::string(""));
  writeDescription("plain.plist", description);
  addBackground();
  LogCapture captured;
  addSystem("plain.plist", kCentre);
  EXPECT_EQ(pixelAt(drawFrame(), kCentre), (Color4B{255, 255, 255, 255}));
  EXPECT_TRUE(captured.contains("no textureFileName"));
}

TEST_F(ParticleStage, ABurstEndsAfterItsDurationAndRestartsFromTheBeginning) {
  PlistValue description = stillDescription();
  description.set("maxParticles", PlistValue::integer(10));
  description.set("particleLifespan", PlistValue::real(0.25));  // 40 particles a second
  description.set("duration", PlistValue::real(0.5));
  writeDescription("burst.plist", description);
  ParticleSystem* system = addSystem("burst.plist", kCentre);
  // Stopped before the first frame, the system must stay empty however many frames pass.
  system->stopSystem();
  EXPECT_FALSE(system->isActive());
  runFrames(10);
  EXPECT_EQ(system->particleCount(), 0u);

  system->resetSystem();
  runFrames(1);
  const std::size_t firstFrame = system->particleCount();
  EXPECT_GT(firstFrame, 0u);
  // With the frame above this makes 30 frames, exactly the duration of 0.5 s.
  runFrames(29);  // 0.5 s: emission over, the last particles still live
  EXPECT_TRUE(system->isActive());
  EXPECT_GT(system->particleCount(), 0u);
  // 46 frames are about 0.77 s, just past the 0.75 s at which the last particle can still live.
  runFrames(16);  // past 0.5 s + 0.25 s
  EXPECT_FALSE(system->isActive());
  EXPECT_EQ(system->particleCount(), 0u);

  system->resetSystem();
  runFrames(1);
  // An equal count after one frame shows that the reset also clears the emission time left from
  // the first run.
  EXPECT_EQ(system->particleCount(), firstFrame);
  runFrames(10);
  system->stopSystem();
  const std::size_t atStop = system->particleCount();
  // Stopping ends emission but leaves live particles to age. After 5 frames the oldest reach their
  // 0.25 s, and after 20 frames, about 0.33 s, none can be left.
  runFrames(5);
  EXPECT_LT(system->particleCount(), atStop);
  runFrames(15);
  EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleStage, AFinishedSystemRemovesItselfWhenAskedTo) {
  PlistValue description = stillDescription();
  description.set("particleLifespan", PlistValue::real(0.1));
  description.set("duration", PlistValue::real(0.05));
  writeDescription("short.plist", description);
  // The pointer is not kept, because this system is gone by the time of the checks. The second
  // system, without the flag, shows that finishing alone removes nothing. Both are done after 0.15
  // s.
  addSystem("short.plist", kCentre)->setAutoRemoveOnFinish(true);
  ParticleSystem* kept = addSystem("short.plist", kCentre);
  runFrames(12);  // 0.2 s
  // A fatal check, since front() on an empty list would be undefined.
  ASSERT_EQ(scene->children().size(), 1u);
  EXPECT_EQ(scene->children().front().get(), kept);
  EXPECT_FALSE(kept->isActive());
}

TEST_F(ParticleStage, EachPositionTypeFollowsItsOwnSpace) {
  writeDescription("still.plist", stillDescription());
  struct Case {
    ParticlePositionType type;
    Vec2 expected;  // after the emitter moved right by 20 and its parent up by 20
  };
  // The candidates are 20 points apart and the particle is 8 wide, so it can colour only one of
  // them. Checking all three also shows that it is nowhere else.
  const std::vector<Vec2> candidates{{10, 10}, {10, 30}, {30, 30}};
  for (const Case& c : {Case{ParticlePositionType::Free, {10, 10}}, Case{ParticlePositionType::Relative, {10, 30}},
                        Case{ParticlePositionType::Grouped, {30, 30}}}) {
    scene->removeAllChildren();
    addBackground();
    Node* holder = scene->addChild(Node::create());
    ParticleSystem* system = addSystem("still.plist", {10, 10}, holder);
    system->setPositionType(c.type);
    // The particle has to be born at (10, 10) before anything moves. Afterwards Free keeps it
    // there, Relative takes only the parent's move to (10, 30), and Grouped takes both moves to
    // (30, 30).
    runFrames(1);
    system->setPosition({30, 10});
    holder->setPosition({0, 20});
    const Image screen = drawFrame();
    for (const Vec2 candidate : candidates) {
      EXPECT_EQ(pixelAt(screen, candidate), candidate == c.expected ? kRed : kBlack)
          << "position type " << static_cast<int>(c.type) << " at " << candidate;
    }
  }
}

TEST_F(ParticleStage, ReplacingTheTextureChangesTheDrawnPixels) {
  writeDescription("still.plist", stillDescription());
  addBackground();
  ParticleSystem* system = addSystem("still.plist", kCentre);
  EXPECT_EQ(pixelAt(drawFrame(), kCentre), kRed);
  // The single particle lives 100 s, so the one already on screen has to change its picture, not a
  // newly born one.
  system->setTexture(textures.get("blue.png"));
  EXPECT_EQ(pixelAt(drawFrame(), kCentre), kBlue);
}

TEST_F(ParticleStage, ATrimmedPictureKeepsItsSizeOnTheParticle) {
  // 8 x 8 with a 2-pixel transparent margin: the cache keeps the middle 4 x 4.
  Image ringed = solidPicture(8, 8, Color4B{0, 0, 0, 0});
  const Image middle = solidPicture(4, 4, kRed);
  for (int row = 0; row < 4; ++row) {
    // A row of four pixels is 16 bytes. The target skips two rows and two columns: row 0 starts at
    // byte (2 * 8 + 2) * 4 = 72.
    std::copy_n(middle.rgba.begin() + row * 16, 16, ringed.rgba.begin() + ((row + 2) * 8 + 2) * 4);
  }
  writePicture("ringed.png", ringed);
  PlistValue description = stillDescription();
  description.set("startParticleSize", PlistValue::real(16));
  description.set("textureFileName", PlistValue::string("ringed.png"));
  writeDescription("ringed.plist", description);
  addBackground();
  addSystem("ringed.plist", kCentre);
  const Image screen = drawFrame();
  // The particle's square spans 24..40; its picture shows only in 28..36.
  EXPECT_EQ(pixelAt(screen, {kCentre.x + 3, kCentre.y - 3}), kRed);
  // x 38 is within the particle's square but outside the red middle. It would be red if the
  // trimmed picture were stretched over the whole square.
  EXPECT_EQ(pixelAt(screen, {kCentre.x + 6, kCentre.y}), kBlack);
  EXPECT_EQ(pixelAt(screen, {kCentre.x, kCentre.y - 6}), kBlack);
}

// Spreads lifespan, direction and speed at random, so that a different random stream shows up as
// different pixels.
class SeededParticles : public ParticleStage {
 protected:
  SeededParticles() {
    PlistValue description = stillDescription();
    description.set("maxParticles", PlistValue::integer(40));
    description.set("particleLifespan", PlistValue::real(1));
    description.set("particleLifespanVariance", PlistValue::real(0.5));
    description.set("angleVariance", PlistValue::real(180));
    description.set("speed", PlistValue::real(30));
    description.set("speedVariance", PlistValue::real(10));
    description.set("startParticleSize", PlistValue::real(3));
    writeDescription("spray.plist", description);
  }

  // The screen after half a second of the `shown`-th of two systems made
  // after seeding with `seed`.
  Image sprayed(std::uint32_t seed, int shown) {
    scene->removeAllChildren();
    addBackground();
    // Seeding comes before both systems are made, since the order of creation after the seed
    // decides which stream a system gets. The one not shown is destroyed on return without having
    // run a frame.
    setParticleSeed(seed);
    std::unique_ptr<ParticleSystem> made[] = {ParticleSystem::create(context, "spray.plist"),
                                              ParticleSystem::create(context, "spray.plist")};
    scene->addChild(std::move(made[shown]))->setPosition(kCentre);
    runFrames(29);
    return drawFrame();
  }
};

TEST_F(SeededParticles, TheSameSeedDrawsTheSamePixelsAndEachSystemItsOwnStream) {
  const Image first = sprayed(7, 0);
  EXPECT_EQ(sprayed(7, 0).rgba, first.rgba);
  EXPECT_NE(sprayed(8, 0).rgba, first.rgba);
  // Same seed, but the second system made: two systems from one description must not spray alike.
  EXPECT_NE(sprayed(7, 1).rgba, first.rgba);
}

TEST_F(SeededParticles, EachSystemDrawsInOneCall) {
  ParticleSystem* red = scene->addChild(ParticleSystem::create(context, "spray.plist"));
  red->setPosition(kCentre);
  ParticleSystem* blue = scene->addChild(ParticleSystem::create(context, "spray.plist"));
  blue->setPosition({20, 20});
  blue->setTexture(textures.get("blue.png"));
  // 59 frames and the drawn one make a full second, enough for a good number of live particles.
  runFrames(59);
  drawFrame();
  const RenderStats& stats = platform.renderer().frameStats();
  EXPECT_EQ(stats.drawCalls, 2);
  // The counts are read after the last frame, so they match what it drew, at two triangles a
  // particle.
  EXPECT_EQ(stats.triangles, 2 * static_cast<int>(red->particleCount() + blue->particleCount()));
  // Keeps the test from passing with next to nothing drawn, where one call for each system would
  // prove little.
  EXPECT_GT(red->particleCount(), 20u);
}

}  // namespace
}  // namespace engine::testing
