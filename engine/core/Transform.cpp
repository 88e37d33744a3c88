#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/MathUtils.h"
#include "engine/core/SceneObject.h"

namespace Engine {

void Transform::SetLocalRotation(const glm::quat& q) { localRotation_ = SafeNormalize(q); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = glm::quat(glm::radians(degrees));
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(glm::mat4(1.0f), localScale_);
  if (const SceneObject* p = sceneObject().parent()) m = p->transform().LocalToWorldMatrix() * m;
  return m;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::position() const {
  const SceneObject* p = sceneObject().parent();
  return p ? p->transform().TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  const SceneObject* p = sceneObject().parent();
  return p ? SafeNormalize(p->transform().rotation() * localRotation_) : localRotation_;
}

void Transform::SetPosition(const glm::vec3& world) {
  const SceneObject* p = sceneObject().parent();
  localPosition_ = p ? p->transform().InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const glm::quat& world) {
  const SceneObject* p = sceneObject().parent();
  localRotation_ = SafeNormalize(p ? glm::inverse(p->transform().rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

glm::vec3 Transform::lossyScale() const {
  const SceneObject* p = sceneObject().parent();
  return p ? p->transform().lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Reflect(FieldVisitor& v) {
  Field(v, "position", localPosition_);
  Field(v, "rotation", localRotation_);
  Field(v, "scale", localScale_);
}

}  // namespace Engine
