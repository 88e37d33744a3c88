#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

/// The pose of a scene object: local position, rotation and scale relative to its parent, and the
/// world pose derived from them. Every scene object has exactly one, as its first component.
class Transform final : public Component {
  AIRTURN_OBJECT(Transform, Component)

 public:
  Transform() = default;

  // --- Local pose ---------------------------------------------------------------------------
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
  /// Local rotation as Euler angles in degrees (X pitch, Y yaw, Z roll).
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // --- World pose ---------------------------------------------------------------------------
  glm::vec3 position() const;
  glm::quat rotation() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  /// World rotation as Euler angles in degrees.
  glm::vec3 eulerAngles() const;
  /// The product of the scales down the hierarchy (exact without rotated non-uniform scale).
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const;  ///< +Z of this object in world space
  glm::vec3 right() const;    ///< +X
  glm::vec3 up() const;       ///< +Y

  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  /// Directions ignore scale and position.
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  void Reflect(FieldVisitor& v) override;

 private:
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace Engine
