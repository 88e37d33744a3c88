// The visible extent of the camera on planes of constant depth.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "toolkit/core/CameraUtils.h"

namespace Toolkit {
namespace {

TEST(CameraUtilsTest, ExtentOnAPlaneAndBack) {
  Engine::Loop loop;
  Engine::Screen::SetSize({540, 960});
  Engine::SceneObject& o = Engine::SceneObject::Create("cam");
  o.transform().SetPosition({3, 2, -10});
  Engine::Camera& cam = o.AddComponent<Engine::Camera>();
  cam.fieldOfView = 60;
  const float h = 2 * 10 * 0.57735027f;  // 2 × 10 × tan 30°
  EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(cam, 0), h, 1e-3f);
  EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(cam, -20), h, 1e-3f) << "behind: the distance";
  EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(cam, -10), 0, 1e-6f);
  EXPECT_NEAR(CameraUtils::GetFrustumWidthAtZ(cam, 0), h * 540 / 960, 1e-3f);
  // The depth that shows a width on the plane is where that width is seen from.
  const float width = CameraUtils::GetFrustumWidthAtZ(cam, 0);
  EXPECT_NEAR(CameraUtils::GetCamZForFrustumWidthAtZ(cam, 0, width), -10, 1e-3f);
  EXPECT_NEAR(CameraUtils::GetCamZForFrustumWidthAtZ(cam, 5, 2 * width), -15, 1e-3f);
  const CameraUtils::CamBounds b = CameraUtils::GetCamBounds(cam, 0);
  EXPECT_NEAR(b.top, 2 + h / 2, 1e-3f);
  EXPECT_NEAR(b.bottom, 2 - h / 2, 1e-3f);
}

}  // namespace
}  // namespace Toolkit
