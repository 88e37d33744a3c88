#pragma once
// Conversions between the engine's GLM types and Bullet's; only back-end files include Bullet.
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine::Detail {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

/// A world pose without scale.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  bool operator==(const Pose&) const = default;
  btTransform ToBt() const { return btTransform(Detail::ToBt(rotation), Detail::ToBt(position)); }
  static Pose From(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }
};

}  // namespace Engine::Detail
