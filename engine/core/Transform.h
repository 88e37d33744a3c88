#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

/// The pose of a scene object: local position, rotation and scale relative to its parent, and the
/// world pose derived from them. Every scene object has exactly one, as its first component.
///
/// The world pose is cached: a change of the local pose (or of the parent) marks this transform
/// and its subtree stale, and the next query recomputes from the nearest fresh ancestor, so that
/// a query costs the same at any depth and an unmoved object costs nothing.
class Transform final : public Component {
  AIRTURN_OBJECT(Transform, Component)

 public:
  /// Told when the world pose of a watched transform goes stale (it or an ancestor moved); the
  /// physics world watches the objects of its bodies and colliders so that it syncs only those.
  class Observer {
   public:
    virtual void TransformMoved(Transform& moved) = 0;

   protected:
    ~Observer() = default;
  };

  Transform() = default;

  // --- Local pose ---------------------------------------------------------------------------
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  /// Local rotation as Euler angles in degrees (X pitch, Y yaw, Z roll).
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // --- World pose ---------------------------------------------------------------------------
  glm::vec3 position() const { return glm::vec3(World().matrix[3]); }
  glm::quat rotation() const { return World().rotation; }
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  /// World rotation as Euler angles in degrees.
  glm::vec3 eulerAngles() const;
  /// The product of the scales down the hierarchy (exact without rotated non-uniform scale).
  glm::vec3 lossyScale() const { return World().lossyScale; }

  glm::vec3 forward() const;  ///< +Z of this object in world space
  glm::vec3 right() const;    ///< +X
  glm::vec3 up() const;       ///< +Y

  const glm::mat4& LocalToWorldMatrix() const { return World().matrix; }
  const glm::mat4& WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  /// Directions ignore scale and position.
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  /// Starts or stops telling `observer` of moves; several watchers of one object share one
  /// observer, counted.
  void AddWatcher(Observer& observer);
  void RemoveWatcher();

  /// The parent changed: the world pose of the subtree is stale.
  void HierarchyChanged() { Invalidate(); }

  void Reflect(FieldVisitor& v) override;

 private:
  struct WorldPose {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 lossyScale{1.0f};
    glm::mat4 inverse{1.0f};
  };
  const WorldPose& World() const {
    if (stale_) Refresh();
    return world_;
  }
  void Refresh() const;
  /// Marks this transform and its subtree stale. A stale transform's subtree is stale already,
  /// so the walk stops there.
  void Invalidate();

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable WorldPose world_;
  mutable bool stale_ = true;
  mutable bool inverseStale_ = true;
  Observer* observer_ = nullptr;
  int watchers_ = 0;
};

}  // namespace Engine
