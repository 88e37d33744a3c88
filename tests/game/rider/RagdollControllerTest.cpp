/*
 * Checks that a ragdoll rig stays frozen and out of the physics world until it is activated, and
 * then falls with the velocity it was handed. Each test builds the same small rig, looks at the
 * bodies and colliders the controller gathered, and runs frames to see what the simulation makes
 * of them. Activation is tried with and without an animation assigned.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/rider/RagdollController.h"
#include "tests/engine/physics/PhysicsScenes.h"

namespace {

using namespace Airturn::Test;
using Engine::RigidBody;
using Engine::SceneObject;

class RagdollControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scene.layers) << scene.layers.error; }

  // A pelvis body with two limbs (body and capsule-like box each) and a hidden prop; built
  // outside the scene and attached whole.
  Game::RagdollController& BuildRig(bool withAnim) {
    // The limbs, the hidden prop and the anim field are all in place before Attach, so the
    // controller comes into the scene with its rig complete.
    auto root = SceneObject::CreateDetached("rig");
    root->transform().SetPosition({0, 3, 0});
    root->AddComponent<RigidBody>();
    root->AddComponent<Engine::BoxCollider>().SetSize({0.4f, 0.3f, 0.3f});
    for (float x : {-0.3f, 0.3f}) {
      SceneObject& limb = SceneObject::Create("limb", Engine::Ref<SceneObject>(*root));
      limb.transform().SetLocalPosition({x, -0.4f, 0});
      limb.AddComponent<RigidBody>();
      limb.AddComponent<Engine::BoxCollider>().SetSize({0.15f, 0.4f, 0.15f});
    }
    SceneObject& hidden = SceneObject::Create("hidden", Engine::Ref<SceneObject>(*root));
    hidden.AddComponent<RigidBody>();
    hidden.AddComponent<Engine::BoxCollider>();
    hidden.SetActive(false);
    auto& ragdoll = root->AddComponent<Game::RagdollController>();
    if (withAnim) ragdoll.anim = root->AddComponent<Engine::AnimationController>();
    // Attach takes ownership and leaves root empty, so the controller is looked up on the object
    // that Attach returns.
    return *SceneObject::Attach(std::move(root), {}).GetComponent<Game::RagdollController>();
  }

  PhysicsScene scene;
};

TEST_F(RagdollControllerTest, OnCreationTheActiveRigIsHeldInert) {
  Game::RagdollController& r = BuildRig(true);
  ASSERT_EQ(r.Bodies().size(), 3u);  // the hidden prop is not part of it
  ASSERT_EQ(r.Colliders().size(), 3u);
  for (const auto& b : r.Bodies()) {
    EXPECT_TRUE(b->isKinematic());
    EXPECT_FALSE(b->interpolate());
  }
  for (const auto& c : r.Colliders()) EXPECT_FALSE(c->enabled());
  scene.loop.RunFrames(30);
  // Exact equality is intended: a kinematic body must not drift at all, even after 30 frames under
  // gravity.
  EXPECT_EQ(r.transform().position(), glm::vec3(0, 3, 0));
  EXPECT_EQ(scene.world.colliderCount(), 0u);
}

TEST_F(RagdollControllerTest, ActivateReleasesEveryBodyWithTheVelocityAndStopsTheAnimation) {
  Game::RagdollController& r = BuildRig(true);
  scene.loop.RunFrame();
  r.Activate({0, 0, 4});
  for (const auto& c : r.Colliders()) EXPECT_TRUE(c->enabled());
  for (const auto& b : r.Bodies()) {
    EXPECT_FALSE(b->isKinematic());
    EXPECT_TRUE(b->interpolate());
    EXPECT_TRUE(b->continuousCollision());
    EXPECT_EQ(b->velocity(), glm::vec3(0, 0, 4));
  }
  EXPECT_FALSE(r.anim->enabled());
  scene.loop.RunFrames(10);
  EXPECT_LT(r.transform().position().y, 3.0f);
  // At 1/60 s a frame, ten frames at speed 4 cover about 0.67, so 0.5 leaves some slack.
  EXPECT_GT(r.transform().position().z, 0.5f);
}

TEST_F(RagdollControllerTest, ActivateWithoutAnAnimationOnlyReleasesTheBodies) {
  Game::RagdollController& r = BuildRig(false);
  // Sits on the same object but is never assigned to anim, so it stays enabled only if Activate
  // goes by the field and does not search the object.
  Engine::AnimationController& bystander =
      r.sceneObject().AddComponent<Engine::AnimationController>();
  scene.loop.RunFrame();
  r.Activate(glm::vec3(0.0f));
  EXPECT_TRUE(bystander.enabled());
  for (const auto& b : r.Bodies()) EXPECT_FALSE(b->isKinematic());
  scene.loop.RunFrames(10);
  EXPECT_LT(r.transform().position().y, 3.0f);
}

}  // namespace
