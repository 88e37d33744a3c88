#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace Engine {

/// A perspective camera looking along its object's +Z with its +Y up, in a left-handed view:
/// +X right, +Y up, +Z into the screen. Its aspect ratio is the screen's.
class Camera final : public Behaviour {
  AIRTURN_OBJECT(Camera, Behaviour)

 public:
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color clearColor{0.47f, 0.69f, 0.88f, 1.0f};

  /// The screen's width over height.
  float aspect() const;
  /// World to view space (view z is the distance in front of the camera).
  glm::mat4 viewMatrix() const;
  /// View to clip space, depth mapped to -1..1.
  glm::mat4 projectionMatrix() const;
  /// A world point on the view: x and y from 0 to 1 across it (0, 0 bottom-left), z the distance
  /// in front of the camera, negative behind it. On the camera plane (z = 0) x and y read 0.5.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

  /// The main camera: the first enabled camera of the current scene's active objects, in
  /// hierarchy order; null when there is none.
  static Camera* main();

  void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine
