/*
 * Checks how a camera turns world points into viewport fractions and depth, and which camera is
 * picked as the main one. The tests place cameras while the fixture's loop is alive, though
 * AddCamera itself takes no loop. Expected positions are worked out from the view angle and the
 * screen's aspect, so they hold only for the size last given to Screen.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Loop.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderScenes.h"

namespace {

using Airturn::Test::AddCamera;
using Engine::Camera;

class CameraTest : public testing::Test {
 protected:
  // The screen size is static, so it is set again for each test; the one that switches to 960×540
  // cannot affect the next.
  CameraTest() { Engine::Screen::SetSize({540, 960}); }
  Engine::Loop loop;
};

// Half the view's height and width at distance d, for a 60° view on a 540×960 screen.
float HalfHeight(float d) { return d * std::tan(glm::radians(30.0f)); }
float HalfWidth(float d) { return HalfHeight(d) * 540.0f / 960.0f; }

// Behind the camera the negative depth flips the offset from the centre: a quarter of the view's
// width to the right at depth -5 gives 0.5 - 0.25 = 0.25. At depth 0 there is nothing to divide
// by, and the centre is expected.
TEST_F(CameraTest, WorldToViewportPoint) {
  Camera& camera = AddCamera({0, 0, 0});
  struct Case {
    const char* what;
    glm::vec3 world;
    glm::vec3 viewport;
  };
  const Case cases[] = {
      {"centre of view", {0, 0, 10}, {0.5f, 0.5f, 10}},
      {"top-right corner", {HalfWidth(10), HalfHeight(10), 10}, {1, 1, 10}},
      {"bottom-left corner", {-HalfWidth(4), -HalfHeight(4), 4}, {0, 0, 4}},
      {"top-left corner", {-HalfWidth(7), HalfHeight(7), 7}, {0, 1, 7}},
      {"+X is right of centre", {HalfWidth(10) / 2, 0, 10}, {0.75f, 0.5f, 10}},
      {"straight behind", {0, 0, -5}, {0.5f, 0.5f, -5}},
      {"behind and to the right, mirrored", {HalfWidth(5) / 2, 0, -5}, {0.25f, 0.5f, -5}},
      {"on the camera plane", {3, 2, 0}, {0.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec3 v = camera.WorldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-4f) << c.what;
    EXPECT_NEAR(v.y, c.viewport.y, 1e-4f) << c.what;
    EXPECT_NEAR(v.z, c.viewport.z, 1e-4f) << c.what;
  }
}

TEST_F(CameraTest, ViewportFollowsTheCameraPoseAndTheScreen) {
  Camera& camera = AddCamera({10, 5, -3});
  // Turned to look along +X: its right is then -Z.
  camera.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  glm::vec3 v = camera.WorldToViewportPoint({16, 5, -3});
  EXPECT_NEAR(v.x, 0.5f, 1e-4f);
  EXPECT_NEAR(v.z, 6, 1e-4f);
  EXPECT_GT(camera.WorldToViewportPoint({16, 5, -4}).x, 0.5f);

  Engine::Screen::SetSize({960, 540});
  camera.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  camera.transform().SetLocalPosition({0, 0, 0});
  // HalfWidth has 540 / 960 built in, so the landscape edge is computed here: 10 × 0.577 × 1.778
  // is about 10.26.
  const float halfWidth = 10 * std::tan(glm::radians(30.0f)) * 960.0f / 540.0f;
  EXPECT_NEAR(camera.aspect(), 960.0f / 540.0f, 1e-6f);
  EXPECT_NEAR(camera.WorldToViewportPoint({halfWidth, 0, 10}).x, 1, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOfAnActiveObject) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& inactive = AddCamera();
  inactive.sceneObject().SetActive(false);
  Camera& disabled = AddCamera();
  disabled.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  Engine::SceneObject& rig = Engine::SceneObject::Create("rig");
  Engine::SceneObject& child = Engine::SceneObject::Create("child", Engine::Ref(rig));
  auto& nested = child.AddComponent<Camera>();
  Camera& later = AddCamera();
  EXPECT_EQ(Camera::main(), &nested);
  nested.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &later);
  // Made before the others, so it takes over from `later` once active: scene order decides, not
  // the moment a camera became usable.
  inactive.sceneObject().SetActive(true);
  EXPECT_EQ(Camera::main(), &inactive);
}

}  // namespace
