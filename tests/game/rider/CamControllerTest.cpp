// The follow camera: a critically damped approach that never overshoots, the snap on set-up,
// and stillness once the followed rider is gone.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/rider/CamController.h"
#include "game/rider/Player.h"

namespace Game {
namespace {

TEST(CamControllerTest, SmoothingApproachesWithoutOvershootAndStopsOnTheTarget) {
  for (const float smooth : {0.0f, 0.05f, 0.2f, 1.0f}) {
    // SmoothDamp keeps its velocity in v between calls, so the same v has to be passed for the
    // whole approach.
    glm::vec3 c(0.0f), v(0.0f);
    const glm::vec3 target(3, -2, 10);
    float lastDistance = glm::distance(c, target);
    // Allows ten seconds at 60 steps a second, ten times the longest smoothing time, and stops
    // early once the target is hit exactly.
    for (int i = 0; i < 600 && c != target; ++i) {
      c = CamController::SmoothDamp(c, target, v, smooth, 1.0f / 60);
      const float d = glm::distance(c, target);
      // The distance may never grow from one step to the next; the 1e-5 only absorbs rounding.
      ASSERT_LE(d, lastDistance + 1e-5f) << "smooth " << smooth;
      // Past the target on any axis would be an overshoot.
      ASSERT_GE(c.z, 0.0f);
      ASSERT_LE(c.z, 10.0f);
      lastDistance = d;
    }
    // With no smoothing time a single step must arrive, without a division by zero spoiling the
    // result. The assignment in the argument clears the old velocity and still passes v itself.
    if (smooth == 0.0f) {
      EXPECT_LT(
          glm::distance(CamController::SmoothDamp({0, 0, 0}, target, v = {}, 0, 1.0f / 60), target),
          1e-3f);
    }
    EXPECT_LT(lastDistance, 1e-3f) << smooth;
  }
  // Once on the target it stays there with no velocity.
  glm::vec3 v(0.0f);
  // Exact equality also rules out a NaN or a tiny drift when there is no distance left to cover.
  EXPECT_EQ(CamController::SmoothDamp({1, 1, 1}, {1, 1, 1}, v, 0.2f, 1.0f / 60),
            glm::vec3(1, 1, 1));
  EXPECT_EQ(v, glm::vec3(0.0f));
}

TEST(CamControllerTest, SetupSnapsAndAReleasedRiderLeavesTheRigStill) {
  Engine::Loop loop;
  Engine::SceneObject& rig = Engine::SceneObject::Create("rig");
  CamController& cam = rig.AddComponent<CamController>();
  Engine::SceneObject& rider = Engine::SceneObject::Create("rider");
  rider.transform().SetPosition({0, 1, 5});
  cam.Setup(rider.AddComponent<Player>());
  // No frame has run yet, so the position can only come from Setup itself.
  EXPECT_EQ(rig.transform().position(), glm::vec3(0, 1, 5));
  rider.transform().SetPosition({0, 1, 8});
  loop.RunFrame();
  const glm::vec3 moved = rig.transform().position();
  // One frame must move the rig part of the way from 5 to 8; reaching 8 would mean a snap and not
  // a smooth follow.
  EXPECT_GT(moved.z, 5.0f);
  EXPECT_LT(moved.z, 8.0f);
  Engine::DestroyImmediate(rider);
  loop.RunFrames(3);
  // The rig was moving when the rider was destroyed, so exact equality shows that no leftover
  // velocity carries it on.
  EXPECT_EQ(rig.transform().position(), moved);
}

TEST(CamControllerTest, ALandingShakesByItsFallAndTheViewWidensWithSpeedBothCapped) {
  // Not attached to any scene object, which is enough because the calls below work only from the
  // tuning fields and their arguments.
  CamController cam;
  cam.shakePerSpeed = 0.03f;
  cam.maxShake = 0.3f;
  cam.zoomPerSpeed = 0.5f;
  cam.maxZoom = 5;
  EXPECT_FLOAT_EQ(cam.LandingShake(0), 0);
  EXPECT_FLOAT_EQ(cam.LandingShake(-4), 0) << "rising into the ground does not shake";
  EXPECT_LT(cam.LandingShake(3), cam.LandingShake(6));
  EXPECT_FLOAT_EQ(cam.LandingShake(50), 0.3f);
  EXPECT_FLOAT_EQ(cam.SpeedZoom(-3), 0) << "backwards does not widen";
  EXPECT_FLOAT_EQ(cam.SpeedZoom(4), 2);
  // Speed 4 at 0.5 each gives 2, under the cap; speed 40 would give 20 and is held at 5.
  EXPECT_FLOAT_EQ(cam.SpeedZoom(40), 5);

  // A shake moves the rig within its amplitude, then dies away.
  float largest = 0;
  // A shake swings, so one moment could fall near zero. The largest of the samples over 0.3
  // seconds is what has to be clearly visible.
  for (float age = 0; age < 0.3f; age += 1.0f / 60)
    largest = std::max(largest, glm::length(CamController::ShakeOffset(0.3f, age, 0.25f)));
  EXPECT_GT(largest, 0.1f);
  // The offset's length may pass the amplitude by up to 17 percent, 0.351 here, so callers must
  // not take the amplitude as a strict limit.
  EXPECT_LE(largest, 0.3f * 1.17f);
  EXPECT_LT(glm::length(CamController::ShakeOffset(0.3f, 2, 0.25f)), 0.001f);
  EXPECT_EQ(CamController::ShakeOffset(0, 0.1f, 0.25f), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Game
