/*
 * Keeps a local pose and derives the world pose from it on demand. Setters write the local pose
 * and call Invalidate, which marks the subtree stale; the first query afterwards runs Refresh,
 * which asks the parent for its pose and so climbs to the nearest fresh ancestor. World-space
 * setters convert into the parent's space and go through the local setters.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Assert.h"
#include "engine/core/MathUtils.h"
#include "engine/core/SceneObject.h"

namespace Engine {

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = SafeNormalize(q);
  Invalidate();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  Invalidate();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = glm::quat(glm::radians(degrees));
  Invalidate();
}

void Transform::Refresh() const {
  // Applied right to left: with scale 2, a 90 degree turn about Z and position (5, 0, 0), the
  // point (1, 0, 0) becomes (5, 2, 0).
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
  if (const SceneObject* p = sceneObject().parent()) {
    // Refreshes a stale parent first, so this transform never turns fresh under a stale one; the
    // early return in Invalidate relies on that.
    const WorldPose& parent = p->transform().World();
    world_.matrix = parent.matrix * local;
    world_.rotation = SafeNormalize(parent.rotation * localRotation_);
    world_.lossyScale = parent.lossyScale * localScale_;
  } else {
    world_.matrix = local;
    world_.rotation = localRotation_;
    world_.lossyScale = localScale_;
  }
  stale_ = false;
  inverseStale_ = true;
}

void Transform::Invalidate() {
  if (stale_) return;
  stale_ = true;
  // Runs once per change from fresh to stale, so repeated moves with no query between them give
  // one call.
  if (observer_) observer_->TransformMoved(*this);
  const SceneObject& o = sceneObject();
  for (std::size_t i = 0; i < o.childCount(); ++i) o.child(i).transform().Invalidate();
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
  // Must come before the test below, because Refresh is what marks the inverse stale.
  const WorldPose& w = World();
  if (inverseStale_) {
    world_.inverse = glm::inverse(w.matrix);
    inverseStale_ = false;
  }
  return world_.inverse;
}

void Transform::SetPosition(const glm::vec3& world) {
  const SceneObject* p = sceneObject().parent();
  SetLocalPosition(p ? p->transform().InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
  const SceneObject* p = sceneObject().parent();
  // Solves parent * local = world for the local rotation.
  SetLocalRotation(p ? glm::inverse(p->transform().rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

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

void Transform::AddWatcher(Observer& observer) {
  AIRTURN_ASSERT(!observer_ || observer_ == &observer, "one observer watches a transform");
  observer_ = &observer;
  ++watchers_;
}

void Transform::RemoveWatcher() {
  AIRTURN_ASSERT(watchers_ > 0, "a transform loses a watcher it does not have");
  // Two AddWatcher calls need two removals before the observer is dropped.
  if (--watchers_ == 0) observer_ = nullptr;
}

void Transform::Reflect(FieldVisitor& v) {
  Field(v, "position", localPosition_);
  Field(v, "rotation", localRotation_);
  Field(v, "scale", localScale_);
  Invalidate();  // the visitor may have written the local pose
}

}  // namespace Engine
