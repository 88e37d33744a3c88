/*
 * Runs particle emitters on a manual clock and checks how many particles live, where they are and
 * whether the emitter counts as playing. Make() builds an emitter with fixed defaults that a
 * test's author function can override, and the loop then steps it 0.1 s a frame. Expected counts
 * follow from the rate, the bursts and the cycle length, so changing the frame length or the
 * defaults changes the numbers throughout.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleSimulation.h"

namespace {

using namespace Engine;

constexpr float kFrame = 0.1f;

// Frames of 0.1 s and an emitter that emits still particles that live long, unless a case says
// otherwise.
class ParticleTest : public ::testing::Test {
 protected:
  // The manual clock advances by the same amount each frame whatever the real time, so counts do
  // not depend on the speed of the machine.
  ParticleTest() : loop(std::make_unique<ManualClock>(kFrame)) {}

  // Adds the emitter while its object is inactive and activates it after author has run, so that
  // it starts with the authored values. An emitter added to an active object could start playing
  // with the defaults first. The fixed seed repeats the same random choices on each run.
  ParticleEmitter& Make(const std::function<void(ParticleEmitter&)>& author = {},
                        Ref<SceneObject> parent = {}) {
    SceneObject& o = SceneObject::Create("fx", parent);
    o.SetActive(false);
    auto& e = o.AddComponent<ParticleEmitter>();
    e.startSpeed = {0, 0};
    e.startLifetime = {100, 100};
    e.rateOverTime = 0;
    e.randomSeed = 7;
    if (author) author(e);
    o.SetActive(true);
    return e;
  }

  Loop loop;
};

TEST_F(ParticleTest, RatesAndBurstsEmitTheirCountsOverFrames) {
  // Counts are exact. At 25 a second a frame owes 2.5 particles, so the half has to be carried
  // over to reach 10 in four frames.
  struct Case {
    const char* what;
    std::function<void(ParticleEmitter&)> author;
    int frames;
    std::size_t count;
  };
  const Case cases[] = {
      {"10 a second for 1 s", [](auto& em) { em.rateOverTime = 10; }, 10, 10},
      {"25 a second for 0.4 s: fractions carried", [](auto& em) { em.rateOverTime = 25; }, 4, 10},
      {"a burst at 0",
       [](auto& em) {
         em.bursts = {{0, 5}};
       },
       1, 5},
      {"bursts on every cycle",
       [](auto& em) {
         em.duration = 1;
         // In 2.5 s the burst at 0 fires at 0, 1 and 2 s and the one at 0.5 at 0.5, 1.5 and 2.5 s:
         // 3 × 5 + 3 × 3 = 24. The burst due exactly at the end of the last frame counts.
         em.bursts = {{0, 5}, {0.5f, 3}};
       },
       25, 24},
      {"one cycle when not looping",
       [](auto& em) {
         em.duration = 1;
         em.looping = false;
         em.rateOverTime = 10;
         // 10 from the rate, 2 from the first burst and 4 from the one placed exactly at the
         // duration, which still fires: 16. The remaining 20 frames add nothing.
         em.bursts = {{0, 2}, {1, 4}};
       },
       30, 16},
      {"no more than the maximum",
       [](auto& em) {
         em.maxParticles = 7;
         em.rateOverTime = 100;
       },
       10, 7},
  };
  for (const Case& c : cases) {
    ParticleEmitter& e = Make(c.author);
    loop.RunFrames(c.frames);
    EXPECT_EQ(e.particleCount(), c.count) << c.what;
    // Removes the emitter so that it does not go on running beside the next case.
    DestroyImmediate(e.sceneObject());
  }
}

TEST_F(ParticleTest, ALongFrameEmitsWhatItsFramesWouldHave) {
  const auto author = [](ParticleEmitter& e) {
    e.duration = 1;
    e.rateOverTime = 10;
    e.bursts = {{0, 5}, {0.5f, 3}};
  };
  ParticleEmitter& many = Make(author);
  loop.RunFrames(25);
  EXPECT_EQ(many.particleCount(), 24u + 25u);
  DestroyImmediate(many.sceneObject());
  ParticleEmitter& once = Make(author);
  // One frame of 2.5 s spans two cycle ends and six bursts. The emitter has to walk through them
  // all to match 25 short frames: 24 from bursts and 25 from the rate.
  static_cast<ManualClock&>(loop.clock()).SetFrameSeconds(2.5);
  loop.RunFrame();
  EXPECT_EQ(once.particleCount(), 24u + 25u);
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleEmitter& e = Make([](auto& em) {
    em.looping = false;
    em.duration = 0.1f;
    em.startLifetime = {0.5f, 0.5f};
    em.bursts = {{0, 10}};
  });
  // The burst fires at time 0, so after four frames its particles are 0.4 s old, and the fifth
  // frame brings them to their 0.5 s. Emission ended with the 0.1 s cycle.
  loop.RunFrames(4);
  EXPECT_EQ(e.particleCount(), 10u);
  EXPECT_TRUE(e.IsPlaying());
  EXPECT_FALSE(e.IsEmitting());
  loop.RunFrame();
  EXPECT_EQ(e.particleCount(), 0u);
  EXPECT_FALSE(e.IsPlaying());  // a cycle that ended plays no longer once its particles are gone

  e.Play();  // plays again
  loop.RunFrame();
  EXPECT_EQ(e.particleCount(), 10u);
}

TEST_F(ParticleTest, StopLetsParticlesFinishClearRemovesThem) {
  ParticleEmitter& e = Make([](auto& em) {
    em.rateOverTime = 10;
    em.startLifetime = {1, 1};
  });
  loop.RunFrames(5);
  e.Stop();
  EXPECT_FALSE(e.IsPlaying());
  EXPECT_FALSE(e.IsEmitting());
  loop.RunFrames(5);  // the first particle reaches its 1 s
  // One particle came with each of the first five frames. The one from frame 1 dies in frame 10,
  // which leaves four.
  EXPECT_EQ(e.particleCount(), 4u);
  loop.RunFrames(5);
  EXPECT_EQ(e.particleCount(), 0u);

  e.Play();
  loop.RunFrames(5);
  e.Clear();
  EXPECT_EQ(e.particleCount(), 0u);
  // Clear() removes the particles but leaves emission running, the reverse of Stop(). The next two
  // frames therefore add two.
  EXPECT_TRUE(e.IsEmitting());
  loop.RunFrames(2);
  EXPECT_EQ(e.particleCount(), 2u);
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheirObjectWorldOnesStay) {
  for (const ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.transform().SetPosition({2, 0, 0});
    ParticleEmitter& e = Make(
        [space](auto& em) {
          em.simulationSpace = space;
          em.shape = ParticleShape::Point;
          em.bursts = {{0, 1}};
        },
        Ref(parent));
    loop.RunFrame();
    // Moves the parent after the particle was emitted at (2, 0, 0). A local particle goes along to
    // (12, 0, 5), a world one stays behind.
    parent.transform().SetPosition({12, 0, 5});
    loop.RunFrame();
    ASSERT_EQ(e.particleCount(), 1u);
    // Particle positions are in the emitter's simulation space, so both cases are brought into
    // world space before they are compared. With no speed and no gravity set, exact equality
    // holds.
    const glm::vec3 world = e.simulationToWorld() * glm::vec4(e.particles()[0].position, 1.0f);
    EXPECT_EQ(world, space == ParticleSpace::Local ? glm::vec3(12, 0, 5) : glm::vec3(2, 0, 0));
    DestroyImmediate(parent);
  }
}

TEST_F(ParticleTest, GravityVelocityAndTheLifetimeCurvesShapeEachParticle) {
  ParticleEmitter& e = Make([](auto& em) {
    em.shape = ParticleShape::Box;
    // A box without size starts the particle exactly at the origin, so its position comes from
    // movement alone.
    em.boxSize = glm::vec3(0.0f);
    em.startSpeed = {1, 1};
    em.gravity = {0, -10, 0};
    em.startLifetime = {2, 2};
    em.startColor = {{1, 0.5f, 1, 1}, {1, 0.5f, 1, 1}};
    em.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {0, 1, 1, 0}}};
    em.sizeOverLifetime = AnimationCurve::Linear(0, 2, 1, 0);
    em.bursts = {{0, 1}};
  });
  e.transform().SetLocalEulerAngles({0, 90, 0});  // a box emits along its +Z: world +X
  loop.RunFrames(10);
  // After 1 s of a 2 s life the curves are read at 0.5. Red is 1 × 0.5, green is the start
  // colour's 0.5 × 1 and alpha is 1 × 0.5, so the start colour is multiplied by the curve.
  const Particle p = e.particles()[0];
  EXPECT_NEAR(p.velocity.y, -10, 1e-4);
  // Each step adds its gravity, then moves: 0.1 × 0.1 × 10 × (1 + 2 + ... + 10).
  EXPECT_NEAR(p.position.y, -5.5f, 1e-3);
  EXPECT_NEAR(p.position.z, 1, 1e-4);  // local space: the object's +Z
  EXPECT_NEAR(p.size, 1, 1e-4);        // the size curve at half its life
  EXPECT_NEAR(p.color.r, 0.5f, 1e-4);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-4);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4);
}

TEST_F(ParticleTest, ShapesStartParticlesWhereTheySay) {
  // Each test receives a particle moved back to its starting point. Position and direction are
  // both checked, since the shape decides both.
  struct Case {
    ParticleShape shape;
    std::function<bool(const Particle&)> inside;
  };
  const Case cases[] = {
      {ParticleShape::Point,
       [](const Particle& p) {
         return p.position == glm::vec3(0.0f) && glm::length(p.velocity) > 0.99f;
       }},
      {ParticleShape::Sphere,
       [](const Particle& p) {
         // The dot product is not negative, so particles leave the centre or stand on it, but do
         // not head inwards.
         return glm::length(p.position) <= 2.0001f && glm::dot(p.position, p.velocity) >= 0;
       }},
      {ParticleShape::Cone,
       [](const Particle& p) {
         return p.position.z == 0 && glm::length(p.position) <= 2.0001f &&
                p.velocity.z >= std::cos(glm::radians(30.0f)) - 1e-4f;
       }},
      {ParticleShape::Box,
       [](const Particle& p) {
         // Half of the box size {1, 2, 3} on each side of the centre.
         return glm::all(glm::lessThanEqual(glm::abs(p.position), glm::vec3(0.5f, 1, 1.5f))) &&
                p.velocity == glm::vec3(0, 0, 1);
       }},
  };
  for (const Case& c : cases) {
    ParticleEmitter& e = Make([&c](auto& em) {
      em.shape = c.shape;
      em.radius = 2;
      em.angle = 30;
      em.boxSize = {1, 2, 3};
      em.startSpeed = {1, 1};
      em.startLifetime = {10, 10};
      em.bursts = {{0, 200}};
      em.maxParticles = 200;
    });
    loop.RunFrame();
    ASSERT_EQ(e.particleCount(), 200u);
    // Undo the frame's movement to see where each one started.
    int outside = 0;
    for (std::size_t i = 0; i < e.particleCount(); ++i) {
      Particle p = e.particles()[i];
      // A particle from the burst at time 0 has already moved for the whole first frame.
      p.position -= p.velocity * kFrame;
      if (!c.inside(p)) ++outside;
    }
    EXPECT_EQ(outside, 0) << static_cast<int>(c.shape);
    DestroyImmediate(e.sceneObject());
  }
}

TEST_F(ParticleTest, UnseededEmittersScatterApartWithoutTouchingTheGamesRandomNumbers) {
  // Draws the number the game would get next, then seeds again so that the same number is due. If
  // an emitter took its randomness from Random, the check after the frame would see a later
  // number.
  Random::Seed(1234);
  const float expected = Random::Value();
  Random::Seed(1234);
  const auto author = [](ParticleEmitter& em) {
    // A seed of 0 asks for a different seed for each emitter, which is why a and b place their
    // particles differently.
    em.randomSeed = 0;
    em.shape = ParticleShape::Sphere;
    em.radius = 1;
    em.bursts = {{0, 1}};
  };
  ParticleEmitter& a = Make(author);
  ParticleEmitter& b = Make(author);
  loop.RunFrame();
  // An effect added to a level must not change how the level plays.
  EXPECT_EQ(Random::Value(), expected);
  ASSERT_EQ(a.particleCount(), 1u);
  ASSERT_EQ(b.particleCount(), 1u);
  EXPECT_NE(a.particles()[0].position, b.particles()[0].position);
}

TEST_F(ParticleTest, AnInactiveObjectPausesItsEmitter) {
  ParticleEmitter& e = Make([](auto& em) { em.rateOverTime = 10; });
  loop.RunFrames(3);
  e.sceneObject().SetActive(false);
  loop.RunFrames(5);
  e.sceneObject().SetActive(true);
  loop.RunFrames(2);
  // Three frames before the pause and two after it, at one particle a frame. The five inactive
  // frames add nothing.
  EXPECT_EQ(e.particleCount(), 5u);
  // Switching the object off and on must not enter the emitter in the simulation twice, which
  // would step it twice a frame.
  EXPECT_EQ(loop.FindSystem<ParticleSimulation>()->size(), 1u);
}

TEST_F(ParticleTest, WithoutPlayOnAwakeItWaitsForPlay) {
  ParticleEmitter& e = Make([](auto& em) {
    em.playOnAwake = false;
    em.rateOverTime = 10;
  });
  loop.RunFrames(3);
  EXPECT_FALSE(e.IsPlaying());
  EXPECT_EQ(e.particleCount(), 0u);
  e.Play();
  loop.RunFrames(3);
  e.Play();  // already emitting: goes on as it was
  loop.RunFrames(2);
  EXPECT_EQ(e.particleCount(), 5u);
}

}  // namespace
