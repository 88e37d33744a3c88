/*
 * Steps small scenes and checks which contact hooks run, how often, and what they are told.
 * Recorders are attached before the first frame and collect collision and trigger enters; after
 * enough frames the tests count the entries and look at the parties named. The counts rest on one
 * rule: an enter is reported when a touch begins, not on each step that it lasts. Later tests take
 * colliders out of the world, even from inside a hook, and check what remains.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/engine/physics/PhysicsScenes.h"

namespace {

using namespace Airturn::Test;
using Engine::Collider;
using Engine::Ref;
using Engine::SceneObject;

class ContactsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scene.layers) << scene.layers.error; }

  // A ground slab on "Ground" whose top face is at y = 0, with a recorder.
  ContactRecorder& Ground() {
    Engine::BoxCollider& box = MakeStaticBox("ground", {0, -0.5f, 0}, {20, 1, 20}, GroundLayer());
    return box.sceneObject().AddComponent<ContactRecorder>();
  }
  static ContactRecorder& Record(Engine::Component& c) {
    return c.sceneObject().AddComponent<ContactRecorder>();
  }

  PhysicsScene scene;
};

TEST_F(ContactsTest, ASphereDroppedOnGroundReportsOneCollisionEnterOnEachSide) {
  ContactRecorder& ground = Ground();
  Engine::RigidBody& ball = MakeBall("ball", {0, 2, 0}, 0.5f);
  ContactRecorder& rec = Record(ball);
  scene.loop.RunFrames(150);  // falls for about 0.5 s, then rests for 2.5 s

  ASSERT_EQ(rec.collisions.size(), 1u);
  const Engine::Collision& hit = rec.collisions[0];
  EXPECT_EQ(hit.other.Get(), &ground.sceneObject());
  EXPECT_EQ(hit.collider.Get(), ground.sceneObject().GetComponent<Collider>());
  // The normal is seen from the recording side, so the ground's own record further down has it
  // reversed. The drop of 1.5 m ends at about 5.4 m/s, which leaves a margin over the 4 asked for.
  EXPECT_GT(hit.normal.y, 0.99f);           // from the ground towards the ball
  EXPECT_GT(hit.relativeVelocity.y, 4.0f);  // the ground rushing up at about 5 m/s
  ASSERT_EQ(ground.collisions.size(), 1u);
  EXPECT_EQ(ground.collisions[0].other.Get(), &ball.sceneObject());
  // A body of one centred collider collides with its shape itself; the contact still names it.
  EXPECT_EQ(ground.collisions[0].collider.Get(), ball.sceneObject().GetComponent<Collider>());
  EXPECT_LT(ground.collisions[0].normal.y, -0.99f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_TRUE(rec.triggers.empty());
}

TEST_F(ContactsTest, PartiesThatSeparateAndTouchAgainReportASecondEnter) {
  Ground();
  Engine::RigidBody& ball = MakeBall("ball", {0, 1, 0}, 0.5f);
  ContactRecorder& rec = Record(ball);
  scene.loop.RunFrames(60);
  ASSERT_EQ(rec.collisions.size(), 1u);
  ball.transform().SetPosition({0, 3, 0});  // moved by hand: the body follows at the next step
  // Five steps are 0.1 s, a fall of about 5 cm, so the ball is still in the air and the count must
  // not have moved.
  scene.loop.RunFrames(5);
  EXPECT_GT(ball.position().y, 2.5f);
  EXPECT_EQ(rec.collisions.size(), 1u);
  scene.loop.RunFrames(80);
  EXPECT_EQ(rec.collisions.size(), 2u);
}

TEST_F(ContactsTest, ATriggerReportsOneEnterOnEachSideAndStopsNothing) {
  Ground();
  // The zone spans y from 1 to 2 and the ball falls through it from 3.5 to rest at 0.25, so it
  // enters and leaves once.
  Engine::BoxCollider& zone = MakeStaticBox("zone", {0, 1.5f, 0}, {4, 1, 4});
  zone.SetTrigger(true);
  ContactRecorder& zoneRec = Record(zone);
  Engine::RigidBody& ball = MakeBall("ball", {0, 3.5f, 0}, 0.25f);
  ContactRecorder& rec = Record(ball);
  scene.loop.RunFrames(150);

  ASSERT_EQ(zoneRec.triggers.size(), 1u);
  EXPECT_EQ(zoneRec.triggers[0].Get(), ball.sceneObject().GetComponent<Collider>());
  ASSERT_EQ(rec.triggers.size(), 1u);
  EXPECT_EQ(rec.triggers[0].Get(), &zone);
  EXPECT_TRUE(zoneRec.collisions.empty());
  EXPECT_EQ(rec.collisions.size(), 1u);  // the ground only
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
}

TEST_F(ContactsTest, CollidersOfAChildReportToTheirObjectAndToTheBodysObject) {
  ContactRecorder& ground = Ground();
  SceneObject& bike = SceneObject::Create("bike");
  bike.transform().SetPosition({0, 1, 0});
  bike.AddComponent<Engine::RigidBody>();
  ContactRecorder& bikeRec = bike.AddComponent<ContactRecorder>();
  std::vector<ContactRecorder*> wheels;
  // The wheels have no body of their own; their spheres belong to the bike's. Each touch is thus
  // told twice on this side, to the wheel and to the bike, but only once per wheel to the ground.
  for (float z : {-0.6f, 0.6f}) {
    SceneObject& w = SceneObject::Create("wheel", Ref<SceneObject>(bike));
    w.transform().SetLocalPosition({0, 0, z});
    w.AddComponent<Engine::SphereCollider>().SetRadius(0.3f);
    wheels.push_back(&w.AddComponent<ContactRecorder>());
  }
  scene.loop.RunFrames(100);

  EXPECT_EQ(bikeRec.collisions.size(), 2u);  // one per wheel
  for (ContactRecorder* w : wheels) {
    ASSERT_EQ(w->collisions.size(), 1u);
    EXPECT_EQ(w->collisions[0].other.Get(), &ground.sceneObject());
  }
  ASSERT_EQ(ground.collisions.size(), 2u);
  for (const Engine::Collision& c : ground.collisions)
    EXPECT_EQ(c.other.Get(), &bike);  // the body's object
  EXPECT_NE(ground.collisions[0].collider, ground.collisions[1].collider);
  EXPECT_NEAR(bike.transform().position().y, 0.3f, 0.03f);
}

TEST_F(ContactsTest, LayersTheMatrixSeparatesPassThroughEachOther) {
  ContactRecorder& ground = Ground();
  Engine::PhysicsLayers::IgnoreLayerCollision(0, GroundLayer());
  Engine::RigidBody& ball = MakeBall("ball", {0, 1, 0}, 0.5f);
  scene.loop.RunFrames(60);
  // The slab's underside is at y = -1, so a centre below that means the ball really passed through
  // and did not just sink in.
  EXPECT_LT(ball.position().y, -1.0f);
  EXPECT_TRUE(ground.collisions.empty());
}

TEST_F(ContactsTest, KinematicAndStaticCollidersMeetOnlyThroughTriggers) {
  ContactRecorder& ground = Ground();
  Engine::BoxCollider& zone = MakeStaticBox("zone", {3, 0.5f, 0}, {1, 1, 1});
  zone.SetTrigger(true);
  ContactRecorder& zoneRec = Record(zone);
  Engine::RigidBody& mover = MakeCube("mover", {0, 0.4f, 0}, 1.0f);  // sunk into the ground
  mover.SetKinematic(true);
  ContactRecorder& rec = Record(mover);
  for (int i = 0; i < 40; ++i) {
    // Goes from x = 0 to 3.9 with half width 0.5, meeting the zone's near face at 2.5 when x
    // reaches 2 and still overlapping it at the end: one enter. The 0.1 sunk into the ground all
    // the while must report nothing.
    mover.transform().SetPosition({0.1f * static_cast<float>(i), 0.4f, 0});
    scene.loop.RunFrame();
  }
  EXPECT_TRUE(rec.collisions.empty());
  EXPECT_TRUE(ground.collisions.empty());
  EXPECT_EQ(rec.triggers.size(), 1u);
  EXPECT_EQ(zoneRec.triggers.size(), 1u);
  EXPECT_NEAR(mover.position().y, 0.4f, 1e-6f);
}

TEST_F(ContactsTest, AColliderLeavesTheWorldAtOnceWhenItsObjectIsDeactivatedOrDestroyed) {
  ContactRecorder& ground = Ground();
  Engine::RigidBody& ball = MakeBall("ball", {0, 0.5f, 0}, 0.5f);
  scene.loop.RunFrames(10);
  ASSERT_EQ(scene.world.colliderCount(), 2u);
  // A probe inside the slab but 5 m from the ball, so only the ground can answer it.
  ASSERT_TRUE(Engine::Physics::CheckSphere({0, -0.5f, 5}, 0.1f));

  ground.sceneObject().SetActive(false);
  // Read with no frame in between: leaving must not wait for the next step.
  EXPECT_EQ(scene.world.colliderCount(), 1u);
  EXPECT_FALSE(Engine::Physics::CheckSphere({0, -0.5f, 5}, 0.1f));
  scene.loop.RunFrames(30);
  EXPECT_LT(ball.position().y, 0.0f);  // nothing holds it up any more

  Engine::DestroyImmediate(ball.sceneObject());
  EXPECT_EQ(scene.world.bodyCount(), 0u);
  EXPECT_EQ(scene.world.colliderCount(), 0u);
  scene.loop.RunFrames(2);
}

TEST_F(ContactsTest, AColliderEnabledAgainWhileTouchingReportsANewEnter) {
  Ground();
  Engine::RigidBody& ball = MakeBall("ball", {0, 0.5f, 0}, 0.5f);
  ContactRecorder& rec = Record(ball);
  scene.loop.RunFrames(20);
  ASSERT_EQ(rec.collisions.size(), 1u);
  auto* sphere = ball.sceneObject().GetComponent<Engine::SphereCollider>();
  sphere->SetEnabled(false);
  // No step sees the collider gone, yet the touch must count as ended and begin anew.
  sphere->SetEnabled(true);
  scene.loop.RunFrames(20);
  EXPECT_EQ(rec.collisions.size(), 2u);
}

// Destroys whatever touches it, from inside the contact hook.
class Crusher final : public Engine::Behaviour {
  AIRTURN_OBJECT(Crusher, Engine::Behaviour)

 public:
  int hits = 0;
  void OnCollisionEnter(const Engine::Collision& c) override {
    ++hits;
    // The ref is tested first, since the other party may already have been destroyed by an earlier
    // hook.
    if (SceneObject* o = c.other.Get()) Engine::DestroyImmediate(*o);
  }
};

TEST_F(ContactsTest, AHookMayDestroyTheOtherPartyBeforeItsOwnHookRuns) {
  Engine::BoxCollider& box = MakeStaticBox("crusher", {0, -0.5f, 0}, {20, 1, 20});
  Crusher& crusher = box.sceneObject().AddComponent<Crusher>();
  // Equal heights make the three land in the same step, so balls are destroyed while contacts of
  // that step still wait for their hooks; none may be lost or reported twice.
  for (float x : {-2.0f, 0.0f, 2.0f}) MakeBall("ball", {x, 1, 0}, 0.5f);
  scene.loop.RunFrames(60);
  EXPECT_EQ(crusher.hits, 3);
  EXPECT_EQ(scene.world.bodyCount(), 0u);
  EXPECT_EQ(scene.world.colliderCount(), 1u);
}

}  // namespace
