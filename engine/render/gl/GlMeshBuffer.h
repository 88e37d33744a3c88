#pragma once
#include <cstddef>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/reflect/Color.h"
#include "engine/render/gl/GlApi.h"

namespace Engine {

struct MeshData;

/// What each copy of a mesh in one instanced draw has of its own, as the shader reads it.
struct GlMeshInstance {
  glm::mat4 model;      ///< object to world
  glm::vec3 normal[3];  ///< the columns of the normal matrix
  Color color;
};

/// A mesh uploaded once: vertex array, vertices (position, normal) and triangle indices, and the
/// per-copy attributes read from a shared instance buffer.
class GlMeshBuffer {
 public:
  /// `instances` is the buffer the copies' `GlMeshInstance`s are in when it draws.
  GlMeshBuffer(const MeshData& mesh, GLuint instances);
  ~GlMeshBuffer();
  GlMeshBuffer(const GlMeshBuffer&) = delete;
  GlMeshBuffer& operator=(const GlMeshBuffer&) = delete;

  /// Draws `count` copies of the mesh, those of the instance buffer from `first` on, in one call
  /// with the program in use.
  void Draw(std::size_t first, std::size_t count) const;

 private:
  void PointInstances(std::size_t first) const;

  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
  GLsizei count_ = 0;
};

}  // namespace Engine
