#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;  ///< unit length, pointing out of the shape
};

/// A triangle list. Seen from the side its normals point to, each triangle's corners run
/// clockwise on the screen (cross(b - a, c - a) points along the normals).
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  ///< three per triangle
};

}  // namespace Engine
