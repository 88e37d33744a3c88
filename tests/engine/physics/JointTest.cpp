/*
 * Runs joints through a real physics world and checks the motion that results: anchors that stay
 * together, limits that stop a hinge, forces that break a joint, and joints that leave with their
 * bodies. The fixture owns the scene, and its helpers make bodies and advance time in fixed steps
 * of 0.02 s. A joint without a connected body holds its object to the world. Joints enter the
 * world during a step, so the tests step once or more before they expect inWorld(). The last two
 * tests cover cloning and the checks made when a joint is loaded from JSON.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "tests/engine/physics/PhysicsScenes.h"
#include "tests/engine/physics/RagdollRig.h"

namespace Airturn::Test {
namespace {

using namespace Engine;

// Each test gets a fresh scene. Its destructor resets the physics settings and layers, so a test
// may change gravity without affecting the next one.
class JointTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on without the
  // game's layers.
  void SetUp() override { ASSERT_TRUE(scene.layers) << scene.layers.error; }

  // A dynamic box, 0.2 m wide and 1 kg unless told otherwise. The joint is left to the caller, who
  // reaches the object through the returned body.
  RigidBody& Body(const char* name, glm::vec3 at, glm::vec3 size = glm::vec3(0.2f),
                  float mass = 1) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().SetPosition(at);
    auto& b = o.AddComponent<RigidBody>();
    b.SetMass(mass);
    o.AddComponent<BoxCollider>().SetSize(size);
    return b;
  }
  // The box is 1 m thick and centred at -0.5, so its top is at y = 0 and heights in the tests are
  // heights above ground. It has no RigidBody, so it stays put.
  void Ground() {
    SceneObject& g = SceneObject::Create("ground");
    g.transform().SetPosition({0, -0.5f, 0});
    g.AddComponent<BoxCollider>().SetSize({40, 1, 40});
  }
  // Each side works out where it has the shared point. The distance is zero when the joint holds
  // exactly and grows as it stretches.
  static float Gap(const Joint& j) {
    return glm::distance(j.worldAnchor(), j.connectedWorldAnchor());
  }
  // One frame is one physics step of 0.02 s, so 50 steps are one second.
  void Steps(int n) { scene.loop.RunFrames(n); }

  PhysicsScene scene;
};

TEST_F(JointTest, ARagdollFallsLandsAndSettlesInOnePiece) {
  Ground();
  // The feet start half a metre up, so the figure drops before it lands.
  const glm::vec3 start{0, 0.5f, 0};
  RagdollRig rig = BuildRagdoll(start);
  ASSERT_EQ(rig.bodies.size(), 11u);
  ASSERT_EQ(rig.joints.size(), 10u);
  Steps(1);
  for (const Joint* j : rig.joints) EXPECT_TRUE(j->inWorld());
  rig.bodies[0]->SetVelocity({0.6f, 0, 0.3f});  // a shove, so that it falls over
  float worstGap = 0;
  int asleepAt = -1;
  // Stops at the first step where all the bodies sleep together. If that never comes, asleepAt
  // stays -1 and the check after the loop fails.
  for (int step = 1; step <= 300 && asleepAt < 0; ++step) {  // 6 s
    Steps(1);
    // The largest gap at any step is kept, because a joint that stretched on landing may have
    // closed again by the time the figure rests. At rest the limit is ten times tighter: 5 mm
    // against 50 mm.
    for (const Joint* j : rig.joints) worstGap = std::max(worstGap, Gap(*j));
    bool asleep = true;
    for (const RigidBody* b : rig.bodies) asleep = asleep && b->IsSleeping();
    if (asleep) asleepAt = step;
  }
  EXPECT_GT(asleepAt, 0) << "still awake after 6 s";
  EXPECT_LT(worstGap, 0.05f) << "stretched in the fall";
  for (const Joint* j : rig.joints) EXPECT_LT(Gap(*j), 0.005f) << j->sceneObject().name();
  for (const RigidBody* b : rig.bodies) {
    const glm::vec3 p = b->position();
    EXPECT_GT(p.y, 0.02f) << b->sceneObject().name();  // on the ground, not in it
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(start.x, start.z)), 2.0f)
        << b->sceneObject().name();
    EXPECT_LT(glm::length(b->velocity()), 0.05f) << b->sceneObject().name();
  }
  // It began at 1.5 m: 0.5 for the start and 1.0 for its place in the rig.
  EXPECT_LT(rig.bodies[0]->position().y, 0.5f);  // the pelvis came down
}

TEST_F(JointTest, ABodyHeldToTheWorldSwingsAtItsAnchorsDistance) {
  RigidBody& bob = Body("bob", {1, 2, 0});
  auto& j = bob.sceneObject().AddComponent<BallJoint>();
  // The bob starts level with its anchor, 1 m to the side. That is the distance it must keep, and
  // the bottom of its swing is near y = 1.
  j.anchor = {-1, 0, 0};  // the world point (0, 2, 0)
  Steps(1);
  ASSERT_TRUE(j.inWorld());
  float lowest = 2;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    // The joint gives a little under the pull of the swing at 50 steps a second, no more.
    EXPECT_NEAR(glm::distance(bob.position(), glm::vec3(0, 2, 0)), 1, 0.03f);
    lowest = std::min(lowest, bob.position().y);
  }
  EXPECT_LT(lowest, 1.1f);  // it swung down
}

// Jointed parts overlap where they meet; a sweep that stopped on its neighbour would hold a fast
// part back while the rest flew on.
TEST_F(JointTest, FastSweptPartsOverlappingAtTheirJointMoveTogether) {
  RigidBody& a = Body("a", {0, 2, 0}, {0.3f, 0.3f, 0.3f});
  // The centres are 0.25 m apart and the boxes 0.3 m deep, so they overlap by 0.05 m. The anchor
  // lies halfway between the centres, at z = 0.125.
  RigidBody& b = Body("b", {0, 2, 0.25f}, {0.3f, 0.3f, 0.3f});
  auto& j = b.sceneObject().AddComponent<BallJoint>();
  j.connectedBody = Ref(a);
  j.anchor = {0, 0, -0.125f};
  for (RigidBody* r : {&a, &b}) {
    r->SetUseGravity(false);
    r->SetContinuousCollision(true);
    r->SetVelocity({0, 0, 20});  // 0.4 m a step, past the sweep's threshold
  }
  // At 0.4 m a step, 20 steps carry the pair about 8 m. A part that was stopped by its neighbour
  // would fall short of the 5 m asked for.
  Steps(20);
  EXPECT_GT(a.position().z, 5.0f);
  EXPECT_GT(b.position().z, 5.0f);
  EXPECT_LT(Gap(j), 0.05f);
}

TEST_F(JointTest, AHingeTurnsAboutItsAxisWithinItsLimits) {
  Physics::SetGravity({0, 0, 0});
  // The door is 1 m long in z and centred at z = 0.5, so the anchor at -0.5 puts the hinge on its
  // edge, at (0, 1, 0).
  RigidBody& door = Body("door", {0, 1, 0.5f}, {0.1f, 2, 1});
  auto& hinge = door.sceneObject().AddComponent<HingeJoint>();
  hinge.anchor = {0, 0, -0.5f};
  hinge.axis = {0, 1, 0};
  hinge.useLimits = true;
  hinge.lowerLimit = -45;
  hinge.upperLimit = 30;
  Steps(1);
  float ends[2] = {0, 0};  // the farthest it turned each way
  for (int i = 0; i < 2; ++i) {
    // Without a limit, 3 rad/s for 2 s would turn the door most of a full circle, so a stop near
    // 30 or 45 degrees comes from the limits.
    door.SetAngularVelocity({0, i == 0 ? -3.0f : 3.0f, 0});
    for (int step = 0; step < 100; ++step) {
      Steps(1);
      // The door's own +Z shows how far it turned: at rest it is (0, 0, 1), which gives 0, and
      // after 30 degrees about +Y it is (0.5, 0, 0.87), which gives 30.
      const glm::vec3 across = door.rotation() * glm::vec3(0, 0, 1);
      const float turned = glm::degrees(std::atan2(across.x, across.z));  // about +Y
      // Counts only angles on the side being pushed to. The second push starts where the first
      // ended, and that leftover angle must not pass for its result.
      if (std::abs(turned) > std::abs(ends[i]) && turned * (i == 0 ? -1 : 1) > 0) ends[i] = turned;
    }
    // Only turning about the hinge: the hinge edge stays put, the door upright.
    EXPECT_NEAR(glm::distance(hinge.worldAnchor(), glm::vec3(0, 1, 0)), 0, 0.01f);
    EXPECT_NEAR(glm::distance(door.rotation() * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), 0, 0.01f);
  }
  // Pushed both ways it stops at the two limits, whichever way round the hinge counts.
  EXPECT_LT(ends[0] * ends[1], 0);
  // Sorting the two ends by size lets the check hold whichever sign the hinge gives to a turn.
  const float small = std::min(std::abs(ends[0]), std::abs(ends[1]));
  const float large = std::max(std::abs(ends[0]), std::abs(ends[1]));
  EXPECT_NEAR(small, 30, 4);
  EXPECT_NEAR(large, 45, 4);
}

TEST_F(JointTest, ABreakForceLetsGoForGood) {
  Ground();
  RigidBody& load = Body("load", {0, 2.5f, 0}, glm::vec3(0.2f), 50);
  auto& j = load.sceneObject().AddComponent<FixedJoint>();  // to the world
  j.breakForce = 100;                                       // the load weighs about 490 N
  Steps(3);
  EXPECT_TRUE(j.broken());
  EXPECT_FALSE(j.inWorld());
  // A second is enough to fall from 2.5 m to the ground, and would also show a joint that came
  // back after breaking.
  Steps(50);
  EXPECT_LT(load.position().y, 1);
  EXPECT_FALSE(j.inWorld());
}

TEST_F(JointTest, AStrongEnoughFixedJointHolds) {
  RigidBody& load = Body("load", {0, 2.5f, 0}, glm::vec3(0.2f), 50);
  auto& j = load.sceneObject().AddComponent<FixedJoint>();
  // About ten times the load's weight, so holding it still must not break the joint.
  j.breakForce = 5000;
  Steps(50);
  EXPECT_FALSE(j.broken());
  EXPECT_NEAR(load.position().y, 2.5f, 0.01f);
}

TEST_F(JointTest, JointsLeaveWithTheirBodiesAndNeverHoldADestroyedOne) {
  RigidBody& top = Body("top", {0, 3, 0});
  top.sceneObject().AddComponent<FixedJoint>();  // held to the world
  RigidBody& low = Body("low", {0, 2, 0});
  auto& j = low.sceneObject().AddComponent<BallJoint>();
  j.connectedBody = Ref(top);
  // The anchor is 1 m above the low body, at (0, 3, 0), the centre of the top one. The low body
  // thus hangs from the top body, which hangs from the world.
  j.anchor = {0, 1, 0};
  Steps(10);
  ASSERT_TRUE(j.inWorld());
  EXPECT_NEAR(low.position().y, 2, 0.02f);
  // Switching off the connected body's object takes the joint out at once; no step is needed
  // before the check below.
  top.sceneObject().SetActive(false);
  EXPECT_FALSE(j.inWorld());
  Steps(10);  // the low body falls free
  EXPECT_LT(low.position().y, 1.9f);
  top.sceneObject().SetActive(true);
  // The low body has fallen and gained speed by now. It is put back in place and at rest before
  // the step that joins the two again.
  low.transform().SetPosition({0, 2, 0});
  low.SetVelocity({0, 0, 0});
  Steps(1);
  EXPECT_TRUE(j.inWorld());
  Steps(20);
  EXPECT_NEAR(low.position().y, 2, 0.02f);

  // An unset connected body means the world, but one that was destroyed must not come to mean the
  // same: the low body has to fall.
  DestroyImmediate(top.sceneObject());
  Steps(20);
  EXPECT_FALSE(j.inWorld());  // not held to the world in its place
  EXPECT_LT(low.position().y, 1.5f);
  DestroyImmediate(low.sceneObject());
  Steps(1);
  EXPECT_EQ(scene.world.bodyCount(), 0u);
}

TEST_F(JointTest, AKinematicBodyCarriesWhatIsJoinedToIt) {
  RigidBody& hook = Body("hook", {0, 3, 0});
  hook.SetKinematic(true);
  RigidBody& load = Body("load", {0, 2.5f, 0}, glm::vec3(0.2f), 50);
  auto& j = load.sceneObject().AddComponent<FixedJoint>();
  j.connectedBody = Ref(hook);
  j.breakForce = 5000;  // a first step that jerked the load would break it
  Steps(20);
  EXPECT_FALSE(j.broken());
  EXPECT_NEAR(load.position().y, 2.5f, 0.01f);
  for (int i = 1; i <= 50; ++i) {  // the hook moves sideways at 1 m/s
    // Moves the hook through its transform, 0.02 m before each 0.02 s step, so it ends at x = 1
    // and the load must have followed.
    hook.transform().SetPosition({0.02f * static_cast<float>(i), 3, 0});
    Steps(1);
  }
  EXPECT_NEAR(load.position().x, 1, 0.05f);
  EXPECT_NEAR(load.position().y, 2.5f, 0.05f);
}

TEST_F(JointTest, ACloneJoinsItsOwnBodies) {
  auto root = SceneObject::CreateDetached("pair");
  SceneObject& a = SceneObject::Create("a", Ref(*root));
  a.AddComponent<RigidBody>();
  a.AddComponent<BoxCollider>();
  a.AddComponent<FixedJoint>();  // to the world
  SceneObject& b = SceneObject::Create("b", Ref(*root));
  b.transform().SetLocalPosition({0, -1, 0});
  b.AddComponent<RigidBody>();
  b.AddComponent<BoxCollider>();
  auto& j = b.AddComponent<FixedJoint>();
  // Points at a body inside the template. Each clone must get this reference turned to its own
  // copy, or both would be joined to the template's body.
  j.connectedBody = Ref(*a.GetComponent<RigidBody>());
  Template pair(std::move(root));
  SceneObject& one = Instantiate(pair);
  SceneObject& two = Instantiate(pair, {});
  // The move comes before the first step, so the joints enter the world with the second clone
  // already in its new place.
  two.transform().SetPosition({5, 0, 0});
  Steps(20);
  for (SceneObject* clone : {&one, &two}) {
    // Children keep the order they were created in: 0 is a, which is held to the world, and 1 is
    // b, which hangs from it. There is no ground, so a joint that failed to hold would show in b's
    // height.
    const auto* joint = clone->child(1).GetComponent<FixedJoint>();
    EXPECT_EQ(joint->connectedBody.Get(), clone->child(0).GetComponent<RigidBody>());
    EXPECT_TRUE(joint->inWorld());
    EXPECT_NEAR(clone->child(1).transform().position().y, -1, 0.01f);
  }
}

TEST_F(JointTest, AuthoredJointsAreCheckedWhenLoaded) {
  LogCapture log;
  TempDir dir;
  ASSERT_TRUE(Assets::SetRoot(dir.path()));
  // Every case rewrites the same file, so what was loaded under that name is dropped first. The
  // joint is the third component of the second child, hence /children/1/components/2 in the
  // messages.
  const auto load = [&](const std::string& joint) {
    Assets::UnloadAll();
    dir.Write("Arm.json", R"({"name": "Arm", "children": [
      {"name": "upper", "id": "upper", "components": [{"type": "RigidBody"}, {"type": "CapsuleCollider"}]},
      {"name": "lower", "components": [{"type": "RigidBody"}, {"type": "CapsuleCollider"}, )" +
                              joint + "]}]}");
    return Assets::LoadTemplate("Arm");
  };
  // The reference names the object by its "id" and then the component's type. It must lead to the
  // clone's own upper arm after instantiation.
  const auto arm = load(
      R"({"type": "HingeJoint", "connectedBody": "#upper:RigidBody", "useLimits": true, "upperLimit": 90})");
  ASSERT_TRUE(arm) << arm.error;
  SceneObject& clone = Instantiate(*arm.value);
  const auto* hinge = clone.child(1).GetComponent<HingeJoint>();
  EXPECT_EQ(hinge->connectedBody.Get(), clone.child(0).GetComponent<RigidBody>());
  EXPECT_FLOAT_EQ(hinge->upperLimit, 90);

  // Each entry breaks one rule: a lower limit above 0, a swing over 90 degrees without all three
  // limits at 180, and a negative force.
  const struct {
    const char* joint;
    const char* message;
  } faults[] = {
      {R"({"type": "HingeJoint", "lowerLimit": 10})",
       "/children/1/components/2/lowerLimit: must be -180 to 0 degrees"},
      {R"({"type": "BallJoint", "swingLimit1": 120, "swingLimit2": 30})",
       "/children/1/components/2/swingLimit1: must be 0 to 90 degrees (or all three limits 180: a "
       "free joint)"},
      {R"({"type": "FixedJoint", "breakForce": -1})",
       "/children/1/components/2/breakForce: must be 0 (never breaks) or more newtons"},
  };
  for (const auto& f : faults) {
    const auto bad = load(f.joint);
    EXPECT_FALSE(bad) << f.joint;
    EXPECT_NE(bad.error.find(f.message), std::string::npos) << bad.error;
  }
}

}  // namespace
}  // namespace Airturn::Test
