/*
 * Checks what sphere queries find in a physics world: filtering by layer and trigger, exact reach,
 * and when a moved transform becomes visible. Each test places colliders in the fixture's scene
 * and then calls the static functions of Physics, which answer from that scene's world. New
 * colliders are found without running a frame, while moved ones wait for a step, an explicit sync
 * or automatic sync.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/PhysicsScenes.h"

namespace {

using namespace Airturn::Test;
using Engine::Collider;
using Engine::Physics;
using Engine::QueryTriggers;
using Engine::Ref;
using Engine::SceneObject;

class QueryTest : public ::testing::Test {
 protected:
  // The scene's constructor only stores the outcome of loading the layers. Without them
  // GroundLayer() would give -1, so a failure here stops the test before its body runs.
  void SetUp() override { ASSERT_TRUE(scene.layers) << scene.layers.error; }
  // Compares addresses, so a test with several hits need not depend on their order.
  static bool Has(const std::vector<Collider*>& v, const Collider& c) {
    return std::find(v.begin(), v.end(), &c) != v.end();
  }
  // Its destructor resets the layers and the Physics settings, so a test may change the trigger
  // default or automatic sync without undoing it.
  PhysicsScene scene;
};

TEST_F(QueryTest, OverlapRespectsTheLayerMask) {
  Engine::BoxCollider& ground = MakeStaticBox("ground", {0, -0.5f, 0}, {4, 1, 4}, GroundLayer());
  Engine::BoxCollider& crate = MakeStaticBox("crate", {0, 0.5f, 0}, {1, 1, 1});
  const uint32_t groundMask = Engine::PhysicsLayers::GetMask("Ground");
  const uint32_t defaultMask = Engine::PhysicsLayers::GetMask("Default");

  // The ground's top and the crate's bottom both lie at y = 0, so this sphere reaches 0.2 into
  // each and only the mask decides which is returned.
  auto hits = Physics::OverlapSphere({0, 0, 0}, 0.2f, groundMask);
  EXPECT_EQ(hits, std::vector<Collider*>{&ground});
  hits = Physics::OverlapSphere({0, 0, 0}, 0.2f, defaultMask);
  EXPECT_EQ(hits, std::vector<Collider*>{&crate});
  hits = Physics::OverlapSphere({0, 0, 0}, 0.2f);
  EXPECT_EQ(hits.size(), 2u);
  EXPECT_TRUE(Has(hits, ground) && Has(hits, crate));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.2f, 0).empty());
  // At x = 1.5 the sphere spans 1.3 to 1.7: over the ground, which ends at 2, but clear of the
  // crate, which ends at 0.5.
  EXPECT_TRUE(Physics::CheckSphere({1.5f, 0, 0}, 0.2f, groundMask));
  EXPECT_FALSE(Physics::CheckSphere({1.5f, 0, 0}, 0.2f, defaultMask));
}

TEST_F(QueryTest, JustInsideHitsAndJustOutsideMisses) {
  MakeStaticBox("ground", {0, -0.5f, 0}, {4, 1, 4}, GroundLayer());
  MakeBall("ball", {0, 10, 0}, 0.5f).SetKinematic(true);
  // Contact begins when the centre is r from the surface, and the test goes 2 mm to either side.
  // For r = 0.5 that is 0.498 and 0.502 above the box, and 10.998 and 11.002 above the ball, whose
  // top is at 10.5.
  for (float r : {0.1f, 0.5f, 2.0f}) {
    EXPECT_TRUE(Physics::CheckSphere({0, r - 0.002f, 0}, r)) << r;
    EXPECT_FALSE(Physics::CheckSphere({0, r + 0.002f, 0}, r)) << r;
    EXPECT_TRUE(Physics::CheckSphere({0, 10.5f + r - 0.002f, 0}, r)) << r;
    EXPECT_FALSE(Physics::CheckSphere({0, 10.5f + r + 0.002f, 0}, r)) << r;
  }
}

TEST_F(QueryTest, TriggersFollowTheGlobalDefaultUnlessTheQuerySays) {
  MakeStaticBox("zone", {0, 0, 0}, {1, 1, 1}).SetTrigger(true);
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f));
  Physics::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f, Physics::kAllLayers, QueryTriggers::Collide));
  Physics::SetQueriesHitTriggers(true);
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f, Physics::kAllLayers, QueryTriggers::Ignore));
}

TEST_F(QueryTest, TheCollidersOfOneBodyAreFilteredOneByOne) {
  SceneObject& o = SceneObject::Create("body");
  o.AddComponent<Engine::RigidBody>().SetKinematic(true);
  // Both boxes belong to the one body on the parent but sit on different layers. A filter that
  // judged the body as a whole would return the wrong part or both.
  Engine::BoxCollider* parts[2];
  for (int i = 0; i < 2; ++i) {
    SceneObject& part = SceneObject::Create("part", Engine::Ref<SceneObject>(o));
    part.transform().SetLocalPosition({i == 0 ? -2.0f : 2.0f, 0, 0});
    parts[i] = &part.AddComponent<Engine::BoxCollider>();
    parts[i]->SetLayer(i == 0 ? GroundLayer() : 0);
  }
  const uint32_t groundMask = Engine::PhysicsLayers::GetMask("Ground");
  EXPECT_EQ(Physics::OverlapSphere({-2, 0, 0}, 0.1f, groundMask), std::vector<Collider*>{parts[0]});
  EXPECT_TRUE(Physics::OverlapSphere({2, 0, 0}, 0.1f, groundMask).empty());
  EXPECT_EQ(Physics::OverlapSphere({2, 0, 0}, 0.1f), std::vector<Collider*>{parts[1]});
}

TEST_F(QueryTest, MovedTransformsReachQueriesAtTheStepOrAtOnceWithAutomaticSync) {
  Engine::BoxCollider& crate = MakeStaticBox("crate", {0, 0, 0}, {1, 1, 1});
  ASSERT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f));
  crate.transform().SetPosition({10, 0, 0});
  EXPECT_FALSE(Physics::CheckSphere({10, 0, 0}, 0.1f));  // not synchronised yet
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.1f));

  crate.transform().SetPosition({20, 0, 0});
  scene.loop.RunFrame();
  EXPECT_TRUE(Physics::CheckSphere({20, 0, 0}, 0.1f));

  // Moved through an ancestor, or by a new parent: only the world poses below changed.
  SceneObject& shelf = SceneObject::Create("shelf");
  crate.sceneObject().SetParent(Ref(shelf));
  shelf.transform().SetPosition({0, 5, 0});
  scene.loop.RunFrame();
  EXPECT_TRUE(Physics::CheckSphere({20, 5, 0}, 0.1f));
  SceneObject& cart = SceneObject::Create("cart");
  cart.transform().SetPosition({0, -5, 0});
  // False keeps the shelf's local pose, so its height of 5 is now added to the cart's -5 and the
  // crate returns to y = 0.
  shelf.SetParent(Ref(cart), false);
  scene.loop.RunFrame();
  EXPECT_TRUE(Physics::CheckSphere({20, 0, 0}, 0.1f));

  Physics::SetAutoSyncTransforms(true);
  crate.transform().SetPosition({30, 0, 0});
  EXPECT_TRUE(Physics::CheckSphere({30, 0, 0}, 0.1f));
  // The old place must be empty as well: the collider is moved, not duplicated.
  EXPECT_FALSE(Physics::CheckSphere({20, 0, 0}, 0.1f));
}

}  // namespace
