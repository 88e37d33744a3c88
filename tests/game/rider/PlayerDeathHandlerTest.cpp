/*
 * Checks the two ways a rider starts dying, a fatal contact and standing still for too long, and
 * the delay that turns dying into death. The first fixture puts a rider with the handler under a
 * settings provider and counts its callbacks; its tests call CheckDeath directly or move the rider
 * and run frames. Its quarter-second frame adds up exactly in binary, so a check can sit right on
 * a time limit and the next one a frame past it. The second fixture uses a short frame and a
 * falling ball, so that contacts come from the physics step.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/flow/CoreDefProvider.h"
#include "game/rider/NoDeathZone.h"
#include "game/rider/PlayerDeathHandler.h"
#include "tests/engine/physics/PhysicsScenes.h"

namespace {

using namespace Airturn::Test;
using Engine::SceneObject;
using Game::PlayerDeathHandler;

class PlayerDeathHandlerTest : public ::testing::Test {
 protected:
  explicit PlayerDeathHandlerTest(double frame = 0.25) : scene(frame) {
    // At 0.25 s a frame, death is due after 4 frames of dying and the standing window is 8 frames
    // long. Both limits must be passed, not just reached, so the effect shows one frame later.
    def.deathDuration = 1;
    def.player.noMoveMaxDelta = 0.5f;
    def.player.noMoveDieDuration = 2;
  }
  // The check sits here because gtest's ASSERT macros return from the function and cannot be used
  // in a constructor. A fatal failure in SetUp also keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(scene.layers) << scene.layers.error; }

  // A rider object under a provider, with the handler and counters on its callbacks.
  PlayerDeathHandler& MakeRider(const glm::vec3& position = glm::vec3(0.0f)) {
    SceneObject& root = SceneObject::Create("root");
    // The provider is in place before the handler is added below it. Tests that need other limits
    // change def before they call MakeRider.
    root.AddComponent<Game::CoreDefProvider>().coreDef = def;
    rider = &SceneObject::Create("rider", Engine::Ref<SceneObject>(root));
    rider->transform().SetPosition(position);
    PlayerDeathHandler& h = rider->AddComponent<PlayerDeathHandler>();
    h.OnDying.Subscribe(root, [this] { ++dyings; });
    h.OnDie.Subscribe(root, [this] { ++deaths; });
    return h;
  }
  void Walk(float perFrame, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The move comes before the frame, so the handler sees the new position in that same frame.
      // perFrame is a distance, not a speed.
      rider->transform().SetPosition(rider->transform().position() + glm::vec3(0, 0, perFrame));
      scene.loop.RunFrame();
    }
  }

  PhysicsScene scene;
  Game::CoreDef def;
  // Not owned: the scene holds the object. Walk needs MakeRider to have run, and after the rider's
  // root is destroyed the pointer is stale until the next MakeRider.
  SceneObject* rider = nullptr;
  int dyings = 0, deaths = 0;
};

TEST_F(PlayerDeathHandlerTest, OnlyTheMarkedObjectItselfIsHarmless) {
  PlayerDeathHandler& h = MakeRider();
  SceneObject& safe = SceneObject::Create("safe");
  safe.AddComponent<Game::NoDeathZone>();
  SceneObject& child = SceneObject::Create("child", Engine::Ref<SceneObject>(safe));
  SceneObject& markedChild = SceneObject::Create("markedChild", Engine::Ref<SceneObject>(safe));
  markedChild.AddComponent<Game::NoDeathZone>();

  // The harmless objects go first, because dying is not undone: once the unmarked child has
  // started it, the earlier expectation could no longer be tested. That child sits under a marked
  // parent and still kills, so the mark is not inherited.
  h.CheckDeath(safe);
  h.CheckDeath(markedChild);
  EXPECT_FALSE(h.DeadOrDying());
  h.CheckDeath(child);
  EXPECT_TRUE(h.Dying());
  EXPECT_FALSE(h.Dead());
  EXPECT_EQ(dyings, 1);
}

TEST_F(PlayerDeathHandlerTest, ASecondFatalContactChangesNothing) {
  PlayerDeathHandler& h = MakeRider();
  SceneObject& wall = SceneObject::Create("wall");
  scene.loop.RunFrames(4);
  h.CheckDeath(wall);
  const float first = h.DyingTime();
  // Four frames of 0.25 s put the clock at 1.0. The second contact comes at 1.5, before death is
  // due, and must neither move the start time nor call OnDying again.
  EXPECT_FLOAT_EQ(first, 1.0f);
  scene.loop.RunFrames(2);
  h.CheckDeath(wall);
  EXPECT_EQ(h.DyingTime(), first);
  EXPECT_EQ(dyings, 1);
}

TEST_F(PlayerDeathHandlerTest, DeathComesAtTheFirstFrameStrictlyPastDeathDuration) {
  def.player.noMoveDieDuration = 1000;  // standing here must not start dying first
  PlayerDeathHandler& h = MakeRider();
  h.CanDie = true;
  SceneObject& wall = SceneObject::Create("wall");
  scene.loop.RunFrames(40);
  // An exact comparison holds because 40 times 0.25 has no rounding. With the contact at 10.0, the
  // time spent dying is exactly 1.0 at 11.0 and first exceeds deathDuration at 11.25.
  ASSERT_EQ(Engine::Time::time(), 10.0);
  h.CheckDeath(wall);
  scene.loop.RunFrames(4);  // game time 11.0 exactly: not yet
  EXPECT_EQ(Engine::Time::time(), 11.0);
  EXPECT_FALSE(h.Dead());
  scene.loop.RunFrame();
  EXPECT_TRUE(h.Dead());
  EXPECT_TRUE(h.Dying());  // stays true after death
  scene.loop.RunFrames(4);
  EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerDeathHandlerTest, StandingStillForLongerThanTheWindowBeginsDying) {
  struct Case {
    float speed;  // world units per second
    int frames;   // 0.25 s each
    bool dies;
  };
  // 0.1/s: 0.225 moved when the window first exceeds 2 s (9th frame). 0.3/s: the window resets
  // every 1.75 s, before it can expire.
  for (const Case c : {Case{0.1f, 8, false}, Case{0.1f, 9, true}, Case{0.3f, 200, false}}) {
    PlayerDeathHandler& h = MakeRider();
    h.CanDie = true;
    Walk(c.speed * 0.25f, c.frames);
    EXPECT_EQ(h.Dying(), c.dies) << c.speed << " for " << c.frames;
    // Destroying the root takes the rider with it, so each case starts with a new handler and an
    // unused window.
    Engine::DestroyImmediate(*rider->parent());
  }
}

TEST_F(PlayerDeathHandlerTest, MovementExactlyAtTheLimitWhenTheWindowExpiresResetsIt) {
  // With 0.7 s the window first runs out on a third frame, at 0.75 s, just when the distance
  // walked equals noMoveMaxDelta. Equal counts as having moved; only less than the limit kills.
  def.player.noMoveDieDuration = 0.7f;
  PlayerDeathHandler& h = MakeRider();
  h.CanDie = true;
  // The first frame only takes the position; two moves of 0.25 make exactly 0.5 at 0.75 s.
  Walk(0.25f, 3);
  EXPECT_FALSE(h.Dying());
  Walk(0.0f, 2);  // a fresh window: 0.5 s
  EXPECT_FALSE(h.Dying());
  Walk(0.0f, 1);  // 0.75 s still, below the limit
  EXPECT_TRUE(h.Dying());
}

TEST_F(PlayerDeathHandlerTest, WithoutCanDieNobodyDiesAndTheMovementMeanwhileCountsLater) {
  PlayerDeathHandler& h = MakeRider();
  h.CanDie = false;
  Walk(0.0f, 40);  // ten seconds standing still
  EXPECT_FALSE(h.Dying());
  // Ten still seconds have just passed without effect, so it is this contact that starts the dying
  // seen below. CanDie holds back the standing rule and death itself, but not the start of dying
  // from a contact.
  h.CheckDeath(SceneObject::Create("wall"));
  Walk(0.0f, 40);
  EXPECT_TRUE(h.Dying());
  EXPECT_FALSE(h.Dead());  // dying without death while CanDie is false
  EXPECT_EQ(deaths, 0);
}

TEST_F(PlayerDeathHandlerTest, DistanceMovedWhileCanDieWasFalseCountsAtTheFirstCheck) {
  PlayerDeathHandler& h = MakeRider();
  h.CanDie = true;
  Walk(0.0f, 6);  // 1.5 s of a 2 s window spent standing
  h.CanDie = false;
  Walk(2.0f, 5);  // far away, unseen by the rule
  h.CanDie = true;
  // The first of these frames sees the jump of 10 units and restarts the window. Had the earlier
  // 1.5 s carried on, the third would have reached 2.25 s and started dying. The new window then
  // holds 2 + 6 frames, exactly 2.0 s, and one more passes the limit.
  Walk(0.0f, 3);  // the distance counts at once: the window restarted instead of expiring
  EXPECT_FALSE(h.Dying());
  Walk(0.0f, 6);  // 2.0 s of the new window
  EXPECT_FALSE(h.Dying());
  Walk(0.0f, 1);
  EXPECT_TRUE(h.Dying());
}

TEST_F(PlayerDeathHandlerTest, ADisabledHandlerIgnoresContactsAndDoesNothingEachFrame) {
  PlayerDeathHandler& h = MakeRider();
  h.CanDie = true;
  h.SetEnabled(false);
  h.CheckDeath(SceneObject::Create("wall"));
  // Five seconds, longer than the 2 s standing window and, in the second half, than the 1 s
  // deathDuration, so an enabled handler would have acted in both.
  Walk(0.0f, 20);
  EXPECT_FALSE(h.DeadOrDying());
  h.SetEnabled(true);
  h.CheckDeath(SceneObject::Create("wall"));
  h.SetEnabled(false);
  Walk(0.0f, 20);
  EXPECT_FALSE(h.Dead());
}

class DeathContactsTest : public PlayerDeathHandlerTest {
 protected:
  DeathContactsTest() : PlayerDeathHandlerTest(0.02) {}
  // The rider as a falling ball that carries the handler.
  PlayerDeathHandler& DropRider(const glm::vec3& at) {
    PlayerDeathHandler& h = MakeRider(at);
    rider->AddComponent<Engine::RigidBody>();
    rider->AddComponent<Engine::SphereCollider>().SetRadius(0.25f);
    return h;
  }
};

TEST_F(DeathContactsTest, ContactsResolveThroughTheOtherPartysBody) {
  struct Case {
    const char* what;
    bool markOuter, outerHasBody, dies;
  };
  // What is tested for the mark is the object that carries the other collider's body, or the
  // collider's own object when there is no body above it. So the same marked parent protects the
  // slab only in the last case, where it has a body.
  const Case cases[] = {
      {"unmarked ground", false, false, true},
      {"a collider on a child of a marked object", true, false, true},
      {"a collider on a child of a marked body", true, true, false},
  };
  for (const Case& c : cases) {
    SceneObject& outer = SceneObject::Create("outer");
    if (c.markOuter) outer.AddComponent<Game::NoDeathZone>();
    // Kinematic, so that the slab stays in place for the ball to land on instead of falling with
    // it.
    if (c.outerHasBody) outer.AddComponent<Engine::RigidBody>().SetKinematic(true);
    SceneObject& slab = SceneObject::Create("slab", Engine::Ref<SceneObject>(outer));
    slab.transform().SetLocalPosition({0, -0.5f, 0});
    slab.AddComponent<Engine::BoxCollider>().SetSize({4, 1, 4});
    PlayerDeathHandler& h = DropRider({0, 1, 0});
    // 60 frames are 1.2 s, less than the 2 s standing window, so a dying rider here can only come
    // from the contact.
    scene.loop.RunFrames(60);
    EXPECT_EQ(h.Dying(), c.dies) << c.what;
    Engine::DestroyImmediate(outer);
    Engine::DestroyImmediate(*rider->parent());
  }
}

TEST_F(DeathContactsTest, MarkedGroundIsHarmlessAndAFatalTriggerIsNot) {
  MakeStaticBox("ground", {0, -0.5f, 0}, {20, 1, 20}, GroundLayer())
      .sceneObject()
      .AddComponent<Game::NoDeathZone>();
  PlayerDeathHandler& h = DropRider({0, 1, 0});
  scene.loop.RunFrames(60);
  EXPECT_FALSE(h.Dying());
  Engine::BoxCollider& spikes = MakeStaticBox("spikes", {0, 0.25f, 3}, {1, 1, 1});
  spikes.SetTrigger(true);
  // The ball rests on the ground with its centre at z 0, and the spikes begin at z 2.5. With a
  // radius of 0.25 it has 2.25 units to go, and 1.2 s at 3 units a second leaves room for some
  // slowing.
  rider->GetComponent<Engine::RigidBody>()->SetVelocity({0, 0, 3});
  scene.loop.RunFrames(60);
  EXPECT_TRUE(h.Dying());
}

}  // namespace
