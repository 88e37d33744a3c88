#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

/// A collider's shape in its object's local units, before the object's scale; what the physics
/// back-end builds its shape from.
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, TriangleMesh, ConvexHull };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};                            ///< offset from the object's origin
  glm::vec3 halfExtents{0.5f};                       ///< box
  float radius = 0.5f;                               ///< sphere, capsule
  float height = 2.0f;                               ///< capsule, end to end including the caps
  int axis = 1;                                      ///< capsule: 0 X, 1 Y, 2 Z
  const std::vector<glm::vec3>* vertices = nullptr;  ///< meshes (borrowed from the collider)
  const std::vector<int32_t>* indices = nullptr;     ///< triangle mesh, three per triangle
};

}  // namespace Engine
