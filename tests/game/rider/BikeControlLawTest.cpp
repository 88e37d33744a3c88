/*
 * Checks the riding rules as plain calculations, with no scene or physics step. `PitchDegrees`
 * turns a forward vector into a signed angle, and `BikeController::Command` turns pedal state,
 * wheel contacts and such an angle into an optional torque and a push flag. The control tests
 * share tuning with round numbers, so expected torques can be worked out by hand, and some tests
 * change single values of it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/rider/BikeController.h"
#include "game/rider/Pitch.h"
#include "tests/game/rider/BikeFixture.h"

namespace {

using Game::BikeController;

// The size is the full angle to world +Z and the sign follows y. Just past straight back the
// result jumps between +180 and -180: a y of 0.001 against a z of -1 is 0.0573 degrees off, giving
// 179.9427 or its negative. A zero vector reads as 0.
TEST(PitchTest, IsTheSignedAngleToWorldForwardAboutWorldRight) {
  struct Case {
    glm::vec3 forward;
    float pitch;
  };
  const Case cases[] = {
      {{0, 0, 1}, 0},
      {{0, 1, 0}, 90},
      {{0, -1, 0}, -90},
      {{0, 0, -1}, 180},
      {{0, 0.001f, -1}, 179.94270f},
      {{0, -0.001f, -1}, -179.94270f},
      {{0, 1, 1}, 45},
      {{0, -2, 2}, -45},
      {{0, 0, 0}, 0},
      {{1, 0, 0}, 90},  // yawed, level: the whole angle counts, positive as y is zero
  };
  // The tolerance is well below the 0.0573 degrees that separate the near-backward cases from 180.
  for (const Case& c : cases)
    EXPECT_NEAR(Game::PitchDegrees(c.forward), c.pitch, 5e-3f) << c.forward.y << "," << c.forward.z;
  // A body turned nose-up by 30 degrees: a negative rotation about +X.
  const glm::quat noseUp = glm::angleAxis(glm::radians(-30.0f), glm::vec3(1, 0, 0));
  EXPECT_NEAR(Game::PitchDegrees(noseUp * glm::vec3(0, 0, 1)), 30.0f, 1e-4f);
}

class BikeControlLawTest : public ::testing::Test {
 protected:
  // Runs for each test anew, so changes to `def` do not reach the next one.
  BikeControlLawTest() { Airturn::Test::TuneBike(def); }
  Game::BikeDef def;
};

TEST_F(BikeControlLawTest, CoversTheFiveCasesWithTheirBoundaries) {
  // backWheelTorque -2, maxAngleTorque 6, maxAngle 40, linear curve; airTorque -12; releaseTorque
  // 3; releaseAirTorque 5 in the window (-50, 70) along a curve from 1 down to 0.
  struct Case {
    const char* what;
    bool accelerate, back, front;
    float pitch;
    std::optional<float> torque;
    bool push;
  };
  // Pedalling with a wheel down blends from -2 to 6 by the curve at pitch / 40: at 20 degrees, -2
  // + 8 * 0.5 = 2. The push also needs the back wheel down. Releasing in the air scales 5 by the
  // curve over the window: pitch 10 is (10 + 50) / 120 = 0.5, giving 2.5. Both ends of the window
  // are excluded.
  const Case cases[] = {
      {"pedal, level", true, true, true, 0, -2.0f, true},
      {"pedal, nose down uses a = 0", true, true, true, -10, -2.0f, true},
      {"pedal, half way", true, true, true, 20, 2.0f, true},
      {"pedal, at maxAngle", true, true, true, 40, 6.0f, true},
      {"pedal, above maxAngle uses curve(1)", true, true, true, 75, 6.0f, true},
      {"pedal, front wheel only: torque, no push", true, false, true, 20, 2.0f, false},
      {"pedal, back wheel only", true, true, false, 0, -2.0f, true},
      {"pedal in the air", true, false, false, 20, -12.0f, false},
      {"release, back wheel down", false, true, false, 20, 3.0f, false},
      {"release, both down", false, true, true, -30, 3.0f, false},
      {"release, front wheel only: nothing", false, false, true, 20, std::nullopt, false},
      {"release in the air, mid window", false, false, false, 10, 2.5f, false},
      {"release in the air, just inside the low end", false, false, false, -49.99f, 5.0f, false},
      {"release in the air, at the low end", false, false, false, -50, std::nullopt, false},
      {"release in the air, at the high end", false, false, false, 70, std::nullopt, false},
      {"release in the air, outside", false, false, false, 120, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const Game::BikeCommand cmd =
        BikeController::Command(def, c.accelerate, c.back, c.front, c.pitch);
    // An absent torque differs from a zero one, so presence is asserted before the value is read.
    ASSERT_EQ(cmd.torque.has_value(), c.torque.has_value()) << c.what;
    if (c.torque) {
      EXPECT_NEAR(*cmd.torque, *c.torque, 1e-3f) << c.what;
    }
    EXPECT_EQ(cmd.push, c.push) << c.what;
  }
}

TEST_F(BikeControlLawTest, CurvesAreClampedAndAZeroReleaseTorqueAddsNothing) {
  def.torqueCurve = Engine::AnimationCurve::Linear(0, -3, 1, 5);  // leaves 0..1 on both sides
  // Without the clamp, curve values of -3 and 5 would give torques of -26 and 38.
  EXPECT_FLOAT_EQ(*BikeController::Command(def, true, true, true, 0).torque, -2.0f);
  EXPECT_FLOAT_EQ(*BikeController::Command(def, true, true, true, 40).torque, 6.0f);
  def.airTorqueCurve = Engine::AnimationCurve::Linear(0, 2, 1, -1);
  // Pitch -45 is t = 5 / 120, where the curve gives 1.875; clamped to 1 it yields the full 5.
  EXPECT_FLOAT_EQ(*BikeController::Command(def, false, false, false, -45).torque, 5.0f);
  // The curve crosses zero at t = 2/3, i.e. pitch 30; below zero it clamps to 0: no torque.
  EXPECT_FALSE(BikeController::Command(def, false, false, false, 30).torque.has_value());
  // Here t is 110 / 120 and the curve gives -0.75. Unclamped, that would turn the torque around
  // instead of removing it.
  EXPECT_FALSE(BikeController::Command(def, false, false, false, 60).torque.has_value());
  def.releaseAirTorque = 0;
  // The curve is still 0.75 at this pitch, so the missing torque comes from the zero
  // `releaseAirTorque` alone.
  EXPECT_FALSE(BikeController::Command(def, false, false, false, 0).torque.has_value());
}

TEST_F(BikeControlLawTest, AZeroMaxAngleReadsAsLevelInsteadOfDividingByZero) {
  def.maxAngle = 0;
  // Below, at and above zero, as a plain division would give minus infinity, NaN and plus
  // infinity. All three must read the curve at 0 and return `backWheelTorque`.
  for (float pitch : {-20.0f, 0.0f, 35.0f}) {
    const auto torque = BikeController::Command(def, true, true, false, pitch).torque;
    ASSERT_TRUE(torque.has_value());
    EXPECT_FLOAT_EQ(*torque, -2.0f) << pitch;
  }
}

}  // namespace
