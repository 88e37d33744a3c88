#pragma once
#include <glm/gtc/quaternion.hpp>

namespace Engine {

/// Normalises a quaternion; the all-zero quaternion (and any too short to normalise) gives
/// identity.
inline glm::quat SafeNormalize(const glm::quat& q) {
  const float len2 = glm::dot(q, q);
  if (!(len2 > 1e-12f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return q * (1.0f / std::sqrt(len2));
}

}  // namespace Engine
