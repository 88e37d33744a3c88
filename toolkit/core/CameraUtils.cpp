/*
 * Derives a camera's visible extent from its distance to a plane and the tangent of half its field
 * of view.
 */
#include "toolkit/core/CameraUtils.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Toolkit {
namespace {

// The angle is in degrees: 90 is halved to 45, whose tangent is 1.
float HalfTan(const Engine::Camera& cam) {
  return std::tan(cam.fieldOfView * 0.5f * 3.14159265f / 180.0f);
}

}  // namespace

float CameraUtils::GetFrustumHeightAtZ(const Engine::Camera& cam, float z) {
  return 2.0f * std::fabs(cam.transform().position().z - z) * HalfTan(cam);
}

float CameraUtils::GetFrustumWidthAtZ(const Engine::Camera& cam, float z) {
  return GetFrustumHeightAtZ(cam, z) * cam.aspect();
}

// GetFrustumWidthAtZ solved for the camera's depth. With a 90 degree view, aspect 2 and width 20,
// the result is z - 5.
float CameraUtils::GetCamZForFrustumWidthAtZ(const Engine::Camera& cam, float z, float width) {
  return z + width / (-2.0f * HalfTan(cam) * cam.aspect());
}

CameraUtils::CamBounds CameraUtils::GetCamBounds(const Engine::Camera& cam, float z) {
  const float half = GetFrustumHeightAtZ(cam, z) * 0.5f;
  const float y = cam.transform().position().y;
  return {y + half, y - half};
}

}  // namespace Toolkit
