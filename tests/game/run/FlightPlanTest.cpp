// The bot's foresight: a bike flown forward under the control law meets the track where and
// when the physics would put it, turned the way the finger turns it.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/run/FlightPlan.h"

namespace Game {
namespace {

struct FlightFixture : ::testing::Test {
  FlightFixture() {
    def.airTorque = -14;
    def.releaseAirTorque = 8;
    def.airTorqueMinAngle = -30;
    def.airTorqueMaxAngle = 150;
    def.airTorqueCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    auto root = Engine::SceneObject::CreateDetached("section");
    Engine::SceneObject& piece = Engine::SceneObject::Create("flat", *root);
    piece.transform().SetLocalPosition({0, 0, -10});
    TrackRamp& ramp = piece.AddComponent<TrackRamp>();
    ramp.length = 20;
    ramp.height = 0;
    ramp.segments = 1;
    section = &Engine::SceneObject::Attach(std::move(root), {});
    track.Build(*section);
  }
  ~FlightFixture() override { Engine::DestroyImmediate(*section); }

  // At rest and level, the wheels' bottoms `height` above the track at depth `z`.
  FlightPlan::State Resting(float z, float height) const {
    return {{0, height + bike.wheels[0].y - bike.centreOfMass.y + 0.35f, z}, {0, 0, 0}, 0, 0};
  }

  Engine::Loop loop;
  BikeDef def;
  FlightPlan::Bike bike{{0, 0.32f, 0}, {{0, 0.35f, -0.6f}, {0, 0.35f, 0.6f}}, 0.35f, 0, 0};
  Engine::SceneObject* section = nullptr;
  TrackProfile track;
};

TEST_F(FlightFixture, AFallMeetsTheTrackWhenGravityAndTheWheelsSay) {
  const FlightPlan::Touchdown lifted =
      FlightPlan::Fly(Resting(0, 2), bike, def, track, false, 0.02f);
  ASSERT_TRUE(lifted.found);
  EXPECT_NEAR(lifted.time, std::sqrt(2 * 2 / 9.81f), 0.04f);  // 2 m, nearly level
  EXPECT_NEAR(lifted.slope, 0, 1e-3f);
  // Turned nose-up, the back wheel swings down and meets the track first.
  const FlightPlan::Touchdown held = FlightPlan::Fly(Resting(0, 2), bike, def, track, true, 0.02f);
  ASSERT_TRUE(held.found);
  EXPECT_LT(held.time, lifted.time - 0.04f);
}

TEST_F(FlightFixture, HoldingTurnsNoseUpAndLettingGoLevels) {
  const float dt = 0.02f;
  const FlightPlan::Touchdown held = FlightPlan::Fly(Resting(0, 2), bike, def, track, true, dt);
  const FlightPlan::Touchdown lifted = FlightPlan::Fly(Resting(0, 2), bike, def, track, false, dt);
  // 14 rad/s² over the fall, about 160°; letting go turns the nose down, a little near level.
  EXPECT_NEAR(held.pitch, 0.5f * 14 * held.time * held.time * 57.3f, 25);
  EXPECT_LT(lifted.pitch, 0);
  EXPECT_GT(lifted.pitch, -30);
  // A back loop under way keeps counting past 180: the pitch is not wrapped.
  FlightPlan::State turning = Resting(0, 6);
  turning.pitchRate = 720;
  EXPECT_GT(FlightPlan::Fly(turning, bike, def, track, true, dt).pitch, 360);
}

TEST_F(FlightFixture, NoTrackBelowIsAFall) {
  const FlightPlan::Touchdown t = FlightPlan::Fly(Resting(30, 2), bike, def, track, false, 0.02f);
  EXPECT_FALSE(t.found);
  EXPECT_GE(t.time, FlightPlan::kHorizon - 0.03f);
}

}  // namespace
}  // namespace Game
