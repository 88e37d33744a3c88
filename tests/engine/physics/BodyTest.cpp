/*
 * Checks how rigid bodies answer forces, drag, constraints, kinematic moves and mass settings, one
 * physics step at a time. The fixture's scene has no gravity unless a test restores it, and one of
 * its frames runs one step of kStep, so expected velocities can be worked out by hand. Bodies come
 * from shared scene helpers, and a test sets or pushes them, runs frames and reads them back. The
 * last cases need their own scenes: one with shorter frames than steps, and one that compares an
 * emptied world with a new one.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScenes.h"

namespace {

using namespace Airturn::Test;
using Engine::ForceMode;
using Engine::RigidBody;
using Engine::SceneObject;

constexpr float kStep = 0.02f;

class BodyTest : public ::testing::Test {
 protected:
  // Stops at once if the scene's collision layers could not be set up. Gravity is switched off so
  // that velocities come from the forces in the test, and tests that need it call ResetSettings().
  void SetUp() override {
    ASSERT_TRUE(scene.layers) << scene.layers.error;
    Engine::Physics::SetGravity(glm::vec3(0.0f));
  }
  PhysicsScene scene;
};

TEST_F(BodyTest, TorqueAsAccelerationChangesSpinByTorqueTimesStepWhateverTheMass) {
  RigidBody& light = MakeBall("light", {-5, 0, 0}, 0.1f, 0.05f);
  RigidBody& heavy = MakeCube("heavy", {5, 0, 0}, 3.0f, 5000.0f);
  RigidBody& lightF = MakeBall("lightF", {-5, 0, 10}, 0.1f, 0.05f);
  RigidBody& heavyF = MakeCube("heavyF", {5, 0, 10}, 3.0f, 5000.0f);
  scene.loop.RunFrame();
  // Over one step of 0.02 s this gives 0.06 about X and -0.03 about Z, the same for both masses
  // because an acceleration bypasses inertia.
  const glm::vec3 torque(3.0f, 0.0f, -1.5f);
  for (RigidBody* b : {&light, &heavy}) b->AddTorque(torque, ForceMode::Acceleration);
  for (RigidBody* b : {&lightF, &heavyF}) b->AddTorque(torque, ForceMode::Force);
  scene.loop.RunFrame();

  for (RigidBody* b : {&light, &heavy}) {
    const glm::vec3 w = b->angularVelocity();
    EXPECT_NEAR(w.x, torque.x * kStep, 1e-5f) << b->name();
    EXPECT_NEAR(w.y, 0.0f, 1e-6f) << b->name();
    EXPECT_NEAR(w.z, torque.z * kStep, 1e-5f) << b->name();
  }
  // As a force the same torque goes through the inertia: the light ball spins far faster.
  EXPECT_GT(lightF.angularVelocity().x, 1000.0f * heavyF.angularVelocity().x);
  EXPECT_GT(heavyF.angularVelocity().x, 0.0f);
}

TEST_F(BodyTest, EachForceModeChangesVelocityAsDocumented) {
  // On 2 kg, a value of 10 changes the velocity by 0.1 as a force, 0.2 as an acceleration, 5 as an
  // impulse and 10 as a velocity change. The first two act over the step, the last two at once,
  // and mass divides only the force and the impulse.
  struct Case {
    ForceMode mode;
    float expected;  // Δv for 10 N (or its kin) on 2 kg
  };
  const Case cases[] = {{ForceMode::Force, 10.0f / 2.0f * kStep},
                        {ForceMode::Acceleration, 10.0f * kStep},
                        {ForceMode::Impulse, 10.0f / 2.0f},
                        {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    RigidBody& b = MakeBall("ball", {0, 0, 0}, 0.5f, 2.0f);
    b.SetAngularDrag(0);
    scene.loop.RunFrame();
    b.AddForce({0, 0, 10}, c.mode);
    scene.loop.RunFrame();
    EXPECT_NEAR(b.velocity().z, c.expected, 1e-5f) << static_cast<int>(c.mode);
    // The next case puts its ball in the same place, so this one must be gone or the two would
    // collide.
    Engine::DestroyImmediate(b.sceneObject());
  }
}

TEST_F(BodyTest, AStateThatLeavesTheFiniteNumbersStopsTheBodyAndTheLoop) {
  RigidBody& runaway = MakeBall("runaway", {1, 2, 3}, 0.5f);
  RigidBody& calm = MakeBall("calm", {10, 0, 0}, 0.5f);
  scene.loop.RunFrame();
  const glm::vec3 before = runaway.transform().position();
  Engine::LogCapture log;
  // Each push fits in a float, which ends near 3.4e38, but their sum of 6e38 becomes infinite. The
  // fault therefore arises from adding up, not from a single bad argument.
  runaway.AddForce({3e38f, 0, 0}, ForceMode::VelocityChange);
  runaway.AddForce({3e38f, 0, 0}, ForceMode::VelocityChange);  // past the largest float
  calm.AddForce({0, 1, 0}, ForceMode::VelocityChange);
  scene.loop.RunFrame();
  EXPECT_TRUE(scene.loop.quitting());
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
  const auto* world = scene.loop.FindSystem<Engine::PhysicsWorld>();
  ASSERT_NE(world, nullptr);
  EXPECT_NE(world->fault().find("\"runaway\" left the finite numbers"), std::string::npos)
      << world->fault();
  // The faulty body goes back to its last good position with no velocity, so infinite numbers do
  // not reach the scene.
  EXPECT_EQ(runaway.transform().position(), before);
  EXPECT_EQ(runaway.velocity(), glm::vec3(0.0f));
  EXPECT_GT(calm.velocity().y, 0.5f);  // the others stepped as usual
}

TEST_F(BodyTest, DragSlowsTheBodyButNotThisStepsAcceleration) {
  RigidBody& b = MakeBall("ball", {0, 0, 0}, 0.5f);
  b.SetDrag(5);
  b.SetVelocity({0, 0, 10});
  scene.loop.RunFrame();
  // Drag divides instead of subtracting: 10 / (1 + 5 × 0.02) is about 9.09. In this form a large
  // drag cannot reverse the motion.
  EXPECT_NEAR(b.velocity().z, 10.0f / (1.0f + 5.0f * kStep), 1e-4f);
  b.SetVelocity({0, 0, 0});
  b.AddForce({0, 0, 4}, ForceMode::Acceleration);
  scene.loop.RunFrame();
  // Starting at rest, the step gains the full 4 × 0.02 = 0.08. Had drag been applied after the
  // acceleration, it would be about 0.073.
  EXPECT_NEAR(b.velocity().z, 4.0f * kStep, 1e-6f);
}

TEST_F(BodyTest, FrozenAxesStayFrozenThroughForcesAndContacts) {
  Engine::Physics::ResetSettings();  // gravity on: the ball lands on a slope tilted along X
  Engine::BoxCollider& slope = MakeStaticBox("slope", {0, -1, 0}, {10, 1, 10});
  slope.transform().SetLocalEulerAngles({0, 0, 30});
  RigidBody& ball = MakeCube("ball", {0.3f, 2, 0}, 0.5f);
  ball.SetVelocity({3, 0, 1});
  ball.SetAngularVelocity({1, 2, 3});
  Engine::MotionConstraints frozen;
  frozen.freezePositionX = frozen.freezeRotationY = frozen.freezeRotationZ = true;
  ball.SetConstraints(frozen);
  // The constraint takes effect when it is set: the 3 along X is gone before a step has run.
  EXPECT_EQ(ball.velocity().x, 0.0f);
  for (int i = 0; i < 120; ++i) {
    ball.AddForce({20, 0, 1});  // pushes along the frozen axis and down the slope's fall line
    ball.AddTorque({0, 3, 3}, ForceMode::Acceleration);
    if (i % 30 == 0) ball.AddTorque({0.01f, 0.01f, 0.01f}, ForceMode::Impulse);
    scene.loop.RunFrame();
    // Frozen spin must be exactly zero after each step, while the position may drift by rounding,
    // so it gets a small tolerance.
    ASSERT_EQ(ball.angularVelocity().y, 0.0f) << i;
    ASSERT_EQ(ball.angularVelocity().z, 0.0f) << i;
    ASSERT_NEAR(ball.position().x, 0.3f, 1e-5f) << i;
  }
  const glm::vec3 up = ball.rotation() * glm::vec3(0, 1, 0);
  // A turn about X leaves the up vector without an X part. Any turn about Z that slipped through
  // would show here.
  EXPECT_NEAR(up.x, 0.0f, 1e-4f);  // turned about X only
  EXPECT_GT(std::abs(ball.angularVelocity().x), 0.0f);
  EXPECT_LT(ball.position().y, 1.0f);  // it did fall onto the slope
}

TEST_F(BodyTest, AKinematicBodyDoesNotFallAndFollowsItsTransform) {
  Engine::Physics::ResetSettings();
  RigidBody& still = MakeBall("still", {0, 2, 0}, 0.5f);
  still.SetKinematic(true);
  RigidBody& falling = MakeBall("falling", {3, 2, 0}, 0.5f);
  scene.loop.RunFrames(30);
  // A kinematic body ignores forces. This one would otherwise throw it up at 100 m/s.
  still.AddForce({0, 100, 0}, ForceMode::VelocityChange);
  scene.loop.RunFrames(20);
  EXPECT_EQ(still.transform().position(), glm::vec3(0, 2, 0));
  // One second of free fall is about 4.9 m, enough to bring this ball from 2 below 0 and prove
  // that gravity was on.
  EXPECT_LT(falling.position().y, 0.0f);
  still.transform().SetPosition({1, 5, 1});
  scene.loop.RunFrame();
  EXPECT_NEAR(glm::distance(still.position(), glm::vec3(1, 5, 1)), 0.0f, 1e-5f);
  // Moving the transform from y = 2 to 5 in one step of 0.02 s reads as 150 m/s.
  EXPECT_NEAR(still.velocity().y, 3.0f / kStep, 1e-2f);  // the step's motion, as Bullet derives it
}

TEST_F(BodyTest, ContinuousDetectionKeepsAFastSmallBodyFromTunnellingThroughAThinWall) {
  MakeStaticBox("wall", {0, 0, 5}, {4, 4, 0.05f});
  RigidBody& swept = MakeBall("swept", {-1, 0, 0}, 0.05f);
  swept.SetContinuousCollision(true);
  RigidBody& plain = MakeBall("plain", {1, 0, 0}, 0.05f);
  // At 3 m a step the plain ball is at z = 3 after one step and 6 after the next, so it is not
  // found touching the thin wall at 5. The swept one is checked along its path.
  for (RigidBody* b : {&swept, &plain}) b->SetVelocity({0, 0, 150});  // 3 m a step
  scene.loop.RunFrames(10);
  EXPECT_LT(swept.position().z, 5.0f);
  EXPECT_GT(plain.position().z, 10.0f);
}

TEST_F(BodyTest, TheCentreOfMassIsTheColliderCentroidUnlessSet) {
  SceneObject& o = SceneObject::Create("pair");
  RigidBody& body = o.AddComponent<RigidBody>();
  // Two cubes of edge 1 and 2 as child objects that have colliders but no body of their own, so
  // both count towards the parent's body. Weighted by volume the centre is (0 × 1 + 4 × 8) / 9,
  // about 3.56.
  for (auto [x, edge] : {std::pair{0.0f, 1.0f}, std::pair{4.0f, 2.0f}}) {
    SceneObject& part = SceneObject::Create("part", Engine::Ref<SceneObject>(o));
    part.transform().SetLocalPosition({x, 0, 0});
    part.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(edge));
  }
  scene.loop.RunFrame();
  EXPECT_NEAR(body.centerOfMass().x, 4.0f * 8.0f / 9.0f, 1e-4f);  // volumes 1 and 8

  body.SetCenterOfMass({0, 0, 1});
  EXPECT_EQ(body.centerOfMass(), glm::vec3(0, 0, 1));
  body.SetAngularVelocity({0, 2, 0});
  // The body must turn about its centre of mass, so this world point stays put while the object's
  // origin, 1 m away, swings round it.
  const glm::vec3 pivot = o.transform().TransformPoint({0, 0, 1});
  scene.loop.RunFrames(25);
  EXPECT_NEAR(glm::distance(o.transform().TransformPoint({0, 0, 1}), pivot), 0.0f, 1e-3f);
  EXPECT_GT(glm::distance(o.transform().position(), glm::vec3(0.0f)),
            0.5f);  // turned about the pivot

  body.ResetCenterOfMass();
  EXPECT_NEAR(body.centerOfMass().x, 4.0f * 8.0f / 9.0f, 1e-3f);
}

TEST(BodyInterpolation, ADrawnBodyLiesBetweenItsLastTwoStepsAndThePhysicsPoseIsUnchanged) {
  PhysicsScene scene(1.0 / 60.0);  // three frames to two steps
  ASSERT_TRUE(scene.layers);
  Engine::Physics::SetGravity(glm::vec3(0.0f));
  RigidBody& smooth = MakeBall("smooth", {0, 0, 0}, 0.5f);
  smooth.SetInterpolate(true);
  RigidBody& plain = MakeBall("plain", {5, 0, 0}, 0.5f);
  for (RigidBody* b : {&smooth, &plain}) b->SetVelocity({0, 0, 10});
  bool sawBetween = false;
  // Steps last 0.02 s and frames 1/60 s, so some frames run no step and the drawn pose has to move
  // on between steps.
  for (int i = 0; i < 30; ++i) {
    scene.loop.RunFrame();
    const float body = smooth.position().z, drawn = smooth.transform().position().z;
    ASSERT_LE(drawn, body + 1e-5f) << i;
    // A step covers 10 × 0.02 = 0.2 m, so the drawn position may trail the body by at most that
    // much.
    ASSERT_GE(drawn, body - 10.0f * kStep - 1e-5f) << i;
    // At least one frame must lie clearly inside the range. Otherwise drawing the last or the
    // previous step's pose would pass the bounds too.
    sawBetween = sawBetween || (drawn < body - 1e-3f && drawn > body - 10.0f * kStep + 1e-3f);
    // Without interpolation the transform simply holds the physics position.
    ASSERT_FLOAT_EQ(plain.transform().position().z, plain.position().z) << i;
  }
  EXPECT_TRUE(sawBetween);
  EXPECT_NEAR(smooth.position().z, plain.position().z, 1e-4f);  // drawing never fed back
  EXPECT_NEAR(smooth.velocity().z, 10.0f, 1e-4f);
}

}  // namespace

namespace {

// Balls dropped in a heap under `root`; where they lie after a second.
std::vector<glm::vec3> Heap(PhysicsScene& scene, SceneObject& root) {
  std::vector<RigidBody*> balls;
  // Everything goes under root, so that destroying one object can empty the world.
  MakeStaticBox("ground", {0, -0.5f, 0}, {8, 1, 8}).sceneObject().SetParent(root);
  for (int i = 0; i < 12; ++i) {
    // The X offsets repeat after three balls and the Z offsets after four, so no two of the 12
    // share both. The balls land off centre on one another and scatter, which makes the result
    // depend on the details of contact solving.
    RigidBody& b = MakeBall("ball", {0.13f * (i % 3), 0.6f + 0.45f * i, 0.07f * (i % 4)}, 0.2f);
    b.sceneObject().SetParent(root);
    balls.push_back(&b);
  }
  scene.loop.RunFrames(50);
  std::vector<glm::vec3> at;
  for (const RigidBody* b : balls) at.push_back(b->position());
  return at;
}

// A world that has emptied remembers nothing of what it held: what is built in it next plays as
// in a new world, so a level plays the same whatever ended the one before.
TEST(BodyHistory, AnEmptiedWorldPlaysLikeANewOne) {
  std::vector<glm::vec3> fresh, after;
  {
    PhysicsScene scene;
    ASSERT_TRUE(scene.layers) << scene.layers.error;
    fresh = Heap(scene, SceneObject::Create("heap"));
  }
  {
    PhysicsScene scene;
    SceneObject& before = SceneObject::Create("before");
    for (int i = 0; i < 20; ++i)
      MakeBall("other", {0.3f * (i % 5), 1.0f + 0.5f * i, 0.2f * (i % 3)}, 0.25f)
          .sceneObject()
          .SetParent(before);
    MakeStaticBox("floor", {0, -0.5f, 0}, {8, 1, 8}).sceneObject().SetParent(before);
    scene.loop.RunFrames(40);
    // Removes the other balls and their floor, after 40 frames of contacts, in the same scene that
    // the second heap then uses.
    Engine::DestroyImmediate(before);
    after = Heap(scene, SceneObject::Create("heap"));
  }
  // Compared without tolerance: a leftover in the solver, such as a different order of bodies or
  // contacts, could shift some position slightly, and that already counts as a failure.
  EXPECT_EQ(after, fresh);
}

}  // namespace
