/*
 * Runs Game::Wheel through whole frames of a physics scene and checks its ground test, its rolling
 * spin and its slowdown in the air. A test hangs a wheel on a carrier, moves the carrier by hand
 * and runs a frame; only then do OnGround, WheelSpeed and the visual's rotation reflect the move.
 * Rolling is measured from the position of the frame before, so tests of a single move first run
 * one frame to settle that starting point.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsScenes.h"
#include "tests/game/rider/BikeFixture.h"

namespace {

using namespace Airturn::Test;
using Engine::SceneObject;

constexpr float kFrame = 0.02f;

// The visual's turn about world +X, in radians, from its identity start.
float Turned(const Game::Wheel& w) {
  // A turn a about X is the quaternion (sin(a/2), 0, 0, cos(a/2)), so twice the atan2 gives back
  // the signed angle. Whole turns are lost.
  const glm::quat q = w.visual->transform().rotation();
  return 2.0f * std::atan2(q.x, q.w);
}

class WheelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene.layers) << scene.layers.error;
    // One high and centred at -0.5, the box has its top at y = 0, so a wheel's height is its
    // distance from the ground.
    MakeStaticBox("ground", {0, -0.5f, 0}, {10, 1, 200}, GroundLayer());
  }
  // A wheel on a carrier object (no body: moved by hand) facing +Z.
  Game::Wheel& MakeWheel(const glm::vec3& position) {
    SceneObject& carrier = SceneObject::Create("carrier");
    carrier.transform().SetPosition(position);
    return AddWheel(carrier, "wheel", 0);
  }
  static void Move(Game::Wheel& w, const glm::vec3& by) {
    Engine::Transform& t = w.sceneObject().parent()->transform();
    t.SetPosition(t.position() + by);
  }
  PhysicsScene scene;
};

TEST_F(WheelTest, GroundIsASphereOfRadiusPlusReachAgainstTheGroundLayerOnly) {
  const float reach = kWheelRadius + 0.05f;
  Game::Wheel& inside = MakeWheel({0, reach - 0.002f, 0});
  Game::Wheel& outside = MakeWheel({2, reach + 0.002f, 0});
  MakeStaticBox("crate", {-3, 0.5f, 0}, {1, 1, 1});  // Default layer
  // The wheel's bottom just touches the crate's top at 1.0 while the ground is a full metre below,
  // so only the layer can make this false.
  Game::Wheel& onCrate = MakeWheel({-3, 1.0f + kWheelRadius, 0});
  EXPECT_FALSE(inside.OnGround());  // before the first physics step
  scene.loop.RunFrame();
  EXPECT_TRUE(inside.OnGround());
  EXPECT_FALSE(outside.OnGround());
  EXPECT_FALSE(onCrate.OnGround());
}

TEST_F(WheelTest, GroundTriggersCountOnlyWhenQueriesHitTriggers) {
  Engine::BoxCollider& zone = MakeStaticBox("zone", {5, 5, 0}, {2, 2, 2}, GroundLayer());
  zone.SetTrigger(true);
  Game::Wheel& w = MakeWheel({5, 5, 0});
  scene.loop.RunFrame();
  EXPECT_TRUE(w.OnGround());
  Engine::Physics::SetQueriesHitTriggers(false);
  scene.loop.RunFrame();
  EXPECT_FALSE(w.OnGround());
}

TEST_F(WheelTest, RollingSpinsTheVisualByDistanceOverRadiusSoItsTopMovesForward) {
  Game::Wheel& w = MakeWheel({0, kWheelRadius, 0});
  scene.loop.RunFrame();  // the first grounded frame measures from the origin: already there
  ASSERT_TRUE(w.OnGround());
  EXPECT_NEAR(Turned(w), 0.0f, 1e-6f);
  Move(w, {0, 0, 0.07f});
  scene.loop.RunFrame();
  EXPECT_NEAR(Turned(w), 0.07f / kWheelRadius, 1e-5f);
  EXPECT_NEAR(w.WheelSpeed(), 0.07f / kWheelRadius / kFrame, 1e-3f);
  const glm::vec3 top = w.visual->transform().rotation() * glm::vec3(0, 1, 0);
  EXPECT_GT(top.z, 0.0f);
}

TEST_F(WheelTest, SidewaysDriftDoesNotSpinItEvenWhenTheBikeIsYawed) {
  Game::Wheel& w = MakeWheel({0, kWheelRadius, 0});
  // Forward becomes (0.5, 0, 0.87). Projecting a 0.5 sideways move onto it would give 0.25 of
  // roll, yet none is expected.
  w.sceneObject().parent()->transform().SetLocalEulerAngles({0, 30, 0});  // forward has an X part
  scene.loop.RunFrame();
  Move(w, {0.5f, 0, 0});
  scene.loop.RunFrame();
  EXPECT_NEAR(Turned(w), 0.0f, 1e-6f);
  EXPECT_EQ(w.WheelSpeed(), 0.0f);
  Move(w, {0.5f, 0, 0.4f});  // only the Z part rolls, along the yawed forward
  scene.loop.RunFrame();
  EXPECT_NEAR(Turned(w), 0.4f * std::cos(glm::radians(30.0f)) / kWheelRadius, 1e-5f);
}

TEST_F(WheelTest, TheFirstGroundedFrameMeasuresFromTheOrigin) {
  Game::Wheel& w = MakeWheel({0, kWheelRadius, 0.7f});
  scene.loop.RunFrame();
  EXPECT_NEAR(Turned(w), 0.7f / kWheelRadius, 1e-5f);
}

TEST_F(WheelTest, AnAirborneWheelKeepsSpinningAndSlowsByTheDragFactor) {
  struct Case {
    float drag;
    float factor;  // 1 - drag * frame
  };
  // The factors are 1 - 0.01 = 0.99 and 1 - 1.5 = -0.5.
  for (const Case c : {Case{0.5f, 1 - 0.5f * kFrame}, Case{75.0f, 1 - 75.0f * kFrame}}) {
    Game::Wheel& w = MakeWheel({0, kWheelRadius, 0});
    w.rotateSpeedDrag = c.drag;
    scene.loop.RunFrame();
    Move(w, {0, 0, 0.1f});
    scene.loop.RunFrame();
    const float rate = w.WheelSpeed();
    ASSERT_GT(rate, 0.0f);
    Move(w, {0, 5, 0});  // off the ground
    float turned = Turned(w);
    float expected = rate;
    for (int i = 0; i < 3; ++i) {
      scene.loop.RunFrame();
      ASSERT_FALSE(w.OnGround());
      // The order matters: a frame turns the visual at the rate it began with, and drag changes
      // the rate for the next one.
      turned += expected * kFrame;
      expected *= c.factor;
      EXPECT_NEAR(w.WheelSpeed(), expected, 1e-3f * std::abs(rate)) << c.drag;
      // The remainder drops whole turns, which Turned cannot report.
      EXPECT_NEAR(std::remainder(Turned(w) - turned, 2.0f * 3.14159265f), 0.0f, 1e-4f) << c.drag;
    }
    if (c.factor < 0) {
      EXPECT_LT(w.WheelSpeed(), 0.0f);  // drag × frame above 1 reverses the spin
    }
    Engine::DestroyImmediate(*w.sceneObject().parent());
  }
}

}  // namespace
