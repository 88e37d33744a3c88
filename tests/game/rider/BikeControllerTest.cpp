/*
 * Drives the small bike from BikeFixture.h through the physics loop and checks the spin and speed
 * its controller adds. The torque tests float the bike without gravity and set wheel contact by
 * hand, so that a single frame shows the controller's effect alone. The last test rides a real
 * track, where the wheels find the ground themselves. Expected numbers come from the tuning that
 * SetUp puts into def, so a change to TuneBike changes them too.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/rider/Pitch.h"
#include "tests/engine/physics/PhysicsScenes.h"
#include "tests/game/rider/BikeFixture.h"

namespace {

using namespace Airturn::Test;

// Expected velocities are accelerations times this, so it has to equal the scene's fixed step,
// with one step to a frame.
constexpr float kStep = 0.02f;

class BikeControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene.layers) << scene.layers.error;
    TuneBike(def.bike);
  }
  // The bike high above everything, gravity off, the wheels' contact set by hand.
  BikeRig Floating(float pitch, bool backDown, bool frontDown) {
    Engine::Physics::SetGravity(glm::vec3(0.0f));
    BikeRig rig = BuildBike(def, {0, 50, 0});
    // A positive turn about X tips the nose down, while pitch here counts nose up as positive,
    // hence the minus.
    rig.bike->transform().SetRotation(glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0)));
    // Switched off so that their own ground checks do not replace the contact set by hand below.
    for (Game::Wheel* w : {rig.back, rig.front}) w->SetEnabled(false);
    rig.back->SetOnGround(backDown);
    rig.front->SetOnGround(frontDown);
    rig.controller->SetEnabled(false);
    scene.loop.RunFrame();  // the body enters the world at rest, nothing applied
    rig.controller->SetEnabled(true);
    return rig;
  }

  PhysicsScene scene;
  Game::CoreDef def;
};

TEST_F(BikeControllerTest, TheCentreOfMassComesFromTheMarkersLocalPosition) {
  const BikeRig rig = BuildBike(def, {0, 1, 0});
  EXPECT_TRUE(rig.body->hasCustomCenterOfMass());
  // The bike stands at y 1, so a centre taken in world space would come out at 1.15 instead of
  // 0.15.
  EXPECT_EQ(rig.body->centerOfMass(), glm::vec3(0, 0.15f, 0));
}

TEST_F(BikeControllerTest, TorquesAndThePushAreAccelerationsAlongWorldRightAndForward) {
  struct Case {
    const char* what;
    bool accelerate, back, front;
    float torque;  // expected Δω.x / dt
    float push;    // expected Δv along forward / dt
  };
  // At 20 degrees the bike is halfway to maxAngle 40, and the linear curve puts the torque halfway
  // from -2 to 6, which is 2. In the air the full airTorque of -12 applies. The push of 8 needs
  // the back wheel down, so pedalling on the front wheel alone turns the bike without driving it.
  const Case cases[] = {
      {"pedal on the ground at 20 degrees", true, true, true, 2.0f, 8.0f},
      {"pedal on the front wheel", true, false, true, 2.0f, 0.0f},
      {"pedal in the air", true, false, false, -12.0f, 0.0f},
      {"release on the back wheel", false, true, false, 3.0f, 0.0f},
      {"release on the front wheel", false, false, true, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    BikeRig rig = Floating(20, c.back, c.front);
    rig.controller->Accelerate = c.accelerate;
    scene.loop.RunFrame();
    EXPECT_NEAR(rig.body->angularVelocity().x, c.torque * kStep, 1e-4f) << c.what;
    const glm::vec3 forward = rig.body->forward();
    EXPECT_NEAR(glm::dot(rig.body->velocity(), forward), c.push * kStep, 1e-4f) << c.what;
    // Each case builds its bike at the same spot, so a rig left behind would collide with the next
    // one.
    Engine::DestroyImmediate(*rig.root);
  }
}

TEST_F(BikeControllerTest, ADisabledControllerAddsNothing) {
  BikeRig rig = Floating(0, false, false);
  rig.controller->Accelerate = true;
  rig.controller->SetEnabled(false);
  scene.loop.RunFrames(5);
  EXPECT_EQ(rig.body->angularVelocity(), glm::vec3(0.0f));
  // One enabled frame must give exactly one step of air torque, -0.24, which shows that nothing
  // built up during the five disabled frames.
  rig.controller->SetEnabled(true);
  scene.loop.RunFrame();
  EXPECT_NEAR(rig.body->angularVelocity().x, -12.0f * kStep, 1e-4f);
}

TEST_F(BikeControllerTest, PedallingOnTheTrackRidesForwardOnBothWheels) {
  BuildTrack(30);
  // The wheels start with their lowest points at y 0.01, and the 25 frames, half a second, let
  // them settle before contact is checked.
  BikeRig rig = BuildBike(def, {0, kWheelRadius + 0.01f, 0});
  def.bike.backWheelTorque = def.bike.maxAngleTorque = 0;  // ride level
  scene.loop.RunFrames(25);
  EXPECT_TRUE(rig.back->OnGround());
  EXPECT_TRUE(rig.front->OnGround());
  EXPECT_TRUE(rig.controller->OnGround());
  rig.controller->Accelerate = true;
  // Two seconds at an acceleration of 8 would give 16 m/s and 16 m without losses, so the limits
  // of 5 leave wide room for friction.
  scene.loop.RunFrames(100);
  EXPECT_GT(rig.body->position().z, 5.0f);
  EXPECT_GT(rig.body->velocity().z, 5.0f);
  EXPECT_TRUE(rig.controller->OnGround());
  EXPECT_LT(std::abs(Game::PitchDegrees(rig.body->forward())), 10.0f);
}

}  // namespace
