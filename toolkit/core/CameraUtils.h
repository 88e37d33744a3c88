#pragma once

namespace Engine {
class Camera;
}

namespace Toolkit {

/// The visible extent of a perspective camera that looks along +Z, on planes of constant depth.
/// Uses the camera's vertical field of view, its world position and the screen's aspect ratio.
class CameraUtils {
 public:
  /// World Y of the top and bottom of the visible area.
  struct CamBounds {
    float top;
    float bottom;
  };

  /// Height of the visible area on the plane at world depth `z`.
  static float GetFrustumHeightAtZ(const Engine::Camera& cam, float z);
  /// Width of the visible area on the plane at world depth `z`.
  static float GetFrustumWidthAtZ(const Engine::Camera& cam, float z);
  /// The camera depth from which the plane at `z` shows exactly `width` (behind `z`).
  static float GetCamZForFrustumWidthAtZ(const Engine::Camera& cam, float z, float width);
  static CamBounds GetCamBounds(const Engine::Camera& cam, float z);
};

}  // namespace Toolkit
